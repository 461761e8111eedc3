// The map of a receptor grid: isolines where the field crosses the level,
// faulted cells as "no data", the axes around the stacks, and the map's data
// prepared apart from its chart.

#include <gtest/gtest.h>

#include <QFile>
#include <QImage>
#include <QLineSeries>
#include <QSet>
#include <QValueAxis>
#include <algorithm>
#include <cmath>
#include <memory>
#include <span>
#include <stdexcept>
#include <thread>
#include <vector>

#include "charts/charts.h"
#include "tests/chartsfixture.h"

namespace {

// --- Isolines ----------------------------------------------------------------

struct IsolineCase {
    const char* name;
    double from, to, step;
    double level;
    std::size_t lines;
    bool closed;
};

void PrintTo(const IsolineCase& c, std::ostream* os) { *os << c.name; }

class RadialIsolines : public ::testing::TestWithParam<IsolineCase> {};

TEST_P(RadialIsolines, LieOnTheCircleOfTheLevel)
{
    const IsolineCase& c = GetParam();
    const Grid grid = RadialGrid(c.from, c.to, c.step);
    const auto lines = Isolines(grid, c.level);
    ASSERT_EQ(lines.size(), c.lines);
    const double radius = 1000 - c.level;
    for (const QPolygonF& line : lines) {
        EXPECT_EQ(line.isClosed(), c.closed);
        for (QPointF p : line) {
            // Linear interpolation along an edge misses the circle by at
            // most step^2 / (8 r).
            EXPECT_NEAR(std::hypot(p.x(), p.y()), radius, c.step * c.step / (8 * radius) + 1e-9)
                << p.x() << ", " << p.y();
        }
        if (c.closed) {
            // Around the whole circle: a polygon of its points has nearly
            // its area.
            double area = 0;
            for (qsizetype k = 0; k + 1 < line.size(); ++k)
                area += line[k].x() * line[k + 1].y() - line[k + 1].x() * line[k].y();
            EXPECT_NEAR(std::fabs(area) / 2, M_PI * radius * radius, 0.01 * M_PI * radius * radius);
        } else {
            // An open line starts and ends at the grid's border.
            for (QPointF end : {line.front(), line.back()}) {
                const bool onBorder = std::fabs(end.x() - c.from) < 1e-9 || std::fabs(end.x() - c.to) < 1e-9 ||
                                      std::fabs(end.y() - c.from) < 1e-9 || std::fabs(end.y() - c.to) < 1e-9;
                EXPECT_TRUE(onBorder) << end.x() << ", " << end.y();
            }
        }
    }
}

INSTANTIATE_TEST_SUITE_P(
    Levels, RadialIsolines,
    ::testing::Values(IsolineCase{"WholeCircle", -1000, 1000, 50, 500, 1, true},
                      IsolineCase{"FineGrid", -1000, 1000, 10, 200, 1, true},
                      IsolineCase{"CutByTheBorder", 0, 1000, 50, 500, 1, false},
                      IsolineCase{"ArcThroughACorner", 0, 1000, 25, 100, 1, false},
                      IsolineCase{"AboveEverything", -1000, 1000, 50, 1001, 0, false},
                      IsolineCase{"BelowEverything", -500, 500, 50, 1, 0, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Isolines, StopAtFaultedCellsAndSplitSaddlesByTheMean)
{
    // Cells with x above 300 and |y| below 100 faulted: the circle of radius
    // 500 opens there, and no point of it lies in a square with a faulted
    // corner.
    const Grid grid = RadialGrid(-1000, 1000, 50, [](double x, double y) {
        return x > 300 && std::fabs(y) < 100;
    });
    const auto lines = Isolines(grid, 500);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_FALSE(lines[0].isClosed());
    for (QPointF p : lines[0])
        EXPECT_FALSE(p.x() > 300 && std::fabs(p.y()) < 100) << p.x() << ", " << p.y();

    // Two high corners across from each other: the mean decides whether
    // they are joined (one region, two lines cutting off the low corners)
    // or not; either way two lines of two points.
    for (long double high : {1.0L, 3.0L}) {
        Grid saddle;
        saddle.x = {0, 1};
        saddle.y = {0, 1};
        saddle.concentration = {high, 0, 0, high};
        saddle.fault = {0, 0, 0, 0};
        const auto cut = Isolines(saddle, 0.9);
        ASSERT_EQ(cut.size(), 2u);
        const bool joined = (2 * high) / 4 >= 0.9L;
        for (const QPolygonF& line : cut) {
            ASSERT_EQ(line.size(), 2);
            // Joined high corners leave the low corners (1, 0) and (0, 1)
            // cut off: each line is near one of them.
            const QPointF mid = (line[0] + line[1]) / 2;
            const bool nearLowCorner = std::hypot(mid.x() - 1, mid.y()) < 0.5 ||
                                       std::hypot(mid.x(), mid.y() - 1) < 0.5;
            EXPECT_EQ(nearLowCorner, joined) << double(high);
        }
    }
}

// --- Maps --------------------------------------------------------------------

TEST_F(ChartsTest, MapDrawsTheLimitIsolineAndFaultedCellsAsNoData)
{
    // Faulted cells form a block around (-600, 600), on the low side of the
    // field, where a zero would take the ramp's first colour.
    const Grid grid = RadialGrid(-1000, 1000, 20, [](double x, double y) {
        return std::fabs(x + 600) <= 100 && std::fabs(y - 600) <= 100;
    });
    MapPlotData data;
    data.grid = &grid;
    data.levels = {100, 300};
    data.limit = 500;
    std::unique_ptr<QChart> chart(CreateMapChart(data));
    EXPECT_EQ(AxisTitle(chart.get(), Qt::Horizontal), QStringLiteral("x, м"));
    EXPECT_EQ(AxisTitle(chart.get(), Qt::Vertical), QStringLiteral("y, м"));

    const auto limit = SeriesNamed(chart.get(), QStringLiteral("Предельное значение 500 мкг/м3"));
    ASSERT_EQ(limit.size(), 1u);
    EXPECT_GT(limit[0]->pen().widthF(), 2);
    for (QPointF p : limit[0]->points())
        EXPECT_NEAR(std::hypot(p.x(), p.y()), 500, 0.5);

    const QString png = file(QStringLiteral("map.png"));
    SaveChart(chart.get(), png);
    const QImage image(png);
    ASSERT_EQ(image.size(), QSize(1000, 640));
    auto pixel = [&](QPointF value) {
        return image.pixelColor(chart->mapToPosition(value).toPoint());
    };
    // Inside the faulted block: the hatching (grey lines on white), never a
    // colour of the ramp.
    QSet<QRgb> faulted;
    for (double x = -660; x <= -540; x += 10)
        for (double y = 540; y <= 660; y += 10)
            faulted.insert(pixel({x, y}).rgb());
    for (QRgb c : faulted)
        EXPECT_TRUE(qRed(c) == qGreen(c) && qGreen(c) >= qBlue(c) - 4 && qRed(c) >= 150)
            << std::hex << c;
    // The far corner, of low values, takes the ramp's dark violet; the
    // centre, the highest, its yellow.
    const QColor low = pixel({-950, -950});
    EXPECT_LT(low.green(), 60);
    EXPECT_GT(low.blue(), 60);
    const QColor high = pixel({150, 150});
    EXPECT_GT(high.red(), 200);
    EXPECT_GT(high.green(), 200);
    EXPECT_LT(high.blue(), 100);
}

// A limit is drawn in one red whatever the chart: the profile's dashed
// line and the map's isoline of the same limit.
TEST_F(ChartsTest, TheLimitIsTheSameRedOnTheProfileAndOnTheMap)
{
    const std::unique_ptr<QChart> profile(CreateProfileChart(ReferenceProfile(), false));
    std::vector<QColor> profileLimit;
    for (QAbstractSeries* series : profile->series())
        if (auto* line = qobject_cast<QLineSeries*>(series); line && line->pen().style() == Qt::DashLine)
            profileLimit.push_back(line->pen().color());
    ASSERT_EQ(profileLimit.size(), 1u);

    const Grid grid = RadialGrid(-1000, 1000, 50);
    MapPlotData data;
    data.grid = &grid;
    data.limit = 500;
    const std::unique_ptr<QChart> map(CreateMapChart(data));
    const auto mapLimit = SeriesNamed(map.get(), QStringLiteral("Предельное значение 500 мкг/м3"));
    ASSERT_EQ(mapLimit.size(), 1u);
    EXPECT_EQ(profileLimit[0], mapLimit[0]->pen().color());
}

TEST_F(ChartsTest, MapAxesIncludeTheStack)
{
    const Grid grid = RadialGrid(500, 2000, 100);
    MapPlotData data;
    data.grid = &grid;
    std::unique_ptr<QChart> chart(CreateMapChart(data));
    auto* x = qobject_cast<QValueAxis*>(chart->axes(Qt::Horizontal).value(0));
    auto* y = qobject_cast<QValueAxis*>(chart->axes(Qt::Vertical).value(0));
    ASSERT_TRUE(x && y);
    EXPECT_LT(x->min(), 0);
    EXPECT_GE(x->max(), 2050);
    EXPECT_LT(y->min(), 0);

    MapPlotData none;
    EXPECT_THROW(CreateMapChart(none), std::invalid_argument);
}

TEST_F(ChartsTest, SiteMapAxesIncludeEverySourceAndTheGreatestInsteadOfTheOrigin)
{
    const Grid grid = RadialGrid(500, 2000, 100);  // cells over 450 ... 2050 m both ways
    MapPlotData data;
    data.grid = &grid;
    data.sources = {{900, 3000, QStringLiteral("А")}, {1200, 1100, QStringLiteral("Б")}};
    data.greatest = MapMark{2600, 400, QStringLiteral("Наибольшее")};
    std::unique_ptr<QChart> chart(CreateMapChart(data));
    auto* x = qobject_cast<QValueAxis*>(chart->axes(Qt::Horizontal).value(0));
    auto* y = qobject_cast<QValueAxis*>(chart->axes(Qt::Vertical).value(0));
    ASSERT_TRUE(x && y);
    EXPECT_GT(x->min(), 0);
    EXPECT_LE(x->min(), 450);
    EXPECT_GT(x->max(), 2600);
    EXPECT_GT(y->min(), 0);
    EXPECT_LT(y->min(), 400);
    EXPECT_GT(y->max(), 3000);
    QStringList names;
    for (QAbstractSeries* series : chart->series())
        names << series->name();
    EXPECT_TRUE(names.contains(QStringLiteral("Источники выброса")));
    EXPECT_TRUE(names.contains(QStringLiteral("Наибольшее")));
}

// --- A map prepared apart from its chart -------------------------------------------

TEST_F(ChartsTest, MapPreparedOnAnotherThreadIsTheMapMadeWhole)
{
    auto faulted = [](double x, double y) { return std::fabs(x + 600) <= 100 && std::fabs(y - 600) <= 100; };
    const Grid kept = RadialGrid(-1000, 1000, 20, faulted);
    MapPlotData data;
    data.title = QStringLiteral("Карта");
    data.levels = {300, 100, 500, 300};
    data.limit = 500;
    data.separator = u',';

    // The worker's grid goes before the chart is made: the prepared map
    // keeps a copy.
    PreparedMap prepared;
    std::thread worker([&] {
        const Grid own = RadialGrid(-1000, 1000, 20, faulted);
        MapPlotData given = data;
        given.grid = &own;
        prepared = PrepareMap(given);
    });
    worker.join();

    ASSERT_NE(prepared.data.sharedGrid, nullptr);
    EXPECT_EQ(prepared.data.grid, nullptr);
    EXPECT_EQ(prepared.image.size(), QSize(101, 101));
    EXPECT_TRUE(prepared.noData);
    EXPECT_EQ(prepared.ticks, prepared.ramp.ticks(6));
    EXPECT_DOUBLE_EQ(prepared.ramp.high(), 1000);
    // The limit first, then each other level once from the lowest.
    std::vector<std::pair<double, bool>> levels;
    for (const PreparedMap::Level& level : prepared.isolines) {
        levels.emplace_back(level.level, level.limit);
        EXPECT_EQ(level.lines, Isolines(kept, level.level)) << level.level;
    }
    EXPECT_EQ(levels, (std::vector<std::pair<double, bool>>{{500, true}, {100, false}, {300, false}}));
    ASSERT_TRUE(prepared.greatestCell);
    EXPECT_EQ(*prepared.greatestCell, 50 * 101 + 50u);  // (0, 0)

    // One prepared map makes as many charts as asked, each the picture
    // CreateMapChart draws from the data.
    data.grid = &kept;
    std::unique_ptr<QChart> whole(CreateMapChart(data));
    SaveChart(whole.get(), file(QStringLiteral("whole.png")));
    for (const char* name : {"first.png", "second.png"}) {
        std::unique_ptr<QChart> chart(CreateMapChart(prepared));
        SaveChart(chart.get(), file(QString::fromLatin1(name)));
        QFile a(file(QStringLiteral("whole.png")));
        QFile b(file(QString::fromLatin1(name)));
        ASSERT_TRUE(a.open(QIODevice::ReadOnly) && b.open(QIODevice::ReadOnly));
        EXPECT_TRUE(a.readAll() == b.readAll()) << name;
    }
}

TEST(PrepareMap, RefusesAGridWithoutCellsOrCancelledAndFindsNoGreatestWithoutValues)
{
    Grid empty;
    Grid cancelled = RadialGrid(0, 100, 50);
    cancelled.cancelled = true;
    for (const Grid* grid : std::initializer_list<const Grid*>{nullptr, &empty, &cancelled}) {
        MapPlotData data;
        data.grid = grid;
        EXPECT_THROW(PrepareMap(data), std::invalid_argument);
    }
    EXPECT_THROW(CreateMapChart(PreparedMap{}), std::invalid_argument);

    // Every cell faulted: nothing is greatest, the whole map is "no data".
    const Grid faulted = RadialGrid(0, 100, 50, [](double, double) { return true; });
    MapPlotData data;
    data.grid = &faulted;
    const PreparedMap prepared = PrepareMap(data);
    EXPECT_FALSE(prepared.greatestCell);
    EXPECT_TRUE(prepared.noData);
    for (int y = 0; y < prepared.image.height(); ++y)
        for (int x = 0; x < prepared.image.width(); ++x)
            EXPECT_EQ(qAlpha(prepared.image.pixel(x, y)), 0);

    // Equal greatest values: the first cell of them.
    Grid flat = RadialGrid(0, 100, 50);
    std::fill(flat.concentration.begin(), flat.concentration.end(), 7.0L);
    flat.fault[0] = 1;
    data.grid = &flat;
    EXPECT_EQ(PrepareMap(data).greatestCell, std::optional<std::size_t>(1));
}

} // namespace

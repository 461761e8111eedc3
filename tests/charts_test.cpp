// The charts: what they draw (gaps at faults, isolines where the field
// crosses the level, "no data" for faulted cells), the files they write and
// the read-out and zoom of the view.

#include <gtest/gtest.h>

#include <QApplication>
#include <QFile>
#include <QImage>
#include <QLegendMarker>
#include <QLineSeries>
#include <QLogValueAxis>
#include <QSet>
#include <QSvgRenderer>
#include <QTemporaryDir>
#include <QValueAxis>
#include <QWheelEvent>
#include <QXmlStreamReader>
#include <algorithm>
#include <cmath>
#include <memory>
#include <span>

#include "assistant.h"
#include "charts.h"
#include "referencestack.h"

namespace {

// Charts are QGraphicsWidgets: they need an application, and here no
// display. It goes before the program ends, and takes the font
// configuration it loaded with it.
class Application : public ::testing::Environment {
public:
    void SetUp() override
    {
        qputenv("QT_QPA_PLATFORM", "offscreen");
        app_ = std::make_unique<QApplication>(argc_, argv_);
    }
    void TearDown() override { app_.reset(); }

private:
    int argc_ = 1;
    char name_[12] = "charts_test";
    char* argv_[2] = {name_, nullptr};
    std::unique_ptr<QApplication> app_;
};

[[maybe_unused]] const auto* const kApplication =
    ::testing::AddGlobalTestEnvironment(new Application);

class ChartsTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(dir_.isValid()); }

    QString file(const QString& name) const { return dir_.filePath(name); }

    QTemporaryDir dir_;
};

ProfilePlotData ReferenceProfile()
{
    const Scenario stack = ReferenceStack();
    const auto distances = CurveDistances(100, 50000, 400);
    ProfilePlotData data;
    data.title = QStringLiteral("Профиль");
    data.curves.push_back({QStringLiteral("D, 5 м/с"), Profile(stack, distances, 0, 0)});
    const Maximum max = FindMaximum(stack, 100, 50000, 0, 0);
    data.mark = MarkData{max.x, max.concentration, MaximumLabel(max.x, max.concentration, u',')};
    data.limit = 250;
    data.exceeded = Exceedances(stack, 100, 50000, 0, 0, 250);
    data.separator = u',';
    return data;
}

// A grid of 1000 - r, r the distance from (0, 0), over from..to in both x
// and y; the cells for which faulted() holds carry an overflow.
template <typename Faulted>
Grid RadialGrid(double from, double to, double step, Faulted faulted)
{
    Grid grid;
    grid.x = GridAxis(from, to, step, "x");
    grid.y = GridAxis(from, to, step, "y");
    for (double y : grid.y) {
        for (double x : grid.x) {
            const bool fault = faulted(x, y);
            grid.concentration.push_back(fault ? 0 : 1000 - std::hypot(x, y));
            grid.fault.push_back(fault ? 1 + std::uint8_t(FloatingPointFault::Overflow) : 0);
        }
    }
    return grid;
}

Grid RadialGrid(double from, double to, double step)
{
    return RadialGrid(from, to, step, [](double, double) { return false; });
}

ProfilePoint Point(double x, std::optional<long double> value)
{
    Outcome outcome;
    if (value)
        outcome.concentration = *value;
    else
        outcome.fault = FloatingPointFault::Overflow;
    return {x, outcome};
}

std::vector<QLineSeries*> SeriesNamed(QChart* chart, const QString& name)
{
    std::vector<QLineSeries*> found;
    for (QAbstractSeries* series : chart->series())
        if (auto* line = qobject_cast<QLineSeries*>(series); line && line->name() == name)
            found.push_back(line);
    return found;
}

QString AxisTitle(QChart* chart, Qt::Orientation orientation)
{
    const auto axes = chart->axes(orientation);
    return axes.isEmpty() ? QString() : axes.front()->titleText();
}

// --- Gaps at faults ----------------------------------------------------------

struct GapCase {
    const char* pattern;  // one character per distance: '.' a value, 'x' a fault
    std::vector<std::vector<double>> runs;  // the distances of each series drawn
};

void PrintTo(const GapCase& c, std::ostream* os) { *os << c.pattern; }

class CurveGaps : public ChartsTest, public ::testing::WithParamInterface<GapCase> {};

TEST_P(CurveGaps, AFaultBreaksTheLineAndIsNeverDrawnAsAValue)
{
    const GapCase& c = GetParam();
    CurveData curve{QStringLiteral("B, 2 м/с"), {}};
    for (int k = 0; c.pattern[k]; ++k) {
        const double x = 100 * (k + 1);
        curve.points.push_back(Point(x, c.pattern[k] == '.' ? std::optional<long double>(x / 10)
                                                             : std::nullopt));
    }
    ProfilePlotData data;
    data.curves = {curve};
    // Legend markers tell whether they show only once on screen.
    PlotView view(CreateProfileChart(data, false));
    view.show();
    QApplication::processEvents();
    QChart* chart = view.chart();

    const auto series = SeriesNamed(chart, curve.label);
    ASSERT_EQ(series.size(), std::max<std::size_t>(c.runs.size(), 1));
    for (std::size_t r = 0; r < c.runs.size(); ++r) {
        std::vector<double> xs;
        for (QPointF p : series[r]->points()) {
            xs.push_back(p.x());
            EXPECT_EQ(p.y(), p.x() / 10) << "at " << p.x();
        }
        EXPECT_EQ(xs, c.runs[r]) << "run " << r;
        // A run of one point has no line: it must show as a point.
        EXPECT_EQ(series[r]->pointsVisible(), c.runs[r].size() == 1) << "run " << r;
    }
    // One legend entry per curve, whatever the number of runs.
    int shown = 0;
    for (QLineSeries* s : series)
        for (QLegendMarker* marker : chart->legend()->markers(s))
            shown += marker->isVisible();
    EXPECT_EQ(shown, 1);
}

INSTANTIATE_TEST_SUITE_P(
    Patterns, CurveGaps,
    ::testing::Values(GapCase{".....", {{100, 200, 300, 400, 500}}},
                      GapCase{"..x..", {{100, 200}, {400, 500}}},
                      GapCase{"x...x", {{200, 300, 400}}},
                      GapCase{".x.x..", {{100}, {300}, {500, 600}}},
                      GapCase{"..xx.", {{100, 200}, {500}}},
                      GapCase{"xxx", {}}),
    [](const auto& info) {
        std::string name = info.param.pattern;
        std::replace(name.begin(), name.end(), '.', 'o');
        return name;
    });

// --- The profile chart's axes and marks ------------------------------------------

TEST_F(ChartsTest, DistanceAxisIsLogarithmicWhenAskedAndCoversTheData)
{
    ProfilePlotData data = ReferenceProfile();
    EXPECT_TRUE(DistanceSpansDecade(data));
    {
        std::unique_ptr<QChart> chart(CreateProfileChart(data, true));
        auto* x = qobject_cast<QLogValueAxis*>(chart->axes(Qt::Horizontal).value(0));
        ASSERT_NE(x, nullptr);
        EXPECT_EQ(x->base(), 10);
        EXPECT_EQ(x->min(), 100);
        EXPECT_EQ(x->max(), 50000);
        // Labels at the powers of ten read 100, 1000, 10000.
        EXPECT_EQ(x->labelFormat(), QStringLiteral("%.0f"));
        EXPECT_EQ(x->titleText(), QStringLiteral("Расстояние x, м"));
        EXPECT_EQ(AxisTitle(chart.get(), Qt::Vertical), QStringLiteral("Концентрация, мкг/м3"));
    }
    // A limit far above the curve is still on the chart.
    data.limit = 5000;
    std::unique_ptr<QChart> chart(CreateProfileChart(data, false));
    ASSERT_NE(qobject_cast<QValueAxis*>(chart->axes(Qt::Horizontal).value(0)), nullptr);
    auto* y = qobject_cast<QValueAxis*>(chart->axes(Qt::Vertical).value(0));
    ASSERT_NE(y, nullptr);
    EXPECT_EQ(y->min(), 0);
    EXPECT_GT(y->max(), 5000);
}

TEST_F(ChartsTest, DistanceSpansDecadeOnlyForPositiveDistancesTenfoldApart)
{
    struct Case {
        std::vector<double> xs;
        bool spans;
    };
    for (const Case& c : std::vector<Case>{{{100, 999}, false},
                                           {{100, 1000}, true},
                                           {{0, 1000}, false},
                                           {{500}, false},
                                           {{}, false}}) {
        ProfilePlotData data;
        data.curves.push_back({});
        for (double x : c.xs)
            data.curves[0].points.push_back(Point(x, 1));
        EXPECT_EQ(DistanceSpansDecade(data), c.spans) << c.xs.size();
    }
}

TEST(MaximumLabel, WritesTheResultFormatAndTheDistance)
{
    EXPECT_EQ(MaximumLabel(640, 288.78278L, u','),
              QStringLiteral("Максимум 288,7827800 мкг/м3 на 640 м"));
    EXPECT_EQ(MaximumLabel(12.5, 1, u'.'), QStringLiteral("Максимум 1.0000000 мкг/м3 на 12.5 м"));
    EXPECT_EQ(MaximumLabel(50000, 1.5e9L, u','),
              QStringLiteral("Максимум 1,5E9 мкг/м3 на 50000 м"));
}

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

struct RoseCase {
    const char* name;
    HourStatus status;
    double direction;
    double speed;
    int sector;  // -1: not in a sector
    int band;
};

// Each hour alone: the sector and band it lands in at their edges.
TEST(CountWindRose, PutsEachHourInItsSectorAndBandAtTheEdges)
{
    const RoseCase cases[] = {
        {"north", HourStatus::Ok, 0, 3, 0, 1},
        {"north as 360", HourStatus::Ok, 360, 3, 0, 1},
        {"last of north", HourStatus::Ok, 11.24, 3, 0, 1},
        {"first of north-north-east", HourStatus::Ok, 11.25, 3, 1, 1},
        {"first of north, anticlockwise", HourStatus::Ok, 348.75, 3, 0, 1},
        {"last of north-north-west", HourStatus::Ok, 348.74, 3, 15, 1},
        {"east", HourStatus::Ok, 90, 3, 4, 1},
        {"south-west", HourStatus::Ok, 225, 3, 10, 1},
        {"slowest band", HourStatus::Ok, 90, 0.4, 4, 0},
        {"below 2 m/s", HourStatus::Ok, 90, 1.99, 4, 0},
        {"2 m/s starts the second band", HourStatus::Ok, 90, 2, 4, 1},
        {"10 m/s starts the last band", HourStatus::Ok, 90, 10, 4, 5},
        {"strong", HourStatus::Ok, 90, 35, 4, 5},
        {"calm", HourStatus::Calm, 90, 0, -1, 0},
    };
    for (const RoseCase& c : cases) {
        SCOPED_TRACE(c.name);
        WeatherHour hour;
        hour.status = c.status;
        hour.windDirection = c.direction;
        hour.windSpeed = c.speed;
        const WindRose rose = CountWindRose({hour});
        EXPECT_EQ(rose.hours, 1u);
        EXPECT_EQ(rose.calm, c.sector < 0 ? 100 : 0);
        for (int s = 0; s < WindRose::kSectors; ++s)
            for (int b = 0; b < int(WindRose::kBandFrom.size()); ++b)
                EXPECT_EQ(rose.percent[std::size_t(s)][std::size_t(b)], s == c.sector && b == c.band ? 100 : 0)
                    << s << " " << b;
    }
}

TEST(CountWindRose, SharesAreOfTheHoursWithWindMissingOnesCountedApart)
{
    std::vector<WeatherHour> hours(5);
    for (WeatherHour& hour : std::span(hours).first(3)) {
        hour.status = HourStatus::Ok;
        hour.windDirection = 90;
        hour.windSpeed = 3;
    }
    hours[3].status = HourStatus::Calm;
    hours[4].status = HourStatus::Missing;
    const WindRose rose = CountWindRose(hours);
    EXPECT_EQ(rose.hours, 4u);
    EXPECT_EQ(rose.missing, 1u);
    EXPECT_DOUBLE_EQ(rose.percent[4][1], 75);
    EXPECT_DOUBLE_EQ(rose.calm, 25);
    const WindRose none = CountWindRose({hours[4]});
    EXPECT_EQ(none.hours, 0u);
    EXPECT_EQ(none.calm, 0);
}

// --- Files ---------------------------------------------------------------------

enum class Kind { Profile, Worst, Map, SiteMap, WindRose };

// A year-like spread of winds: mostly from the west and south-west, faster
// from there, a tenth of the hours calm and a few missing.
std::vector<WeatherHour> SpreadWinds()
{
    std::vector<WeatherHour> hours;
    for (int k = 0; k < 2000; ++k) {
        WeatherHour hour;
        hour.hour = k % 24 + 1;
        hour.status = k % 10 == 0 ? HourStatus::Calm : k % 97 == 0 ? HourStatus::Missing : HourStatus::Ok;
        const double bias = std::sin(k * 0.37) * 60;
        hour.windDirection = std::fmod(250 + bias + (k % 7) * 30 + 360, 360);
        hour.windSpeed = 0.5 + std::fmod(k * 1.7, 6) + (std::abs(bias) < 20 ? 5 : 0);
        hours.push_back(hour);
    }
    return hours;
}

struct FileCase {
    const char* name;
    Kind kind;
    QSize size;
    qreal ratio;
};

std::unique_ptr<QChart> MakeChart(Kind kind, Grid& grid)
{
    const Scenario stack = ReferenceStack();
    if (kind == Kind::Profile)
        return std::unique_ptr<QChart>(CreateProfileChart(ReferenceProfile(), true));
    if (kind == Kind::Worst) {
        ProfilePlotData data;
        const auto distances = CurveDistances(100, 50000, 100);
        for (const char* cls : {"A", "B", "C", "D", "E", "F"}) {
            Scenario s = stack;
            s.cls = cls;
            s.windSpeed = 1;
            data.curves.push_back({QString::fromLatin1(cls) + QStringLiteral(", 1 м/с"),
                                   Profile(s, distances, 0, 0)});
        }
        return std::unique_ptr<QChart>(CreateProfileChart(data, true));
    }
    if (kind == Kind::WindRose) {
        WindRosePlotData data;
        data.title = QStringLiteral("Роза ветров");
        data.rose = CountWindRose(SpreadWinds());
        data.separator = u',';
        return std::unique_ptr<QChart>(CreateWindRoseChart(data));
    }
    Scenario s = stack;
    s.cls = "F";
    s.windSpeed = 2;
    grid = ComputeGrid(s, GridLayout{100, 20000, 200, -2000, 2000, 80, 0});
    MapPlotData data;
    data.grid = &grid;
    data.levels = {10, 50, 100};
    if (kind == Kind::SiteMap) {
        data.sources = {{0, 0, QStringLiteral("Котельная")}, {-1500, 2500, QStringLiteral("ТЭЦ-2")}};
        data.greatest = MapMark{1300, 0, QStringLiteral("Наибольшее 150 мкг/м3")};
    }
    return std::unique_ptr<QChart>(CreateMapChart(data));
}

void PrintTo(const FileCase& c, std::ostream* os) { *os << c.name; }

class SavedFiles : public ChartsTest, public ::testing::WithParamInterface<FileCase> {};

TEST_P(SavedFiles, PngHasTheSizeAndIsNotBlankSvgIsValidWithTheTitles)
{
    const FileCase& c = GetParam();
    Grid grid;
    auto chart = MakeChart(c.kind, grid);

    const QString png = file(QStringLiteral("chart.PNG"));
    SaveChart(chart.get(), png, c.size, c.ratio);
    QImage image(png, "png");
    ASSERT_FALSE(image.isNull());
    EXPECT_EQ(image.size(), c.size * c.ratio);
    QSet<QRgb> colours;
    qsizetype inked = 0;
    for (int y = 0; y < image.height(); y += 2) {
        for (int x = 0; x < image.width(); x += 2) {
            const QRgb rgb = image.pixel(x, y);
            colours.insert(rgb);
            inked += rgb != qRgb(255, 255, 255);
        }
    }
    EXPECT_GT(colours.size(), 50);
    EXPECT_GT(inked, image.width() * image.height() / 4 / 50);  // over 2 % of the picture

    const QString svg = file(QStringLiteral("chart.svg"));
    SaveChart(chart.get(), svg, c.size);
    QFile in(svg);
    ASSERT_TRUE(in.open(QIODevice::ReadOnly));
    QXmlStreamReader xml(&in);
    QString root;
    QString viewBox;
    // Qt writes a text word by word, each in a <text> element of its own.
    QString text;
    bool inText = false;
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isStartElement() && root.isEmpty()) {
            root = xml.name().toString();
            viewBox = xml.attributes().value(QStringLiteral("viewBox")).toString();
        }
        if (xml.isStartElement() || xml.isEndElement())
            inText = xml.isStartElement() && xml.name() == QStringLiteral("text");
        if (xml.isCharacters() && inText)
            text += xml.text();
    }
    ASSERT_FALSE(xml.hasError()) << xml.errorString().toStdString();
    EXPECT_EQ(root, QStringLiteral("svg"));
    EXPECT_EQ(viewBox, QStringLiteral("0 0 %1 %2").arg(c.size.width()).arg(c.size.height()));
    QStringList titles = {QStringLiteral("Расстояние x, м"), QStringLiteral("Концентрация, мкг/м3")};
    if (c.kind == Kind::Map || c.kind == Kind::SiteMap)
        titles = {QStringLiteral("x, м"), QStringLiteral("y, м"), QStringLiteral("мкг/м3")};
    if (c.kind == Kind::SiteMap)
        titles << QStringLiteral("Котельная") << QStringLiteral("ТЭЦ-2") << QStringLiteral("Источники")
               << QStringLiteral("Наибольшее");
    if (c.kind == Kind::WindRose)
        titles = {QStringLiteral("Скорость"), QStringLiteral("штиль"), QStringLiteral("С"), QStringLiteral("Ю"),
                  QStringLiteral("%"), QStringLiteral("10 и более")};
    for (const QString& title : titles)
        EXPECT_TRUE(text.contains(title)) << title.toStdString();
    EXPECT_TRUE(QSvgRenderer(svg).isValid());
}

INSTANTIATE_TEST_SUITE_P(
    Charts, SavedFiles,
    ::testing::Values(FileCase{"Profile", Kind::Profile, QSize(1000, 640), 1},
                      FileCase{"ProfileSharp", Kind::Profile, QSize(1000, 640), 2},
                      FileCase{"WorstSmall", Kind::Worst, QSize(600, 400), 1},
                      FileCase{"Map", Kind::Map, QSize(1000, 640), 1},
                      FileCase{"MapSharp", Kind::Map, QSize(800, 500), 2},
                      FileCase{"SiteMap", Kind::SiteMap, QSize(1000, 640), 1},
                      FileCase{"WindRose", Kind::WindRose, QSize(900, 640), 1},
                      FileCase{"WindRoseSmall", Kind::WindRose, QSize(500, 360), 2}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ChartsTest, SaveChartRefusesUnknownFormatsAndUnwritablePlacesLeavingFilesAsTheyWere)
{
    std::unique_ptr<QChart> chart(CreateProfileChart(ReferenceProfile(), true));
    const QString existing = file(QStringLiteral("map.jpg"));
    {
        QFile f(existing);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("earlier");
    }
    const QString missing = file(QStringLiteral("no/such/dir/a.png"));
    struct Case {
        QString path;
        QString message;
    };
    const std::vector<Case> cases = {
        {existing, QStringLiteral("неизвестный формат рисунка «.jpg» (файл «%1»): нужен .svg или .png")
                       .arg(existing)},
        {file(QStringLiteral("map")),
         QStringLiteral("у файла «%1» нет расширения: нужен .svg или .png").arg(file(QStringLiteral("map")))},
        {missing, QStringLiteral("не удалось записать файл «%1»").arg(missing)},
        {file(QStringLiteral("a.svg/")), QStringLiteral("у файла «%1» нет расширения: нужен .svg или .png")
                                             .arg(file(QStringLiteral("a.svg/")))},
    };
    for (const Case& c : cases) {
        try {
            SaveChart(chart.get(), c.path);
            ADD_FAILURE() << "no error for " << c.path.toStdString();
        } catch (const ChartError& e) {
            EXPECT_EQ(e.message(), c.message);
            EXPECT_EQ(QString::fromUtf8(e.what()), c.message);
        }
    }
    QFile f(existing);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), QByteArray("earlier"));
    EXPECT_FALSE(QFile::exists(missing));
}

// --- The view --------------------------------------------------------------------

class ViewTest : public ChartsTest {
protected:
    // The view's position of a value of the chart.
    QPoint at(PlotView& view, QPointF value)
    {
        QChart* chart = view.chart();
        return view.mapFromScene(chart->mapToScene(chart->mapToPosition(value)));
    }
};

TEST_F(ViewTest, ReadsOutTheNearestPointOrCellUnderThePointer)
{
    CurveData curve{QStringLiteral("D, 5 м/с"), {}};
    const Scenario stack = ReferenceStack();
    for (double x : {500.0, 1000.0, 1500.0})
        curve.points.push_back({x, ConcentrationAt(stack, x, 0, 0)});
    curve.points.push_back(Point(2000, std::nullopt));
    ProfilePlotData data;
    data.curves = {curve};
    data.separator = u',';
    PlotView profile(CreateProfileChart(data, false));
    profile.resize(800, 500);
    profile.show();
    QApplication::processEvents();

    const QPointF thousand(1000, double(curve.points[1].outcome.concentration));
    EXPECT_EQ(profile.readOut(at(profile, thousand)),
              QStringLiteral("D, 5 м/с: x = 1000 м, 288,7827800 мкг/м3"));
    // Near a distance, whatever the height of the pointer.
    EXPECT_EQ(profile.readOut(at(profile, {1040, 10})),
              QStringLiteral("D, 5 м/с: x = 1000 м, 288,7827800 мкг/м3"));
    EXPECT_EQ(profile.readOut(at(profile, {1950, 100})),
              QStringLiteral("D, 5 м/с: x = 2000 м, нет значения: Floating point overflow"));
    EXPECT_EQ(profile.readOut(QPoint(2, 2)), QString());

    // A grid shared with the chart: it reads out of that one.
    auto shared = std::make_shared<const Grid>(
        RadialGrid(-1000, 1000, 100, [](double x, double y) { return x == 300 && y == 0; }));
    const Grid& grid = *shared;
    MapPlotData map;
    map.sharedGrid = std::move(shared);
    map.separator = u',';
    PlotView view(CreateMapChart(map));
    view.resize(800, 500);
    view.show();
    QApplication::processEvents();
    EXPECT_EQ(view.readOut(at(view, {-420, 530})),
              QStringLiteral("x = -400 м, y = 500 м: %1 мкг/м3")
                  .arg(FormatResult(grid.at(6, 15).concentration, u',')));
    EXPECT_EQ(view.readOut(at(view, {310, 20})),
              QStringLiteral("x = 300 м, y = 0 м: нет данных: Floating point overflow"));

    // The hover emits what it shows.
    QString hovered;
    QObject::connect(&view, &PlotView::hovered, [&](const QString& text) { hovered = text; });
    const QPoint pos = at(view, {310, 20});
    QMouseEvent move(QEvent::MouseMove, pos, view.mapToGlobal(pos), Qt::NoButton, Qt::NoButton,
                     Qt::NoModifier);
    QApplication::sendEvent(view.viewport(), &move);
    EXPECT_EQ(hovered, QStringLiteral("x = 300 м, y = 0 м: нет данных: Floating point overflow"));
}

TEST_F(ViewTest, WheelZoomsAboutThePointerAndDoubleClickGoesBack)
{
    PlotView view(CreateProfileChart(ReferenceProfile(), false));
    view.resize(900, 600);
    view.show();
    QApplication::processEvents();
    auto* x = qobject_cast<QValueAxis*>(view.chart()->axes(Qt::Horizontal).value(0));
    ASSERT_NE(x, nullptr);
    const double min = x->min();
    const double max = x->max();

    const QPoint pos = at(view, {20000, 100});
    QWheelEvent wheel(pos, view.mapToGlobal(pos), QPoint(), QPoint(0, 240), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(view.viewport(), &wheel);
    EXPECT_NEAR(x->max() - x->min(), (max - min) * 0.64, (max - min) * 0.01);
    // The distance under the pointer stays under it.
    EXPECT_NEAR(view.chart()->mapToValue(view.chart()->mapFromScene(view.mapToScene(pos))).x(),
                20000, (max - min) * 0.005);

    // Ctrl and the left button pan: the content follows the pointer.
    const double before = x->min();
    const QPoint to = pos + QPoint(100, 0);
    for (auto [type, where, button, buttons] :
         {std::tuple{QEvent::MouseButtonPress, pos, Qt::LeftButton, Qt::LeftButton},
          std::tuple{QEvent::MouseMove, to, Qt::NoButton, Qt::LeftButton},
          std::tuple{QEvent::MouseButtonRelease, to, Qt::LeftButton, Qt::NoButton}}) {
        QMouseEvent event(type, where, view.mapToGlobal(where), button, buttons, Qt::ControlModifier);
        QApplication::sendEvent(view.viewport(), &event);
    }
    EXPECT_LT(x->min(), before);

    QMouseEvent click(QEvent::MouseButtonDblClick, pos, view.mapToGlobal(pos), Qt::LeftButton,
                      Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(view.viewport(), &click);
    EXPECT_EQ(x->min(), min);
    EXPECT_EQ(x->max(), max);

    // Saving the chart shown draws it at the size asked and leaves the view
    // as it was.
    const QSizeF shown = view.chart()->size();
    const QString png = file(QStringLiteral("shown.png"));
    SaveChart(view.chart(), png, QSize(1000, 640));
    EXPECT_EQ(QImage(png).size(), QSize(1000, 640));
    EXPECT_EQ(view.chart()->size(), shown);
    EXPECT_EQ(x->min(), min);
}

} // namespace

// Writes the pictures of the reference stack to a folder, for looking at:
//   charts_gallery OUT_DIR
// profile, worst weather, map, a site's map, a wind rose and sources'
// shares, each as PNG at 1000 x 640 (and at twice the pixels and at a small
// size) and as SVG; a zoomed map in the view; a
// profile and a map with faults.

#include <QApplication>
#include <QDir>
#include <cmath>
#include <cstdio>
#include <memory>

#include "charts/charts.h"
#include "tests/referencestack.h"

namespace {

void Save(QChart* chart, const QDir& dir, const QString& name)
{
    std::unique_ptr<QChart> owned(chart);
    SaveChart(chart, dir.filePath(name + ".png"));
    SaveChart(chart, dir.filePath(name + "@2x.png"), QSize(1000, 640), 2);
    SaveChart(chart, dir.filePath(name + ".svg"));
    SaveChart(chart, dir.filePath(name + "-small.png"), QSize(560, 380));
}

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: charts_gallery OUT_DIR\n");
        return 2;
    }
    QDir dir(QString::fromLocal8Bit(argv[1]));
    dir.mkpath(".");
    const QChar separator = u',';
    const Scenario stack = ReferenceStack();
    const double limit = 250;

    {
        const auto distances = CurveDistances(100, 50000, 400);
        ProfilePlotData data;
        data.title = QStringLiteral("Концентрация вдоль оси факела");
        data.curves.push_back({QStringLiteral("D, 5 м/с"), Profile(stack, distances, 0, 0)});
        const Maximum max = FindMaximum(stack, 100, 50000, 0, 0);
        data.mark = MarkData{max.x, max.concentration, MaximumLabel(max.x, max.concentration, separator)};
        data.limit = limit;
        data.exceeded = Exceedances(stack, 100, 50000, 0, 0, limit);
        data.separator = separator;
        Save(CreateProfileChart(data, true), dir, "profile");
        Save(CreateProfileChart(data, false), dir, "profile-linear");
    }
    {
        const std::vector<StabilityClass> classes = {"A", "B", "C", "D", "E", "F"};
        const WorstWeather worst = FindWorstWeather(stack, classes, {}, 100, 50000, 0, 0);
        const auto distances = CurveDistances(100, 50000, 400);
        ProfilePlotData data;
        data.title = QStringLiteral("Наихудшие условия по классам устойчивости");
        data.separator = separator;
        for (const StabilityClass& cls : classes) {
            const WeatherCase* best = nullptr;
            for (const WeatherCase& c : worst.cases)
                if (c.cls == cls && c.maximum &&
                    (!best || c.maximum->concentration > best->maximum->concentration))
                    best = &c;
            if (!best)
                continue;
            Scenario s = stack;
            s.cls = cls;
            s.windSpeed = best->windSpeed;
            data.curves.push_back({QStringLiteral("%1, %2 м/с").arg(QString::fromStdString(cls))
                                       .arg(QString::number(best->windSpeed).replace('.', separator)),
                                   Profile(s, distances, 0, 0)});
        }
        const WeatherCase& w = worst.cases[*worst.worst];
        data.mark = MarkData{w.maximum->x, w.maximum->concentration,
                             MaximumLabel(w.maximum->x, w.maximum->concentration, separator)};
        data.limit = 500;
        Save(CreateProfileChart(data, true), dir, "worst");
    }
    {
        Scenario s = stack;
        s.cls = "F";
        s.windSpeed = 2;
        const Grid grid = ComputeGrid(s, GridLayout{100, 20000, 100, -2000, 2000, 40, 0});
        MapPlotData data;
        data.title = QStringLiteral("Концентрация у земли, F, 2 м/с");
        data.grid = &grid;
        data.levels = {10, 50, 100};
        data.limit = 150;
        data.separator = separator;
        Save(CreateMapChart(data), dir, "map");

        // As the analysis program shows it, zoomed in around the limit's
        // isoline with the wheel.
        PlotView view(CreateMapChart(data));
        view.resize(900, 560);
        view.show();
        QApplication::processEvents();
        const QRectF area = view.chart()->plotArea();
        view.chart()->zoomIn(QRectF(area.center() - QPointF(area.width() / 5, area.height() / 5),
                                    area.size() * 0.4));
        QApplication::processEvents();
        view.grab().save(dir.filePath("map-zoomed.png"));
    }
    {
        // Faults: a profile with a gap and a map with faulted cells.
        Scenario s = stack;
        ProfilePlotData data;
        data.title = QStringLiteral("Профиль с точками без значения");
        auto points = Profile(s, CurveDistances(100, 50000, 200), 0, 0);
        for (std::size_t k = 60; k < 75; ++k)
            points[k].outcome.fault = FloatingPointFault::Overflow;
        data.curves.push_back({QStringLiteral("D, 5 м/с"), points});
        data.separator = separator;
        Save(CreateProfileChart(data, true), dir, "profile-gap");

        s.cls = "F";
        s.windSpeed = 2;
        Grid grid = ComputeGrid(s, GridLayout{100, 20000, 100, -2000, 2000, 40, 0});
        for (std::size_t j = 40; j < 60; ++j)
            for (std::size_t i = 50; i < 80; ++i)
                grid.fault[j * grid.x.size() + i] = 1 + std::uint8_t(FloatingPointFault::Overflow);
        MapPlotData map;
        map.title = QStringLiteral("Карта с ячейками без значения");
        map.grid = &grid;
        map.levels = {10, 50, 100};
        map.limit = 1000;
        map.separator = separator;
        Save(CreateMapChart(map), dir, "map-faults");
    }
    {
        // A site's map: its stacks named, the greatest value marked.
        Scenario s = stack;
        s.cls = "D";
        const Grid grid = ComputeGrid(s, GridLayout{100, 6000, 60, -2500, 2500, 60, 0});
        MapPlotData data;
        data.title = QStringLiteral("24-hour-rank1, мкг/м3");
        data.grid = &grid;
        data.levels = {5, 20};
        data.limit = 40;
        data.sources = {{0, 0, QStringLiteral("Котельная")}, {-1200, 900, QStringLiteral("ТЭЦ-2")}};
        data.greatest = MapMark{1380, 0, QStringLiteral("Наибольшее 48,2 мкг/м3")};
        data.separator = separator;
        Save(CreateMapChart(data), dir, "site-map");
    }
    {
        // A wind rose of winds mostly from the west, calm a tenth of the time.
        std::vector<WeatherHour> hours;
        for (int k = 0; k < 8760; ++k) {
            WeatherHour hour;
            hour.status = k % 10 == 0 ? HourStatus::Calm : k % 97 == 0 ? HourStatus::Missing : HourStatus::Ok;
            const double bias = std::sin(k * 0.37) * 60;
            hour.windDirection = std::fmod(250 + bias + (k % 7) * 30 + 360, 360);
            hour.windSpeed = 0.5 + std::fmod(k * 1.7, 6) + (std::abs(bias) < 20 ? 5 : 0);
            hours.push_back(hour);
        }
        WindRosePlotData data;
        data.title = QStringLiteral("Роза ветров");
        data.rose = CountWindRose(hours);
        data.separator = separator;
        Save(CreateWindRoseChart(data), dir, "wind-rose");
    }
    {
        ContributionPlotData data;
        data.title = QStringLiteral("Вклады источников в наибольшее значение");
        data.shares = {{QStringLiteral("Котельная"), 31.75}, {QStringLiteral("ТЭЦ-2"), 12.4},
                       {QStringLiteral("Склад угля"), 0.062}, {QStringLiteral("Труба 4"), 0}};
        data.separator = separator;
        Save(CreateContributionChart(data), dir, "shares");
        Save(CreateContributionChart({QString(), {}, separator}), dir, "shares-none");
    }
    return 0;
}

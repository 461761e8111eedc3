// The module veltrane-pictures: veltrane-cli's pictures on the shared charts.

#include "pictures.h"

#include <QApplication>
#include <QStringLiteral>
#include <algorithm>
#include <cstdio>
#include <memory>

#include "assistant.h"
#include "charts.h"
#include "numbertext.h"

namespace {

// "D, 5 м/с": the legend of a curve of one class and wind speed.
QString WeatherLabel(const StabilityClass& cls, double windSpeed, QChar separator)
{
    return QStringLiteral("%1, %2 м/с")
        .arg(QString::fromStdString(cls), ShortestText(windSpeed, separator));
}

// "класс D, ветер 5 м/с": the same in a title.
QString WeatherTitle(const StabilityClass& cls, double windSpeed, QChar separator)
{
    return QStringLiteral("класс %1, ветер %2 м/с")
        .arg(QString::fromStdString(cls), ShortestText(windSpeed, separator));
}

// The points of a smooth curve from `from` to `to` (0 <= from <= to):
// CurveDistances from the larger of from and 1 m (a logarithmic axis has no
// 0), with the distance through among them, so that a maximum marked on the
// curve lies on it.
std::vector<ProfilePoint> CurvePoints(const Scenario& scenario, double from, double to, double y,
                                      double z, double through)
{
    constexpr std::size_t kCurvePoints = 400;
    std::vector<double> distances =
        to >= 1 ? CurveDistances(std::max(from, 1.0), to, kCurvePoints) : std::vector<double>{from, to};
    distances.push_back(through);
    std::ranges::sort(distances);
    const auto repeated = std::ranges::unique(distances);
    distances.erase(repeated.begin(), repeated.end());
    return Profile(scenario, distances, y, z);
}

Scenario WithWeather(Scenario s, const WeatherCase& c)
{
    s.cls = c.cls;
    s.windSpeed = c.windSpeed;
    return s;
}

// A profile chart, with a logarithmic distance axis where the distances
// span a decade.
QChart* ProfileChart(const ProfilePlotData& data)
{
    return CreateProfileChart(data, DistanceSpansDecade(data));
}

QChart* Chart(const ProfilePicture& picture, QChar separator)
{
    const Scenario& s = picture.scenario;
    ProfilePlotData data;
    data.title = QStringLiteral("Концентрация на оси факела, %1")
                     .arg(WeatherTitle(s.cls, s.windSpeed, separator));
    data.separator = separator;
    // The first of equals in the order given, as the results name it.
    const ProfilePoint* best = nullptr;
    for (const ProfilePoint& p : picture.points) {
        if (p.outcome.ok() && (!best || p.outcome.concentration > best->outcome.concentration))
            best = &p;
    }
    if (best)
        data.mark = MarkData{best->x, best->outcome.concentration,
                             MaximumLabel(best->x, best->outcome.concentration, separator)};
    std::vector<ProfilePoint> points = picture.points;
    std::ranges::stable_sort(points, {}, &ProfilePoint::x);
    data.curves.push_back({WeatherLabel(s.cls, s.windSpeed, separator), std::move(points)});
    data.limit = picture.limit;
    data.exceeded = picture.exceeded;
    return ProfileChart(data);
}

QChart* Chart(const MaximumPicture& picture, QChar separator)
{
    const Scenario& s = picture.scenario;
    const Maximum& maximum = picture.maximum;
    ProfilePlotData data;
    data.title = QStringLiteral("Наибольшая концентрация на оси факела, %1")
                     .arg(WeatherTitle(s.cls, s.windSpeed, separator));
    data.separator = separator;
    data.curves.push_back({WeatherLabel(s.cls, s.windSpeed, separator),
                           CurvePoints(s, picture.from, picture.to, picture.y, picture.z, maximum.x)});
    data.mark = MarkData{maximum.x, maximum.concentration,
                         MaximumLabel(maximum.x, maximum.concentration, separator)};
    data.limit = picture.limit;
    data.exceeded = picture.exceeded;
    return ProfileChart(data);
}

// One curve per class at the wind speed of its greatest maximum, the overall
// worst marked.
QChart* Chart(const WorstWeatherPicture& picture, QChar separator)
{
    const WorstWeather& weather = picture.weather;
    ProfilePlotData data;
    data.title = QStringLiteral("Наихудшие условия: каждый класс при своей наихудшей скорости ветра");
    data.separator = separator;
    for (std::size_t i = 0; i < weather.cases.size();) {
        const StabilityClass& cls = weather.cases[i].cls;
        const WeatherCase* best = nullptr;
        for (; i < weather.cases.size() && weather.cases[i].cls == cls; ++i) {
            const WeatherCase& c = weather.cases[i];
            if (c.maximum && (!best || c.maximum->concentration > best->maximum->concentration))
                best = &c;
        }
        if (best)
            data.curves.push_back({WeatherLabel(cls, best->windSpeed, separator),
                                   CurvePoints(WithWeather(picture.scenario, *best), picture.from,
                                               picture.to, picture.y, picture.z, best->maximum->x)});
    }
    if (weather.worst) {
        const WeatherCase& worst = weather.cases[*weather.worst];
        data.mark = MarkData{worst.maximum->x, worst.maximum->concentration,
                             MaximumLabel(worst.maximum->x, worst.maximum->concentration, separator) +
                                 QStringLiteral(" (%1)").arg(WeatherLabel(worst.cls, worst.windSpeed, separator))};
    }
    data.limit = picture.limit;
    data.exceeded = picture.exceeded;
    return ProfileChart(data);
}

QChart* Chart(const GridPicture& picture, QChar separator)
{
    const Scenario& s = picture.scenario;
    MapPlotData data;
    data.title = QStringLiteral("Концентрация на высоте %1 м, %2")
                     .arg(ShortestText(picture.z, separator), WeatherTitle(s.cls, s.windSpeed, separator));
    data.grid = picture.grid;
    data.levels = picture.levels;
    data.limit = picture.limit;
    data.separator = separator;
    return CreateMapChart(data);
}

QChart* Chart(const SiteMapPicture& picture, QChar separator)
{
    MapPlotData data;
    data.title = QStringLiteral("%1, мкг/м3").arg(QString::fromStdString(picture.statistic));
    data.grid = picture.grid;
    data.levels = picture.levels;
    data.limit = picture.limit;
    data.separator = separator;
    for (const PicturePlace& source : picture.sources)
        data.sources.push_back({source.x, source.y, QString::fromStdString(source.name)});
    if (picture.greatest) {
        const PicturePlace& at = *picture.greatest;
        QString name = QStringLiteral("Наибольшее %1 мкг/м3").arg(FormatResult(picture.greatestValue, separator));
        if (!at.name.empty())
            name += QStringLiteral(" (%1)").arg(QString::fromStdString(at.name));
        data.greatest = MapMark{at.x, at.y, name};
    }
    return CreateMapChart(data);
}

QChart* Chart(const WindRosePicture& picture, QChar separator)
{
    WindRosePlotData data;
    data.title = QStringLiteral("Роза ветров: %1").arg(picture.file);
    data.rose = CountWindRose(*picture.hours);
    data.separator = separator;
    return CreateWindRoseChart(data);
}

// Qt's notes about the session it runs in ("XDG_RUNTIME_DIR not set") are no
// business of a command's user; only its errors are passed on.
void QtMessage(QtMsgType type, const QMessageLogContext&, const QString& message)
{
    if (type == QtCriticalMsg || type == QtFatalMsg)
        std::fprintf(stderr, "veltrane-cli: %s\n", message.toLocal8Bit().constData());
}

} // namespace

extern "C" __attribute__((visibility("default"))) bool
VeltraneSavePicture(const Picture* picture, const QString* path, QChar separator, QString* error)
{
    // The exported name is the one veltrane-cli looks up.
    static_assert(std::is_same_v<decltype(&VeltraneSavePicture), SavePictureFunction>);
    qInstallMessageHandler(&QtMessage);
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    int argc = 1;
    char name[] = "veltrane-cli";
    char* argv[] = {name, nullptr};
    const QApplication application(argc, argv);
    const std::unique_ptr<QChart> chart(
        std::visit([&](const auto& p) { return Chart(p, separator); }, *picture));
    try {
        SaveChart(chart.get(), *path);
    } catch (const ChartError& e) {
        *error = e.message();
        return false;
    }
    return true;
}

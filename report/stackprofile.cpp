#include "report/stackprofile.h"

#include <QCoreApplication>
#include <QStringLiteral>
#include <algorithm>

#include "formats/numbertext.h"

namespace {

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

} // namespace

QString WeatherLabel(const StabilityClass& cls, double windSpeed, QChar separator)
{
    return QCoreApplication::translate("Report", "%1, %2 м/с")
        .arg(QString::fromStdString(cls), ShortestText(windSpeed, separator));
}

QString WeatherTitle(const StabilityClass& cls, double windSpeed, QChar separator)
{
    return QCoreApplication::translate("Report", "класс %1, ветер %2 м/с")
        .arg(QString::fromStdString(cls), ShortestText(windSpeed, separator));
}

ProfilePlotData MaximumPlot(const Scenario& s, double from, double to, double y, double z,
                            const Maximum& maximum, QChar separator)
{
    ProfilePlotData data;
    data.title = QCoreApplication::translate("Report", "Наибольшая концентрация на оси факела, %1")
                     .arg(WeatherTitle(s.cls, s.windSpeed, separator));
    data.separator = separator;
    data.curves.push_back({WeatherLabel(s.cls, s.windSpeed, separator),
                           CurvePoints(s, from, to, y, z, maximum.x)});
    data.mark = MarkData{maximum.x, maximum.concentration,
                         MaximumLabel(maximum.x, maximum.concentration, separator)};
    return data;
}

ProfilePlotData WorstWeatherPlot(const Scenario& scenario, const WorstWeather& weather, double from,
                                 double to, double y, double z, QChar separator)
{
    ProfilePlotData data;
    data.title = QCoreApplication::translate(
        "Report", "Наихудшие условия: каждый класс при своей наихудшей скорости ветра");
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
                                   CurvePoints(WithWeather(scenario, *best), from, to, y, z,
                                               best->maximum->x)});
    }
    if (weather.worst) {
        const WeatherCase& worst = weather.cases[*weather.worst];
        data.mark = MarkData{worst.maximum->x, worst.maximum->concentration,
                             MaximumLabel(worst.maximum->x, worst.maximum->concentration, separator) +
                                 QStringLiteral(" (%1)").arg(WeatherLabel(worst.cls, worst.windSpeed, separator))};
    }
    return data;
}

QChart* ProfileChart(const ProfilePlotData& data)
{
    return CreateProfileChart(data, DistanceSpansDecade(data));
}

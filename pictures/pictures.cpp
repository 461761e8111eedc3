// The module veltrane-pictures: veltrane-cli's pictures on the shared charts.

#include "pictures/pictures.h"

#include <QCoreApplication>
#include <QApplication>
#include <QStringLiteral>
#include <algorithm>
#include <cstdio>
#include <memory>

#include "app/assistant.h"
#include "charts/charts.h"
#include "formats/errors.h"
#include "formats/numbertext.h"
#include "report/stackprofile.h"
#include "translations/language.h"

namespace {

QChart* Chart(const ProfilePicture& picture, QChar separator)
{
    const Scenario& s = picture.scenario;
    ProfilePlotData data;
    data.title = QCoreApplication::translate("Pictures", "Концентрация на оси факела, %1")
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
    ProfilePlotData data = MaximumPlot(picture.scenario, picture.from, picture.to, picture.y, picture.z,
                                       picture.maximum, separator);
    data.limit = picture.limit;
    data.exceeded = picture.exceeded;
    return ProfileChart(data);
}

QChart* Chart(const WorstWeatherPicture& picture, QChar separator)
{
    ProfilePlotData data = WorstWeatherPlot(picture.scenario, picture.weather, picture.from, picture.to,
                                            picture.y, picture.z, separator);
    data.limit = picture.limit;
    data.exceeded = picture.exceeded;
    return ProfileChart(data);
}

QChart* Chart(const GridPicture& picture, QChar separator)
{
    const Scenario& s = picture.scenario;
    MapPlotData data;
    data.title = QCoreApplication::translate("Pictures", "Концентрация на высоте %1 м, %2")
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
    data.title =
        QCoreApplication::translate("Pictures", "%1, мкг/м3").arg(QString::fromStdString(picture.statistic));
    data.grid = picture.grid;
    data.levels = picture.levels;
    data.limit = picture.limit;
    data.separator = separator;
    for (const PicturePlace& source : picture.sources)
        data.sources.push_back({source.x, source.y, QString::fromStdString(source.name)});
    if (picture.greatest) {
        const PicturePlace& at = *picture.greatest;
        QString name = QCoreApplication::translate("Pictures", "Наибольшее %1 мкг/м3")
                           .arg(FormatResult(picture.greatestValue, separator));
        if (!at.name.empty())
            name += QStringLiteral(" (%1)").arg(QString::fromStdString(at.name));
        data.greatest = MapMark{at.x, at.y, name};
    }
    return CreateMapChart(data);
}

QChart* Chart(const WindRosePicture& picture, QChar separator)
{
    WindRosePlotData data;
    data.title = QCoreApplication::translate("Pictures", "Роза ветров: %1").arg(picture.file);
    data.rose = CountWindRose(*picture.hours);
    data.separator = separator;
    return CreateWindRoseChart(data);
}

template <class Drawing>
void Save(const Drawing& picture, const QString& path, QChar separator)
{
    const std::unique_ptr<QChart> chart(Chart(picture, separator));
    SaveChart(chart.get(), path);
}

void Save(const SiteReport& site, const QString& path, QChar separator)
{
    SiteReport report = site;
    report.separator = separator;
    WriteSiteReport(report, path);
}

void Save(const StackReport& stack, const QString& path, QChar separator)
{
    StackReport report = stack;
    report.separator = separator;
    WriteStackReport(report, path);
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
    // The module has its own copy of the translation, for its charts' texts.
    UseLocaleLanguage();
    try {
        std::visit([&](const auto& p) { Save(p, *path, separator); }, *picture);
    } catch (const ChartError& e) {
        *error = e.message();
        return false;
    } catch (const OutputError& e) {
        *error = QString::fromUtf8(e.what());
        return false;
    }
    return true;
}

#include "plotoption.h"

#include <QApplication>
#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <cstdio>
#include <memory>

#include "errors.h"
#include "numbertext.h"

PlotOption::PlotOption(CLI::App& command, const std::string& help)
{
    command.add_option("--plot", path_, help)->type_name("ФАЙЛ")->group("Результаты");
}

void PlotOption::Check() const
{
    const QString suffix = QFileInfo(QFile::decodeName(path_.c_str())).suffix().toLower();
    if (suffix != u"svg" && suffix != u"png")
        throw InputError("--plot: нужен файл .svg или .png, а не «" + path_ + "»");
}

namespace {

// Qt's notes about the session it runs in ("XDG_RUNTIME_DIR not set") are no
// business of a command's user; only its errors are passed on.
void QtMessage(QtMsgType type, const QMessageLogContext&, const QString& message)
{
    if (type == QtCriticalMsg || type == QtFatalMsg)
        std::fprintf(stderr, "veltrane-cli: %s\n", message.toLocal8Bit().constData());
}

} // namespace

void PlotOption::Save(const std::function<QChart*()>& make) const
{
    qInstallMessageHandler(&QtMessage);
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    int argc = 1;
    char name[] = "veltrane-cli";
    char* argv[] = {name, nullptr};
    const QApplication application(argc, argv);
    const std::unique_ptr<QChart> chart(make());
    try {
        SaveChart(chart.get(), QFile::decodeName(path_.c_str()));
    } catch (const ChartError& error) {
        throw OutputError(error.what());
    }
}

QChart* MakeProfileChart(const ProfilePlotData& data)
{
    return CreateProfileChart(data, DistanceSpansDecade(data));
}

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

QString WeatherLabel(const StabilityClass& cls, double windSpeed, QChar separator)
{
    return QStringLiteral("%1, %2 м/с")
        .arg(QString::fromStdString(cls), ShortestText(windSpeed, separator));
}

QString WeatherTitle(const StabilityClass& cls, double windSpeed, QChar separator)
{
    return QStringLiteral("класс %1, ветер %2 м/с")
        .arg(QString::fromStdString(cls), ShortestText(windSpeed, separator));
}

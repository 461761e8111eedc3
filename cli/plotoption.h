#ifndef VELTRANE_CLI_PLOTOPTION_H
#define VELTRANE_CLI_PLOTOPTION_H

// --plot FILE: a picture of the results, SVG or PNG by the file's extension,
// drawn without a display.

#include <CLI/CLI.hpp>
#include <QString>
#include <string>

#include "charts.h"

class PlotOption {
public:
    explicit PlotOption(CLI::App& command, const std::string& help);

    bool given() const { return !path_.empty(); }

    // Throws InputError "--plot: нужен файл .svg или .png, а не «map.jpg»"
    // for an extension that is neither, so that the run stops before any work.
    void Check() const;

    // Draws the chart that make returns and saves it to the file whole or
    // not at all. The charts need a QApplication: it is made here, on the
    // "offscreen" platform unless QT_QPA_PLATFORM names another. Throws
    // OutputError when the file cannot be written.
    void Save(const std::function<QChart*()>& make) const;

private:
    std::string path_;
};

// The picture of one or more curves, with a logarithmic distance axis where
// the distances span a decade.
QChart* MakeProfileChart(const ProfilePlotData& data);

// The points of a smooth curve from `from` to `to` (0 <= from <= to) for a
// picture: CurveDistances from the larger of from and 1 m (a logarithmic
// axis has no 0), with the distance through among them, so that a maximum
// marked on the curve lies on it.
std::vector<ProfilePoint> CurvePoints(const Scenario& scenario, double from, double to, double y,
                                      double z, double through);

// "D, 5 м/с": the legend of a curve of one class and wind speed.
QString WeatherLabel(const StabilityClass& cls, double windSpeed, QChar separator);
// "класс D, ветер 5 м/с": the same in a title.
QString WeatherTitle(const StabilityClass& cls, double windSpeed, QChar separator);

#endif

#ifndef VELTRANE_REPORT_STACKPROFILE_H
#define VELTRANE_REPORT_STACKPROFILE_H

// The profile charts of max and worst, for their --plot pictures and their
// reports alike.

#include <QChar>
#include <QChart>
#include <QString>

#include "charts/charts.h"
#include "screening/screening.h"

// "D, 5 м/с": the legend of a curve of one class and wind speed.
QString WeatherLabel(const StabilityClass& cls, double windSpeed, QChar separator);

// "класс D, ветер 5 м/с": the same in a title.
QString WeatherTitle(const StabilityClass& cls, double windSpeed, QChar separator);

// max: a smooth curve over from..to through the maximum, marked. No limit.
ProfilePlotData MaximumPlot(const Scenario& scenario, double from, double to, double y, double z,
                            const Maximum& maximum, QChar separator);

// worst: one curve per class at the wind speed of its greatest maximum, the
// overall worst marked. No limit.
ProfilePlotData WorstWeatherPlot(const Scenario& scenario, const WorstWeather& weather, double from,
                                 double to, double y, double z, QChar separator);

// A profile chart, with a logarithmic distance axis where the distances
// span a decade. The caller owns it.
QChart* ProfileChart(const ProfilePlotData& data);

#endif

#ifndef VELTRANE_REPORT_STACKREPORT_H
#define VELTRANE_REPORT_STACKREPORT_H

// The PDF report of one stack's screening (veltrane-cli max and worst
// --report). Standard C++ and Qt Core types only, as in sitereport.h.

#include <QChar>
#include <QString>
#include <optional>
#include <variant>
#include <vector>

#include "screening/screening.h"

struct StackReport {
    // The source, the weather (for worst, only its wind height, terrain and
    // air temperature: each case has its own class and wind) and the axis.
    Scenario scenario;
    double from = 0;  // m, the range of distances searched
    double to = 0;    // m
    double y = 0;     // m, crosswind offset
    double z = 0;     // m, receptor height
    // max: the maximum over from..to; worst: every class and wind speed.
    std::variant<Maximum, WorstWeather> result;
    std::optional<double> limit;    // µg/m³
    std::vector<Stretch> exceeded;  // at or above the limit (worst: of the worst case)
    QChar separator = u'.';
};

// Writes the report to path as a PDF, as WriteSiteReport does (A4, fonts
// embedded, pages numbered, the date and version in the title): the
// scenario as a table, the maximum and its distance, or the table of the
// worst weather with the worst case and its longer averages, the stretches
// above the limit, the profile chart and the methods. A QApplication must
// exist. Throws OutputError "не удалось записать файл «...»"; a failure
// leaves an earlier file as it was.
void WriteStackReport(const StackReport& report, const QString& path);

#endif

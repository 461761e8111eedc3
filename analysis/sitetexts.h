#ifndef VELTRANE_ANALYSIS_SITETEXTS_H
#define VELTRANE_ANALYSIS_SITETEXTS_H

// The words of the site tab: statistics and receptors as the tab writes
// them in its lists and tables.

#include <QChar>
#include <QString>
#include <optional>

#include "site/siterun.h"

// An averaging period in words: 1 -> "1 час", 3 -> "3 часа", 8 -> "8 часов",
// kWholePeriod -> "весь срок".
QString PeriodWords(int hours);

// A statistic in words with its column name:
//   "24 часа: 1-е наибольшее (24-hour-rank1)",
//   "1 час: процентиль 99,8 (1-hour-p99.8)" (with separator ','),
//   "24 часа: превышения предела (24-hour-exceedances)",
//   "весь срок: среднее (period-mean)".
QString StatisticWords(const Statistic& statistic, const SiteRunOptions& options, QChar separator);

// A statistic's value at a receptor as the tab writes it: a count of
// exceedances as an integer, a concentration as TableConcentration writes
// it, none as "—".
QString StatisticValueText(const Statistic& statistic, const std::optional<double>& value, QChar separator);

// A receptor: its name when it has one, else its place:
//   "«школа» (350; -120 м)", "x 100 м, y -200 м" (numbers in the shortest
//   text with separator).
QString ReceptorWords(const SiteReceptor& receptor, QChar separator);

#endif

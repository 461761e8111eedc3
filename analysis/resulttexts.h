#ifndef VELTRANE_ANALYSIS_RESULTTEXTS_H
#define VELTRANE_ANALYSIS_RESULTTEXTS_H

// The sentences the analysis window's tabs write under their charts about
// what more than one tab computes: the stretches above a limit and the
// faults of the model.

#include <QChar>
#include <QString>
#include <optional>
#include <string>
#include <vector>

#include "analysis/analyses.h"
#include "formats/axisresults.h"

// Where the axis reaches the limit, in words; empty without a limit.
//   "Предельное значение 250 мкг/м3 достигается или превышается на
//    420–1130 м (всего 711 м)."
QString LimitText(const std::optional<double>& limit, const std::vector<Stretch>& exceeded,
                  const AxisRange& range, QChar separator);

// The stretches above a limit as the results files give them; none without
// a limit.
std::optional<AxisExceedance> AxisExceedanceOf(const std::optional<double>& limit,
                                               const std::vector<Stretch>& stretches);

// The model's fault messages, each in quotes: "«…», «…»".
QString FaultsText(const std::vector<std::string>& messages);

#endif

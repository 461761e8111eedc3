#ifndef VELTRANE_FORMATS_AXISRESULTS_H
#define VELTRANE_FORMATS_AXISRESULTS_H

// The results along the plume axis in their three forms: the concentration at
// one point, a profile, the maximum and the worst weather. The names of the
// CSV columns and JSON keys are fixed: scripts rely on them.
//
// A distance where the model faulted carries the fault's message in "error";
// in CSV its concentration is empty, in JSON it has "error" instead of
// "concentration".

#include <optional>
#include <ostream>
#include <span>
#include <vector>

#include "formats/outputformat.h"
#include "screening/screening.h"

// Where the concentration along the axis reaches or exceeds a limit value.
struct AxisExceedance {
    double limit;                  // µg/m³
    std::vector<Stretch> stretches;
};

// point: CSV "concentration" and the value; JSON {"concentration": c}; table
// "Концентрация, мкг/м3" over the value.
void WritePoint(std::ostream& out, const OutputStyle& style, long double concentration);

// profile: CSV rows x,concentration,error; JSON
//   {"profile": [{"x": 100, "concentration": 12.5}, {"x": -5, "error": "..."}, ...],
//    "max": {"x": ..., "concentration": ...}}
// where "max" is the greatest concentration among the points (the first where
// several tie; null when every point faulted). With exceeded, JSON adds
// "exceeded": [{"from": ..., "to": ...}, ...] and CSV and the table add the
// stretches after an empty line (CSV "from,to").
void WriteProfile(std::ostream& out, const OutputStyle& style, std::span<const ProfilePoint> points,
                  const std::optional<AxisExceedance>& exceeded);

// max: CSV x,concentration and one row; JSON {"x": 640, "concentration": ...};
// exceeded as for profiles.
void WriteMaximum(std::ostream& out, const OutputStyle& style, const Maximum& maximum,
                  const std::optional<AxisExceedance>& exceeded);

// worst: CSV rows class,wind-speed,x,concentration,error, one per case (a
// case whose maximum could not be found has x and concentration empty and its
// error); JSON
//   {"cases": [{"class": "D", "wind-speed": 5, "x": 640, "concentration": ...}
//              or {"class", "wind-speed", "error"}, ...],
//    "worst": {"class", "wind-speed", "x", "concentration"},
//    "averages": {"1-hour", "3-hour", "8-hour", "24-hour", "annual"}}
// with "worst" and "averages" null when no case has a maximum. The averages
// are ScaledAverages of the worst (factors 0.9, 0.7, 0.4, 0.08). The table
// adds the worst case and the averages after the cases. exceeded, the
// stretches of the worst case, is written as for profiles.
void WriteWorstWeather(std::ostream& out, const OutputStyle& style, const WorstWeather& weather,
                       const std::optional<AxisExceedance>& exceeded);

#endif

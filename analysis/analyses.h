#ifndef VELTRANE_ANALYSIS_ANALYSES_H
#define VELTRANE_ANALYSIS_ANALYSES_H

// What each tab of the analysis window computes, on the screening library,
// apart from any window: these run on the window's worker thread and hand
// their results back whole. Every concentration in them is the screening
// library's, so it equals the calculator's and veltrane-cli's for the same
// inputs.

#include <cstddef>
#include <memory>
#include <optional>
#include <stop_token>
#include <string>
#include <thread>
#include <vector>

#include "screening/screening.h"

// The threads of a computation beside the window: one less than the cores,
// so that one is left for the window, and at least one, also where the
// system does not tell its cores (0).
//   WorkerThreads(8) == 7, WorkerThreads(1) == 1, WorkerThreads(0) == 1
unsigned WorkerThreads(unsigned cores = std::thread::hardware_concurrency());

// The points of the axis searched: the crosswind offset y, the receptor
// height z and the distances from..to (whole metres are searched).
struct AxisRange {
    double y = 0;
    double z = 0;
    double from = 100;
    double to = 50000;
};

// The concentration along the plume axis, drawn as a curve.
struct ProfileAnalysis {
    Scenario scenario;
    AxisRange range;
    std::optional<double> limit; // µg/m³
    // The curve: the whole metres of kCurvePoints distances spread over the
    // range (evenly on a logarithmic scale when it spans a factor of 10),
    // with the maximum's distance among them, so that the curve passes
    // through the marked maximum. Every point is a whole metre, so the
    // greatest computed point of the curve is the maximum itself.
    std::vector<ProfilePoint> curve;
    std::optional<Maximum> maximum; // FindMaximum over the range
    std::string error;              // without a maximum: why (NoValueError)
    std::vector<Stretch> exceeded;  // with a limit: Exceedances over the range
};

inline constexpr std::size_t kCurvePoints = 400;

// The distances of ProfileAnalysis::curve for the range, without the
// maximum's: increasing whole metres from max(ceil(from), 1) to floor(to),
// none twice; empty when the range holds no such metre.
//   CurveMetres(100, 50000): 100, 102, 104, ... 50000 (at most kCurvePoints)
//   CurveMetres(0.5, 3.5): {1, 2, 3}
std::vector<double> CurveMetres(double from, double to);

// The maximum, the curve through it and, with a limit, the stretches at or
// above it. Requires 0 <= range.from <= range.to.
ProfileAnalysis AnalyseProfile(const Scenario& scenario, const AxisRange& range,
                               std::optional<double> limit);

// The worst weather: the maximum for each class and wind speed.
struct WorstAnalysis {
    Scenario scenario; // its class and wind are replaced case by case
    AxisRange range;
    std::optional<double> limit;
    WorstWeather weather; // FindWorstWeather with DefaultWindSpeeds
    // For each class that has a maximum at some wind: the case of its
    // greatest (ties go to the lower wind) and the curve at that wind.
    struct ClassCurve {
        std::size_t caseIndex;
        std::vector<ProfilePoint> points;
    };
    std::vector<ClassCurve> curves;
    // With a worst case: its 1-hour maximum scaled to longer periods and,
    // with a limit, the stretches where that case reaches the limit.
    std::optional<Averages> averages;
    std::vector<Stretch> exceeded;
};

// Requires 0 <= range.from <= range.to and at least one class.
WorstAnalysis AnalyseWorst(const Scenario& scenario, const std::vector<StabilityClass>& classes,
                           const AxisRange& range, std::optional<double> limit);

// A receptor grid as a map.
struct MapAnalysis {
    Scenario scenario;
    GridLayout layout;
    std::vector<double> levels; // µg/m³, isolines
    std::optional<double> limit;
    // Cancelled when stopped; then nothing else is set. Shared with the
    // chart that shows it, which then needs no copy of its own.
    std::shared_ptr<const Grid> grid;
    std::optional<GridExceedance> above; // with a limit
    std::size_t faulted = 0;             // cells where the model faulted
    std::vector<std::string> faults;     // their distinct messages, in the order met
    std::optional<std::size_t> peak;     // the cell of the greatest concentration
};

// ComputeGrid with its progress and stop request, on WorkerThreads().
// Throws GridLayoutError for a grid that cannot be computed.
MapAnalysis AnalyseMap(const Scenario& scenario, const GridLayout& layout, std::vector<double> levels,
                       std::optional<double> limit, const GridProgress& progress,
                       std::stop_token stop);

// The faults among points, each message once, in the order met, and how
// many points faulted.
struct FaultSummary {
    std::size_t count = 0;
    std::vector<std::string> messages;
};
FaultSummary SummariseFaults(const std::vector<ProfilePoint>& points);

#endif

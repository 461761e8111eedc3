#include "analysis/analyses.h"

#include <algorithm>
#include <cmath>

unsigned WorkerThreads(unsigned cores)
{
    return std::max(2u, cores) - 1;
}

std::vector<double> CurveMetres(double from, double to)
{
    const double first = std::max(std::ceil(from), 1.0);
    const double last = std::floor(to);
    if (!(first <= last))
        return {};
    std::vector<double> metres;
    for (const double x : CurveDistances(first, last, kCurvePoints)) {
        const double metre = std::clamp(std::round(x), first, last);
        if (metres.empty() || metre > metres.back())
            metres.push_back(metre);
    }
    return metres;
}

namespace {

// The curve's distances with the maximum's among them.
std::vector<ProfilePoint> CurveThrough(const Scenario& scenario, const AxisRange& range,
                                       const std::optional<Maximum>& maximum)
{
    std::vector<double> distances = CurveMetres(range.from, range.to);
    if (maximum) {
        const auto at = std::lower_bound(distances.begin(), distances.end(), maximum->x);
        if (at == distances.end() || *at != maximum->x)
            distances.insert(at, maximum->x);
    }
    return Profile(scenario, distances, range.y, range.z);
}

} // namespace

ProfileAnalysis AnalyseProfile(const Scenario& scenario, const AxisRange& range,
                               std::optional<double> limit)
{
    ProfileAnalysis analysis{scenario, range, limit, {}, std::nullopt, {}, {}};
    try {
        analysis.maximum = FindMaximum(scenario, range.from, range.to, range.y, range.z);
    } catch (const NoValueError& error) {
        analysis.error = error.what();
    }
    analysis.curve = CurveThrough(scenario, range, analysis.maximum);
    if (limit)
        analysis.exceeded = Exceedances(scenario, range.from, range.to, range.y, range.z, *limit);
    return analysis;
}

WorstAnalysis AnalyseWorst(const Scenario& scenario, const std::vector<StabilityClass>& classes,
                           const AxisRange& range, std::optional<double> limit)
{
    WorstAnalysis analysis;
    analysis.scenario = scenario;
    analysis.range = range;
    analysis.limit = limit;
    analysis.weather =
        FindWorstWeather(scenario, classes, {}, range.from, range.to, range.y, range.z);
    const std::vector<WeatherCase>& cases = analysis.weather.cases;

    const auto weatherOf = [&](const WeatherCase& entry) {
        Scenario weather = scenario;
        weather.cls = entry.cls;
        weather.windSpeed = entry.windSpeed;
        return weather;
    };
    for (const StabilityClass& cls : classes) {
        std::optional<std::size_t> best;
        for (std::size_t i = 0; i < cases.size(); ++i)
            if (cases[i].cls == cls && cases[i].maximum &&
                (!best || cases[i].maximum->concentration > cases[*best].maximum->concentration))
                best = i;
        if (best)
            analysis.curves.push_back(
                {*best, CurveThrough(weatherOf(cases[*best]), range, cases[*best].maximum)});
    }
    if (analysis.weather.worst) {
        const WeatherCase& worst = cases[*analysis.weather.worst];
        analysis.averages = ScaledAverages(worst.maximum->concentration);
        if (limit)
            analysis.exceeded =
                Exceedances(weatherOf(worst), range.from, range.to, range.y, range.z, *limit);
    }
    return analysis;
}

MapAnalysis AnalyseMap(const Scenario& scenario, const GridLayout& layout, std::vector<double> levels,
                       std::optional<double> limit, const GridProgress& progress,
                       std::stop_token stop)
{
    MapAnalysis analysis;
    analysis.scenario = scenario;
    analysis.layout = layout;
    analysis.levels = std::move(levels);
    analysis.limit = limit;
    analysis.grid = std::make_shared<const Grid>(
        ComputeGrid(scenario, layout, progress, std::move(stop), WorkerThreads()));
    const Grid& grid = *analysis.grid;
    if (grid.cancelled)
        return analysis;
    for (std::size_t cell = 0; cell < grid.cells(); ++cell) {
        if (grid.fault[cell] != 0) {
            ++analysis.faulted;
            const std::string message =
                FaultMessage(static_cast<FloatingPointFault>(grid.fault[cell] - 1));
            if (std::find(analysis.faults.begin(), analysis.faults.end(), message) ==
                analysis.faults.end())
                analysis.faults.push_back(message);
        } else if (!analysis.peak ||
                   grid.concentration[cell] > grid.concentration[*analysis.peak]) {
            analysis.peak = cell;
        }
    }
    if (limit)
        analysis.above = GridCellsAbove(grid, layout, *limit);
    return analysis;
}

FaultSummary SummariseFaults(const std::vector<ProfilePoint>& points)
{
    FaultSummary summary;
    for (const ProfilePoint& point : points) {
        if (point.outcome.ok())
            continue;
        ++summary.count;
        const std::string message = FaultMessage(*point.outcome.fault);
        if (std::find(summary.messages.begin(), summary.messages.end(), message) ==
            summary.messages.end())
            summary.messages.push_back(message);
    }
    return summary;
}

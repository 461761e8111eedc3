// The figures of the screening library, measured side by side in one run so
// that the ratios hold on a noisy machine: the model chain with and without
// its fault checks, the work of one maximum against evaluating every metre,
// the worst weather, and the cost of a grid cell against the one model step
// it cannot avoid. Prints Markdown tables.

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include <sched.h>

#include "model/chain.h"
#include "model/plume.h"
#include "tests/referencestack.h"
#include "screening/screening.h"
#include "bench/unchecked.h"

namespace {

using Clock = std::chrono::steady_clock;

// Keeps a result alive so that the work producing it is not optimised away.
volatile long double sink;

// Seconds per call of f, the median of rounds of `calls` calls each.
double SecondsPerCall(const std::function<void()>& f, int calls, int rounds = 7)
{
    std::vector<double> times;
    for (int r = 0; r < rounds; ++r) {
        const auto start = Clock::now();
        for (int i = 0; i < calls; ++i)
            f();
        times.push_back(std::chrono::duration<double>(Clock::now() - start).count() / calls);
    }
    std::ranges::sort(times);
    return times[times.size() / 2];
}

void ChainFigures()
{
    // The calculate command's spread: every class, near and far receptors,
    // low and tall stacks.
    std::vector<PlumeInputs> inputs;
    for (const char* cls : {"A", "B", "C", "D", "E", "F"}) {
        for (const double x : {100.0, 1000.0, 20000.0}) {
            for (const double h : {10.0, 50.0, 200.0}) {
                PlumeInputs in = ToPlumeInputs(ReferenceStack(), x, 0, 0);
                in.cls = cls;
                in.hStack = h;
                inputs.push_back(in);
            }
        }
    }
    auto checked = [&] {
        for (const PlumeInputs& in : inputs)
            sink = PlumeConcentration(in);
    };
    auto plain = [&] {
        for (const PlumeInputs& in : inputs)
            sink = chain::PlumeConcentration<Unchecked>(in);
    };
    // Alternate the two so that both see the same machine.
    std::vector<double> ratios;
    double checkedTime = 0;
    double plainTime = 0;
    for (int round = 0; round < 5; ++round) {
        const double c = SecondsPerCall(checked, 2000, 3);
        const double p = SecondsPerCall(plain, 2000, 3);
        ratios.push_back(c / p);
        checkedTime += c;
        plainTime += p;
    }
    std::ranges::sort(ratios);
    const double n = static_cast<double>(inputs.size()) * 5;
    std::printf("| Model chain, %zu inputs | Time per chain |\n|---|---|\n", inputs.size());
    std::printf("| `PlumeConcentration` (checked) | %.2f µs |\n", checkedTime / n * 1e6);
    std::printf("| the same chain in plain long double | %.2f µs |\n", plainTime / n * 1e6);
    std::printf("| ratio (median of 5) | %.2f × |\n\n", ratios[ratios.size() / 2]);
}

void MaximumFigures()
{
    std::printf("| Scenario | x of maximum, m | Evaluations | Bounds | Total | Every metre | Same | Time |\n");
    std::printf("|---|---|---|---|---|---|---|---|\n");
    std::size_t most = 0;
    double slowest = 0;
    bool allSame = true;
    for (const char* cls : {"A", "B", "C", "D", "E", "F"}) {
        for (const int urban : {1, 0}) {
            for (const bool buoyant : {true, false}) {
                for (const double z : {0.0, 30.0}) {
                    Scenario s = ReferenceStack();
                    s.cls = cls;
                    s.urban = urban;
                    if (!buoyant)
                        s.gasTemperature = s.airTemperature;
                    s.windSpeed = cls[0] <= 'B' ? 2 : (cls[0] >= 'E' ? 1.5 : 5);
                    const Maximum found = FindMaximum(s, 100, 50000, 0, z);
                    const Maximum scan = ScanMaximum(s, 100, 50000, 0, z);
                    const bool same = found.x == scan.x && found.concentration == scan.concentration;
                    allSame = allSame && same;
                    const double seconds =
                        SecondsPerCall([&] { sink = FindMaximum(s, 100, 50000, 0, z).concentration; }, 3, 3);
                    most = std::max(most, found.work.total());
                    slowest = std::max(slowest, seconds);
                    std::printf("| %s, %s, %s, z %g m | %g | %zu | %zu | %zu | %zu | %s | %.1f ms |\n", cls,
                                urban ? "urban" : "rural", buoyant ? "buoyant" : "momentum", z,
                                found.x, found.work.evaluations, found.work.bounds, found.work.total(),
                                scan.work.evaluations, same ? "yes" : "NO", seconds * 1e3);
                }
            }
        }
    }
    std::printf("\nMost work for one maximum: %zu (goal 2000); slowest %.1f ms; all equal to every metre: %s\n\n",
                most, slowest * 1e3, allSame ? "yes" : "NO");

    const std::vector<StabilityClass> classes = {"A", "B", "C", "D", "E", "F"};
    std::size_t cases = 0;
    const double worst = SecondsPerCall(
        [&] {
            const WorstWeather w =
                FindWorstWeather(ReferenceStack(), classes, {}, 100, 50000, 0, 0);
            cases = w.cases.size();
        },
        1, 3);
    std::printf("Default worst weather (%zu cases, reference stack): %.0f ms\n\n", cases, worst * 1e3);
}

void GridFigures()
{
    const GridLayout layout{.xFrom = 100, .xTo = 20080, .xStep = 20, .yFrom = -2000, .yTo = 1996, .yStep = 4, .z = 0};
    const Scenario s = ReferenceStack();
    const Grid probe = ComputeGrid(s, layout, {}, {}, 1);
    const double cells = static_cast<double>(probe.cells());

    // The irreducible work: ReceptorConcentration once per cell, on inputs
    // whose other steps are done beforehand.
    const double uS = WindAtReleaseHeight(s.cls, s.urban, s.stackHeight, s.windHeight, s.windSpeed);
    struct ColumnValues {
        double x, sigmaY, sigmaZ, v;
    };
    std::vector<ColumnValues> columns;
    for (const double x : probe.x) {
        const double h = ToDouble(Extended(EffectiveReleaseHeight(
            s.cls, x, s.stackDiameter, s.exitVelocity, s.stackHeight, uS, s.gasTemperature,
            s.airTemperature)));
        const double sz = ToDouble(Extended(SigmaZ(s.cls, x)));
        columns.push_back({x, ToDouble(Extended(SigmaY(s.cls, x))), sz,
                           ToDouble(Extended(VerticalTerm(s.cls, s.windSpeed, h, layout.z, sz)))});
    }
    auto alone = [&] {
        for (const double y : probe.y) {
            for (const ColumnValues& c : columns)
                sink = ReceptorConcentration(s.emission, uS, c.x, y, c.v, c.sigmaY, c.sigmaZ);
        }
    };
    // The processors this process may run on (taskset narrows them), not
    // all of the machine's.
    cpu_set_t allowed;
    const unsigned cores = sched_getaffinity(0, sizeof allowed, &allowed) == 0
                               ? static_cast<unsigned>(CPU_COUNT(&allowed))
                               : std::max(1u, std::thread::hardware_concurrency());
    // Round by round, each ratio from three runs made one after the other.
    std::vector<double> aloneTimes, oneTimes, allTimes, cellRatios, speedUps;
    for (int round = 0; round < 7; ++round) {
        const double a = SecondsPerCall(alone, 1, 1) / cells;
        const double o = SecondsPerCall([&] { ComputeGrid(s, layout, {}, {}, 1); }, 1, 1) / cells;
        const double m = SecondsPerCall([&] { ComputeGrid(s, layout, {}, {}, cores); }, 1, 1) / cells;
        aloneTimes.push_back(a);
        oneTimes.push_back(o);
        allTimes.push_back(m);
        cellRatios.push_back(o / a);
        speedUps.push_back(o / m);
    }
    auto median = [](std::vector<double> v) {
        std::ranges::sort(v);
        return v[v.size() / 2];
    };
    const double one = median(oneTimes);
    const double all = median(allTimes);
    std::printf("| Grid of %zu × %zu cells | Time per cell |\n|---|---|\n", probe.x.size(), probe.y.size());
    std::printf("| `ReceptorConcentration` alone | %.1f ns |\n", median(aloneTimes) * 1e9);
    std::printf("| `ComputeGrid`, 1 thread | %.1f ns (%.2f × the call alone) |\n", one * 1e9,
                median(cellRatios));
    std::printf("| `ComputeGrid`, %u threads | %.1f ns (speed-up %.2f) |\n\n", cores, all * 1e9,
                median(speedUps));
}

} // namespace

int main(int argc, char** argv)
{
    // One part alone: chain, maximum or grid.
    const std::string only = argc > 1 ? argv[1] : "";
    if (only.empty() || only == "chain")
        ChainFigures();
    if (only.empty() || only == "maximum")
        MaximumFigures();
    if (only.empty() || only == "grid")
        GridFigures();
}

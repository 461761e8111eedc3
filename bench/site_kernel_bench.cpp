// The fast plume engine of site runs against the checked chain it stands in
// for, measured side by side in one run so that the ratios hold on a noisy
// machine: the cost of an evaluation in classes A-D and E-F, and the
// source-receptor-hours per second of a year of 3 stacks on a 101 x 101 grid
// of 100 m steps on one core, and that on each instruction set. Prints
// Markdown tables.
//
//   site_kernel_bench [WEATHER-FILE] [--hours N]
//
// The weather is an ISC, CSV or ISD file (default: the Pittsburgh year of
// 1964 in ../shared/data, else a year made up of the classes a year gives);
// --hours takes only the first N usable hours (for valgrind, which counts
// instructions instead of timing them).

#include <algorithm>
#include <cfenv>
#include <array>
#include <ctime>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <random>
#include <string>
#include <vector>


#include "model/plume.h"
#include "site/plumekernel.h"
#include "site/sourcehour.h"
#include "weather/weatherfile.h"

namespace {

// The processor time of this thread: on a machine shared with other work the
// wall clock counts their time too.
struct Clock {
    using time_point = double;
    static double now()
    {
        timespec t{};
        clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
        return static_cast<double>(t.tv_sec) + 1e-9 * static_cast<double>(t.tv_nsec);
    }
};

double SecondsSince(Clock::time_point start)
{
    return Clock::now() - start;
}

// Keeps results alive so that the work producing them is not optimised away.
volatile double sink;

// A year of usable hours when no weather file is at hand: classes in the
// shares a mid-latitude year has (D most, then the stable night classes),
// winds of 1 to 10 m/s from every direction, mixing heights by day.
std::vector<WeatherHour> MadeUpYear()
{
    std::mt19937_64 random(1964);
    std::uniform_real_distribution<double> unit(0, 1);
    const std::array<double, 6> share = {0.02, 0.08, 0.12, 0.45, 0.15, 0.18};
    std::vector<WeatherHour> hours;
    for (int i = 0; i < 8000; ++i) {
        WeatherHour hour;
        hour.status = HourStatus::Ok;
        hour.windDirection = 360 * unit(random);
        hour.windSpeed = 1 + 9 * unit(random);
        hour.airTemperature = -10 + 35 * unit(random);
        double pick = unit(random);
        int cls = 0;
        while (cls < 5 && pick > share[cls])
            pick -= share[cls++];
        hour.cls = std::string(1, static_cast<char>('A' + cls));
        if (cls < 4)
            hour.mixingHeight = 300 + 1500 * unit(random);
        hours.push_back(hour);
    }
    return hours;
}

struct Year {
    std::string what;
    std::vector<WeatherHour> hours; // the usable ones
};

Year LoadYear(const std::string& path, std::size_t limit)
{
    Year year;
    if (std::filesystem::exists(path)) {
        WeatherSite site;
        for (const WeatherHour& hour : ReadWeather(path, std::nullopt, site)) {
            if (hour.status == HourStatus::Ok)
                year.hours.push_back(hour);
        }
        year.what = path;
    } else {
        year.hours = MadeUpYear();
        year.what = "a made-up year (no " + path + ")";
    }
    if (year.hours.size() > limit)
        year.hours.resize(limit);
    return year;
}

std::vector<Source> ThreeStacks()
{
    return {
        {"boiler", 0, 0, 100, 50, 1, 10, 150},
        {"kiln", 150, -80, 200, 80, 2, 15, 200},
        {"dryer", -120, 60, 20, 30, 0.8, 8, 120},
    };
}

// AddSourceHour's block of receptors between two looks at the flags.
constexpr std::size_t kBlock = 256;

bool Stable(const WeatherHour& hour) { return hour.cls == "E" || hour.cls == "F"; }

struct Timing {
    double seconds = 0;
    double evaluations = 0; // source-receptor-hours, upwind ones included
    double downwind = 0;    // of them at least 1 m downwind
    double inexact = 0;     // of them steep: with the checked chain's height and sigmaZ
    double blocks = 0;      // blocks of kBlock receptors, as AddSourceHour takes them
    double flagged = 0;     // of them raising a floating-point flag: redone by the checked chain
};

// The run's work on one core: every hour, source and receptor through
// AddSourceHour, with the flags tested and faulty blocks redone.
Timing KernelYear(const std::vector<WeatherHour>& hours, const std::vector<Source>& sources,
                  const std::vector<double>& x, const std::vector<double>& y, bool stable)
{
    Timing t;
    const Site site;
    std::vector<double> sum(x.size(), 0);
    std::vector<std::uint8_t> fault(x.size(), 0);
    const Clock::time_point start = Clock::now();
    for (const WeatherHour& hour : hours) {
        if (Stable(hour) != stable)
            continue;
        for (const Source& source : sources) {
            const SourceHour plume = PrepareSourceHour(source, hour, site);
            AddSourceHour(plume, x, y, sum, fault);
            t.evaluations += static_cast<double>(x.size());
        }
    }
    t.seconds = SecondsSince(start);
    sink = sum[x.size() / 2];
    return t;
}

// How many receptors are downwind and how many the engine marks inexact
// (AddSourceHour gives them the checked chain's height and sigmaZ): counted
// apart, outside the timing.
void CountLanes(Timing& t, const std::vector<WeatherHour>& hours,
                const std::vector<Source>& sources, const std::vector<double>& x,
                const std::vector<double>& y, bool stable)
{
    const Site site;
    std::vector<double> zero(x.size(), 0);
    std::vector<double> out(x.size());
    std::vector<unsigned char> inexact(x.size());
    for (const WeatherHour& hour : hours) {
        if (Stable(hour) != stable)
            continue;
        for (const Source& source : sources) {
            const SourceHour plume = PrepareSourceHour(source, hour, site);
            for (std::size_t start = 0; start < x.size(); start += kBlock) {
                const std::size_t count = std::min(kBlock, x.size() - start);
                std::feclearexcept(FE_INVALID | FE_DIVBYZERO | FE_OVERFLOW);
                PlumeKernel(plume.kernel, x.data() + start, y.data() + start, zero.data() + start,
                            out.data() + start, inexact.data() + start, count);
                t.flagged += std::fetestexcept(FE_INVALID | FE_DIVBYZERO | FE_OVERFLOW) != 0;
                ++t.blocks;
            }
            for (std::size_t i = 0; i < x.size(); ++i) {
                t.downwind += OffsetOf(plume.kernel, x[i], y[i]).x >= 1;
                t.inexact += inexact[i];
            }
        }
    }
}

// The checked chain at the same receptors, downwind ones only (upwind it is
// never called), on a sample of hours: seconds per evaluation.
double CheckedPerEvaluation(const std::vector<WeatherHour>& hours,
                            const std::vector<Source>& sources, const std::vector<double>& x,
                            const std::vector<double>& y, bool stable, int wanted)
{
    const Site site;
    std::vector<std::pair<SourceHour, std::size_t>> cases;
    for (std::size_t h = 0; h < hours.size() && static_cast<int>(cases.size()) < wanted; h += 7) {
        if (Stable(hours[h]) != stable)
            continue;
        for (const Source& source : sources) {
            const SourceHour plume = PrepareSourceHour(source, hours[h], site);
            for (std::size_t i = h % 97; i < x.size(); i += 97) {
                if (OffsetOf(plume.kernel, x[i], y[i]).x >= 1)
                    cases.emplace_back(plume, i);
            }
        }
    }
    double total = 0;
    const Clock::time_point start = Clock::now();
    for (const auto& [plume, i] : cases) {
        const ReceptorOffset offset = OffsetOf(plume.kernel, x[i], y[i]);
        PlumeInputs in = plume.inputs;
        in.x = offset.x;
        in.y = offset.y;
        try {
            total += static_cast<double>(PlumeConcentrationUnderLid(in, plume.mixingHeight));
        } catch (const FloatingPointError&) {
        }
    }
    const double seconds = SecondsSince(start);
    sink = total;
    return seconds / static_cast<double>(cases.size());
}

} // namespace

int main(int argc, char** argv)
{
    std::string path = "../shared/data/PIT-64.MET";
    std::size_t limit = SIZE_MAX;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--hours" && i + 1 < argc)
            limit = std::strtoul(argv[++i], nullptr, 10);
        else
            path = arg;
    }
    const Year year = LoadYear(path, limit);
    const std::vector<Source> sources = ThreeStacks();
    std::vector<double> x;
    std::vector<double> y;
    for (int row = 0; row <= 100; ++row) {
        for (int column = 0; column <= 100; ++column) {
            x.push_back(-5000 + 100.0 * column);
            y.push_back(-5000 + 100.0 * row);
        }
    }

    // The instruction set that the engine's dynamic dispatch picks: the best
    // of those it was compiled for that this processor has.
    std::printf("Weather: %s, %zu usable hours; 3 stacks, 101 x 101 receptors, 100 m apart; "
                "vectors: %s.\n\n",
                year.what.c_str(), year.hours.size(), KernelTargets().front().c_str());
    std::printf("| classes | source-receptor-hours | of them downwind | steep, with the "
                "checked height and sigmaZ | kernel ns per evaluation | kernel ns per downwind evaluation | "
                "checked chain ns per evaluation | ratio | source-receptor-hours per second, "
                "one core |\n|---|---|---|---|---|---|---|---|---|\n");
    Timing all;
    for (const bool stable : {false, true}) {
        Timing t = KernelYear(year.hours, sources, x, y, stable);
        CountLanes(t, year.hours, sources, x, y, stable);
        const double checked = CheckedPerEvaluation(year.hours, sources, x, y, stable, 200000);
        const double perEvaluation = t.seconds / t.evaluations;
        const double perDownwind = t.seconds / t.downwind;
        std::printf("| %s | %.3g | %.1f %% | %.3f %% | %.1f | %.1f | %.0f | %.0f | %.3g |\n",
                    stable ? "E-F" : "A-D", t.evaluations, 100 * t.downwind / t.evaluations,
                    100 * t.inexact / t.evaluations, 1e9 * perEvaluation, 1e9 * perDownwind,
                    1e9 * checked, checked / perDownwind, t.evaluations / t.seconds);
        all.seconds += t.seconds;
        all.blocks += t.blocks;
        all.flagged += t.flagged;
        all.evaluations += t.evaluations;
    }
    std::printf("\nThe whole year: %.3g source-receptor-hours in %.2f s on one core: %.3g per "
                "second. %.0f of %.0f blocks of %zu receptors raised a floating-point flag and "
                "were redone by the checked chain.\n",
                all.evaluations, all.seconds, all.evaluations / all.seconds, all.flagged,
                all.blocks, kBlock);

    // The same work on every instruction set the engine is built for and this
    // processor has, on the first 500 hours: what a machine without AVX-512
    // gets.
    const std::vector<WeatherHour> some(year.hours.begin(),
                                        year.hours.begin() + std::min<std::size_t>(500, year.hours.size()));
    std::printf("\n| vectors | source-receptor-hours per second, one core |\n|---|---|\n");
    for (const std::string& target : KernelTargets()) {
        const KernelTargetScope scope(target);
        Timing t;
        for (const bool stable : {false, true}) {
            const Timing part = KernelYear(some, sources, x, y, stable);
            t.seconds += part.seconds;
            t.evaluations += part.evaluations;
        }
        std::printf("| %s | %.3g |\n", target.c_str(), t.evaluations / t.seconds);
    }
    return 0;
}

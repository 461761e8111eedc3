// The site run's figures: a year of hourly weather for 3 stacks on a
// 101 × 101 grid at 100 m on 2 threads (its wall time and source-receptor-
// hours per second), and the peak memory of a year on 100 000 receptors.
// The weather is synthetic but shaped like a real year: a prevailing
// westerly with every direction some of the time, speeds of 1 to 10 m/s,
// unstable classes by day and stable ones by night in the proportions of an
// inland station, a few calms and missing hours, and mixing heights.
// Prints Markdown tables.
//
// `site_figures --thin N` makes all but every N-th ok hour of the 100 000
// receptor run calm: the memory does not depend on how many hours are ok,
// and the checked chain alone needs hours for the whole year there.

#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "site/siterun.h"

namespace {

using Clock = std::chrono::steady_clock;

std::vector<WeatherHour> SyntheticYear()
{
    std::mt19937 random(1964);
    std::uniform_real_distribution<double> unit(0, 1);
    std::normal_distribution<double> westerly(260, 50);
    std::uniform_real_distribution<double> anywhere(0, 360);
    std::weibull_distribution<double> gusts(2, 4.5);
    std::vector<WeatherHour> hours;
    std::chrono::sys_days day = std::chrono::year{2023} / 1 / 1;
    for (int d = 0; d < 365; ++d, day += std::chrono::days{1}) {
        const std::chrono::year_month_day date{day};
        const double season = std::cos(2 * 3.14159265358979 * (d - 200) / 365);
        for (int h = 1; h <= 24; ++h) {
            WeatherHour hour;
            hour.date = {static_cast<int>(date.year()), static_cast<int>(unsigned(date.month())),
                         static_cast<int>(unsigned(date.day()))};
            hour.hour = h;
            const bool daytime = h >= 8 && h <= 18;
            const double roll = unit(random);
            hour.status = roll < 0.03 ? HourStatus::Calm : roll < 0.04 ? HourStatus::Missing
                                                                       : HourStatus::Ok;
            double direction = unit(random) < 0.6 ? westerly(random) : anywhere(random);
            hour.windDirection = std::fmod(std::fmod(direction, 360) + 360, 360);
            hour.windSpeed = hour.status == HourStatus::Calm
                                 ? 0
                                 : std::clamp(gusts(random), 1.0, 10.0);
            hour.airTemperature = 12 + 10 * season + (daytime ? 4 : -3);
            const double c = unit(random);
            char cls = 'D';
            if (daytime) {
                // Strong sun and light wind: unstable; else neutral.
                cls = hour.windSpeed < 3 ? (c < 0.25 ? 'A' : c < 0.7 ? 'B' : 'C')
                                         : (c < 0.15 ? 'B' : c < 0.45 ? 'C' : 'D');
                hour.mixingHeight = 600 + 900 * unit(random);
            } else {
                cls = hour.windSpeed < 3 ? (c < 0.55 ? 'F' : 'E') : (c < 0.35 ? 'E' : 'D');
                hour.mixingHeight = 150 + 350 * unit(random);
            }
            hour.cls = std::string(1, cls);
            hours.push_back(hour);
        }
    }
    return hours;
}

Site Plant(double half, double step)
{
    Site site;
    site.urban = 0;
    site.sources = {
        {"boiler", 0, 0, 120, 60, 2.5, 15, 160},
        {"kiln", 150, -90, 40, 35, 1.2, 9, 220},
        {"dryer", -120, 80, 15, 25, 0.8, 12, 90},
    };
    site.grid = GridLayout{-half, half, step, -half, half, step};
    return site;
}

std::size_t OkHours(const std::vector<WeatherHour>& weather)
{
    std::size_t ok = 0;
    for (const WeatherHour& hour : weather)
        ok += hour.status == HourStatus::Ok ? 1 : 0;
    return ok;
}

// Seconds of processor time the process has used, on all its threads: on a
// shared machine the wall time also counts the others' work.
double CpuSeconds()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    auto seconds = [](const timeval& t) {
        return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_usec) * 1e-6;
    };
    return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

double MaxRssMiB()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_maxrss) / 1024; // ru_maxrss is in KiB
}

} // namespace

int main(int argc, char** argv)
{
    std::size_t thin = 1;
    if (argc == 3 && std::strcmp(argv[1], "--thin") == 0)
        thin = std::strtoul(argv[2], nullptr, 10);
    const std::vector<WeatherHour> year = SyntheticYear();
    const WeatherSummary summary = Summarize(year);
    std::printf("Synthetic year: %zu hours, %zu calm, %zu missing; classes A-F:", summary.hours,
                summary.calm, summary.missing);
    for (const std::size_t n : summary.classHours)
        std::printf(" %zu", n);
    std::printf("\n\n");

    SiteRunOptions options; // 1-, 3-, 8-, 24-hour and period; ranks 1 and 2
    options.percentiles = {{99.8, "99.8"}};
    options.limits = {{1, 350}, {24, 125}};
    options.threads = 2;

    const Site plant = Plant(5000, 100);
    const std::size_t receptors = SiteReceptors(plant).size();
    const auto start = Clock::now();
    const double cpuStart = CpuSeconds();
    const SiteResults results = RunSite(plant, year, options, {0, receptors});
    const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
    const double cpu = CpuSeconds() - cpuStart;
    const double work = static_cast<double>(OkHours(year)) * 3 * static_cast<double>(receptors);
    std::printf("| 3 stacks, %zu receptors, a year, 2 threads | |\n|---|---|\n", receptors);
    std::printf("| wall time | %.2f s |\n", seconds);
    std::printf("| source-receptor-hours | %.3g |\n", work);
    std::printf("| per second | %.3g |\n", work / seconds);
    std::printf("| processor time, both threads | %.2f s |\n", cpu);
    std::printf("| per second of 2 cores' time (work / (processor time / 2)) | %.3g |\n",
                work / (cpu / 2));
    std::printf("| greatest 1-hour value | %.1f µg/m³ |\n",
                results.top.at(0).at(0).concentration);
    std::printf("| faults | %zu |\n\n", results.faults);

    std::vector<WeatherHour> thinned = year;
    std::size_t ok = 0;
    for (WeatherHour& hour : thinned) {
        if (hour.status == HourStatus::Ok && ok++ % thin != 0)
            hour.status = HourStatus::Calm;
    }
    // 317 × 317 = 100 489 receptors at 50 m.
    const Site large = Plant(7900, 50);
    const std::size_t many = SiteReceptors(large).size();
    const auto largeStart = Clock::now();
    const double largeCpuStart = CpuSeconds();
    RunSite(large, thinned, options, {0, many});
    const double largeSeconds = std::chrono::duration<double>(Clock::now() - largeStart).count();
    const double largeCpu = CpuSeconds() - largeCpuStart;
    std::printf("| %zu receptors, a year (every %zu. ok hour) | |\n|---|---|\n", many, thin);
    std::printf("| wall time | %.1f s |\n", largeSeconds);
    std::printf("| processor time, both threads | %.1f s |\n", largeCpu);
    std::printf("| peak memory (max RSS of the process) | %.0f MiB |\n", MaxRssMiB());
    return 0;
}

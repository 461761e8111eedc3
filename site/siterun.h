#ifndef VELTRANE_SITE_SITERUN_H
#define VELTRANE_SITE_SITERUN_H

// A site run: every hour of the weather at every receptor from every
// source, turned into the statistics of averaging periods that a permit asks
// for. Hours stream through: memory grows with receptors times statistics,
// and with hours only for percentiles, which keep the top of each
// receptor's blocks (SiteRunMemory).

#include <cstddef>
#include <functional>
#include <map>
#include <optional>
#include <span>
#include <stop_token>
#include <string>
#include <vector>

#include "site/site.h"
#include "weather/weatherhour.h"

// The whole period of the weather, for SiteRunOptions::periods.
inline constexpr int kWholePeriod = 0;

// "1-hour", "3-hour", "24-hour", ... for hours dividing 24; "period" for
// kWholePeriod.
std::string PeriodName(int hours);

struct Percentile {
    double value;     // 90 <= value < 100
    std::string text; // as typed, for names: "99.8"
};

struct SiteRunOptions {
    // Hours of each averaging period: a divisor of 24 (clock blocks of each
    // day: 1-3, 4-6, ...) or kWholePeriod. Default: 1, 3, 8, 24 hours and the
    // whole period.
    std::vector<int> periods = {1, 3, 8, 24, kWholePeriod};
    std::vector<int> ranks = {1, 2};       // 1 is the highest
    std::vector<Percentile> percentiles;   // nearest-rank, of each period's block values
    std::map<int, double> limits;          // period hours -> µg/m³
    unsigned threads = 0;                  // 0: one per core
};

// The hour that ends a block: a block ending at midnight ends at hour 24 of
// its day.
struct BlockEnd {
    CivilDate date;
    int hour = 0;
};

struct RankedValue {
    double concentration = 0; // µg/m³
    BlockEnd end;
};

struct PeriodStatistics {
    // One per SiteRunOptions::ranks; none where the weather has fewer blocks
    // than the rank. Empty for the whole period.
    std::vector<std::optional<RankedValue>> ranks;
    std::vector<double> percentiles;        // one per SiteRunOptions::percentiles (0: no blocks)
    std::optional<std::size_t> exceedances; // blocks at or above the period's limit
    double mean = 0;                        // the whole period only
};

struct ReceptorStatistics {
    std::vector<PeriodStatistics> periods; // in the order of SiteRunOptions::periods
    std::size_t faults = 0;                // receptor-hours where a source faulted
};

// One column of the results: a statistic of a period.
struct Statistic {
    enum class Kind { Rank, Percentile, Exceedances, Mean };
    std::string name;       // "24-hour-rank1", "1-hour-p99.8", "1-hour-exceedances", "period-mean"
    std::size_t period = 0; // index into SiteRunOptions::periods
    Kind kind = Kind::Rank;
    std::size_t index = 0;  // into ranks or percentiles
};

// The statistics of a run in the order of the results' columns: for each
// period, its ranks, percentiles and exceedances (the whole period: its mean
// and exceedances).
std::vector<Statistic> SiteStatistics(const SiteRunOptions& options);

// The statistic's value at a receptor; none for a rank the weather has no
// block for.
std::optional<double> StatisticValue(const ReceptorStatistics& receptor, const Statistic& statistic);

struct TopValue {
    std::size_t receptor = 0; // index into SiteResults::receptors
    BlockEnd end;
    double concentration = 0;
};

struct SiteResults {
    WeatherSummary weather;
    ReceptorSlice slice;                         // of SiteReceptors(site)
    std::vector<SiteReceptor> receptors;             // the slice's receptors
    std::vector<ReceptorStatistics> statistics;  // one per receptor
    // Per period: the 10 greatest block values over the receptors, greatest
    // first, of equal values the earlier block, then the earlier receptor
    // (the whole period: the greatest means, each ending at the weather's
    // last hour).
    std::vector<std::vector<TopValue>> top;
    // Per period: each source's share, in µg/m³, of the period's greatest
    // value (top's first), in the order of the site's sources.
    std::vector<std::vector<double>> contributions;
    std::size_t faults = 0; // receptor-hours where a source faulted, over the slice
    bool cancelled = false;
};

// The first receptor of the greatest value of statistic over the receptors
// of the results; none when no receptor has one (a rank beyond the
// weather's blocks).
std::optional<std::size_t> GreatestReceptor(const SiteResults& results, const Statistic& statistic);

// The bytes that RunSite takes for receptors over weather with options,
// known before it starts: per receptor, the receptor itself, the ranks,
// percentile heaps, block sums and counts of each period, and the results'
// statistics. The heaps hold most of it: a percentile P keeps the top
// (100 - P) % of its period's blocks at every receptor.
// Examples, a year of hours (8 760), the default periods and ranks: about
// 1.1 kB a receptor; with the percentile 99.8, 1.4 kB; with 90, 11.7 kB
// (10.9 GiB for a million receptors).
std::size_t SiteRunMemory(std::size_t receptors, const std::vector<WeatherHour>& weather,
                          const SiteRunOptions& options);

// Called now and then with the hours done, from whichever thread did them.
using SiteProgress = std::function<void(std::size_t done, std::size_t total)>;

// Called once for every hour in order, with the hour's value at each
// receptor of the slice (0 for calm and missing hours), from one thread at a
// time.
using HourlyValues = std::function<void(const WeatherHour& hour, std::span<const double> values)>;

// Runs the site over every hour of weather (SiteHours' hours: in order, none
// skipped) for the receptors of slice. A stop request ends the run early
// with cancelled set, the weather, slice and receptors filled in and no
// statistics, top or contributions. Nothing here checks the site: the caller
// has. With `hourly` the threads meet after every hour, so that its values
// go out whole; without it they do not wait for each other.
// Every receptor's statistics depend on it and the weather alone: parts of
// the receptors, run apart and concatenated, give the whole run's values to
// the bit, whatever the threads.
// Memory: SiteRunMemory.
// Failure: an exception from the kernel or from hourly ends every thread and
// is thrown again here, and so does std::system_error for a thread that the
// system will not start.
SiteResults RunSite(const Site& site, const std::vector<WeatherHour>& weather,
                    const SiteRunOptions& options, ReceptorSlice slice,
                    const SiteProgress& progress = {}, const HourlyValues& hourly = {},
                    std::stop_token stop = {});

#endif

#ifndef VELTRANE_SITE_SITEACCUMULATOR_H
#define VELTRANE_SITE_SITEACCUMULATOR_H

// The statistics of a range of receptors, gathered hour by hour: each
// period's running block sums, the ranks, percentile heaps and exceedance
// counts of its blocks, the whole period's sums, and the greatest block
// values of the range for the site's summary. Memory grows with receptors
// times statistics, the percentile heaps' with the blocks too; the hours
// pass through.

#include <cstddef>
#include <memory>
#include <span>
#include <vector>

#include "site/blockcalendar.h"
#include "site/percentileheaps.h"
#include "site/rankedvalues.h"
#include "site/siterun.h"

// A block value that may be among the site's greatest.
struct TopCandidate {
    double value = 0;
    std::size_t block = 0;    // of its period (0 for the whole period)
    std::size_t receptor = 0; // index into the run's slice
};

// The site summary's order: greater values first, then the earlier block,
// then the earlier receptor.
bool RanksBefore(const TopCandidate& a, const TopCandidate& b);

// The number of greatest values the site's summary lists per period.
inline constexpr std::size_t kTopValues = 10;

class SiteAccumulator {
public:
    // The receptors [first, first + count) of the run's slice.
    SiteAccumulator(const SiteRunOptions& options, const BlockCalendar& calendar,
                    std::size_t first, std::size_t count);

    // The bytes that an accumulator of count receptors holds, known before
    // it is made.
    static std::size_t Memory(const SiteRunOptions& options, const BlockCalendar& calendar,
                              std::size_t count);

    // Adds calendar hour h's value at each receptor of the range (0 for a
    // calm or missing hour or one outside the weather). Hours come in order,
    // every hour of the calendar once; a block's value is taken when its last
    // hour comes.
    // Example: 3-hour blocks, a calendar whose hours 3 and 4 are calm: the
    //   values 6, 9, 0 of hours 0 to 2 make a block of 15 / 3 = 5 when hour 2
    //   comes; 0, 0, 12 of hours 3 to 5 a block of 12 / 3 = 4 (one ok hour,
    //   divided by ceil(0.75 × 3)).
    void AddHour(std::size_t h, std::span<const double> values);

    // After the calendar's last hour: the statistics of the range's
    // receptors, into out (count of them; faults left as they are).
    void Finish(std::span<ReceptorStatistics> out);

    // Per period, the kTopValues greatest of the range in RanksBefore's
    // order; the whole period's are there after Finish.
    const std::vector<std::vector<TopCandidate>>& Top() const { return top_; }

private:
    struct Period {
        int hours = 0;
        std::vector<double> sums; // the open block's, per receptor (none for 1 hour)
        RankedValues ranked;
        std::unique_ptr<PercentileHeaps> percentiles; // when any is asked for
        // Per receptor, the value at or below which a block changes neither
        // its ranks nor its percentiles: most blocks are turned away by one
        // comparison, without touching the receptor's heaps.
        std::vector<double> floors;
        std::optional<double> limit;
        std::vector<std::size_t> exceedances;
    };

    // values: the block's sums (the hour's values for 1-hour blocks); empty
    // when they are all 0.
    void CloseBlock(std::size_t p, std::size_t block, std::span<const double> values);
    static double Floor(const Period& period, std::size_t r);
    void Offer(std::size_t p, const TopCandidate& candidate);

    const SiteRunOptions& options_;
    const BlockCalendar& calendar_;
    std::size_t first_;
    std::size_t count_;
    std::vector<Period> periods_;
    std::vector<std::vector<TopCandidate>> top_;
};

#endif

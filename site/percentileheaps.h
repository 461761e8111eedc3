#ifndef VELTRANE_SITE_PERCENTILEHEAPS_H
#define VELTRANE_SITE_PERCENTILEHEAPS_H

// High nearest-rank percentiles of the block values of many receptors,
// computed as the blocks stream by: the count of blocks is known before the
// run, so a percentile P only needs the values at or above ascending rank
// ceil(P/100 × blocks), and each receptor keeps that many of its highest
// values in a heap (for P >= 90 about a tenth of its blocks).

#include <cstddef>
#include <vector>

// The nearest-rank percentile's ascending rank (1-based) among blocks
// values: ceil(percentile × blocks / 100), at least 1.
// Examples: NearestRank(90, 10) is 9; NearestRank(99.8, 8760) is 8743;
//   NearestRank(90, 1) is 1.
std::size_t NearestRank(double percentile, std::size_t blocks);

class PercentileHeaps {
public:
    // blocks: how many values each receptor will be offered; smallest: the
    // smallest percentile that will be asked for.
    PercentileHeaps(std::size_t receptors, std::size_t blocks, double smallest);

    // The values each receptor keeps: those at or above the smallest
    // percentile's rank (0 when there are no blocks).
    // Example: Kept(8760, 90) is 877; Kept(8760, 99.8) is 18.
    static std::size_t Kept(std::size_t blocks, double smallest);

    void Add(std::size_t receptor, double value);

    // The value at or below which Add changes nothing for the receptor: the
    // least kept once the heap is full, else -infinity (+infinity when there
    // are no blocks).
    double Floor(std::size_t receptor) const;

    // Orders what each receptor kept; call once, after the last Add.
    void Finish();

    // The percentile (>= smallest) of the receptor's values, after Finish.
    // 0 when there were no blocks.
    // Example: values 1 to 10 offered, percentile 90: 9.
    double Percentile(std::size_t receptor, double percentile) const;

private:
    std::size_t blocks_;
    std::size_t keep_;
    std::vector<double> heaps_;      // keep_ per receptor: a min-heap, highest first after Finish
    std::vector<std::size_t> count_; // values held per receptor
};

#endif

#include "site/percentileheaps.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>

std::size_t NearestRank(double percentile, std::size_t blocks)
{
    // percentile × blocks first: exact for the few digits a percentile is
    // typed with, so that 90 % of 10 blocks is rank 9 and not 10.
    const double rank = std::ceil(percentile * static_cast<double>(blocks) / 100);
    return std::max<std::size_t>(1, static_cast<std::size_t>(rank));
}

std::size_t PercentileHeaps::Kept(std::size_t blocks, double smallest)
{
    return blocks == 0 ? 0 : blocks - NearestRank(smallest, blocks) + 1;
}

PercentileHeaps::PercentileHeaps(std::size_t receptors, std::size_t blocks, double smallest)
    : blocks_(blocks), keep_(Kept(blocks, smallest)), heaps_(receptors * keep_), count_(receptors, 0)
{
}

void PercentileHeaps::Add(std::size_t receptor, double value)
{
    if (keep_ == 0)
        return;
    double* heap = heaps_.data() + receptor * keep_;
    std::size_t& count = count_[receptor];
    if (count < keep_) {
        heap[count++] = value;
        std::push_heap(heap, heap + count, std::greater<>());
    } else if (value > heap[0]) {
        std::pop_heap(heap, heap + keep_, std::greater<>());
        heap[keep_ - 1] = value;
        std::push_heap(heap, heap + keep_, std::greater<>());
    }
}

double PercentileHeaps::Floor(std::size_t receptor) const
{
    if (keep_ == 0)
        return std::numeric_limits<double>::infinity();
    if (count_[receptor] < keep_)
        return -std::numeric_limits<double>::infinity();
    return heaps_[receptor * keep_];
}

void PercentileHeaps::Finish()
{
    for (std::size_t receptor = 0; receptor < count_.size(); ++receptor) {
        double* heap = heaps_.data() + receptor * keep_;
        std::sort(heap, heap + count_[receptor], std::greater<>());
    }
}

double PercentileHeaps::Percentile(std::size_t receptor, double percentile) const
{
    if (blocks_ == 0)
        return 0;
    // Ascending rank r among blocks_ values is descending rank blocks_ - r + 1.
    const std::size_t descending = blocks_ - NearestRank(percentile, blocks_) + 1;
    if (descending > count_[receptor])
        return 0;
    return heaps_[receptor * keep_ + descending - 1];
}

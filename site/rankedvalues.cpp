#include "site/rankedvalues.h"

#include <limits>

RankedValues::RankedValues(std::size_t receptors, std::size_t keep)
    : keep_(keep), entries_(receptors * keep), count_(receptors, 0)
{
}

void RankedValues::Add(std::size_t receptor, double value, std::size_t block)
{
    if (keep_ == 0)
        return;
    Entry* kept = entries_.data() + receptor * keep_;
    std::size_t& count = count_[receptor];
    // Most blocks fall below the lowest value kept: one comparison each.
    if (count == keep_ && !(value > kept[keep_ - 1].value))
        return;
    std::size_t at = count < keep_ ? count++ : keep_ - 1;
    while (at > 0 && value > kept[at - 1].value) {
        kept[at] = kept[at - 1];
        --at;
    }
    kept[at] = {value, block};
}

std::optional<RankedValues::Entry> RankedValues::Rank(std::size_t receptor,
                                                      std::size_t rank) const
{
    if (rank > count_[receptor])
        return std::nullopt;
    return entries_[receptor * keep_ + rank - 1];
}

double RankedValues::Floor(std::size_t receptor) const
{
    if (keep_ == 0)
        return std::numeric_limits<double>::infinity();
    if (count_[receptor] < keep_)
        return -std::numeric_limits<double>::infinity();
    return entries_[receptor * keep_ + keep_ - 1].value;
}

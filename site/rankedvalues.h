#ifndef VELTRANE_SITE_RANKEDVALUES_H
#define VELTRANE_SITE_RANKEDVALUES_H

// The highest block values of each of many receptors, each with its block,
// kept as the blocks come: memory grows with receptors times the ranks kept,
// not with blocks.

#include <cstddef>
#include <optional>
#include <vector>

class RankedValues {
public:
    struct Entry {
        double value = 0;
        std::size_t block = 0;
    };

    // keep: how many of the highest values each receptor keeps (the greatest
    // rank asked for).
    RankedValues(std::size_t receptors, std::size_t keep);

    // Offers block's value at the receptor. Blocks come in increasing order,
    // so a value equal to one kept ranks after it: of equal values the
    // earlier block is the higher rank.
    // Example: with keep 2, offering 5 (block 0), 7 (block 1), 5 (block 2)
    //   keeps rank 1 = 7 of block 1, rank 2 = 5 of block 0.
    void Add(std::size_t receptor, double value, std::size_t block);

    // The value at or below which Add changes nothing for the receptor: the
    // lowest kept once keep values are, else -infinity (+infinity when
    // nothing is kept).
    double Floor(std::size_t receptor) const;

    // Rank 1 is the highest; none when fewer blocks than rank were offered,
    // and so for every rank above keep. Requires 1 <= rank.
    std::optional<Entry> Rank(std::size_t receptor, std::size_t rank) const;

private:
    std::size_t keep_;
    std::vector<Entry> entries_;     // keep_ per receptor, highest first
    std::vector<std::size_t> count_; // entries held per receptor
};

#endif

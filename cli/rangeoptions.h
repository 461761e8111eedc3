#ifndef VELTRANE_CLI_RANGEOPTIONS_H
#define VELTRANE_CLI_RANGEOPTIONS_H

// --from and --to: the range of distances along the plume axis that a
// maximum is sought over, 100 to 50000 m unless given.

#include <CLI/CLI.hpp>

#include "cli/numberoption.h"

class RangeOptions {
public:
    static constexpr double kDefaultFrom = 100;
    static constexpr double kDefaultTo = 50000;

    explicit RangeOptions(CLI::App& command);

    bool given() const { return from_.given() || to_.given(); }

    struct Range {
        double from;
        double to;
    };
    // The range, with the defaults where nothing was given (from and to in
    // place of the defaults when the caller has better ones). Throws
    // InputError when from is below 0 or above to, or when no whole metre
    // lies between them: each distance searched is a whole metre.
    Range Get(double from = kDefaultFrom, double to = kDefaultTo) const;

private:
    NumberOption from_;
    NumberOption to_;
};

#endif

#ifndef VELTRANE_SCREENING_AXISBOUNDS_H
#define VELTRANE_SCREENING_AXISBOUNDS_H

// The screening library's own: the bounds of the concentration over
// stretches of the plume axis by which the maximum and the exceedances skip
// most distances. Not for use outside screening/.

#include <optional>
#include <utility>
#include <vector>

#include "screening/maximum.h"
#include "screening/scenario.h"

namespace axissearch {

// Whole metres are held as doubles: every one up to 2^53 is exact.
using Metre = double;

// Stretches this short are evaluated metre by metre: bounding them would cost
// about as much.
constexpr Metre kShortStretch = 2;

// Lower and upper bound of a concentration over a stretch of distances.
struct Bounds {
    long double lower;
    long double upper;
};

// The whole metres of a range, lo..hi.
struct Lattice {
    Metre lo;
    Metre hi;
};

// ceil(from)..floor(to); throws NoValueError when that holds no metre.
Lattice WholeMetres(double from, double to);

// Searches along the plume axis of one scenario at a crosswind offset y and a
// height z. The concentration is bounded over a stretch of whole metres where
// each factor of the model follows one monotonic law (the height of the
// plume never falls, both dispersion coefficients grow): each Gaussian term
// is at most its value at the offset nearest the receptor with the widest
// σz, and so on. A stretch whose bounds certify its factors is also free of
// faults, so skipping it skips no fault.
class AxisBounds {
public:
    AxisBounds(const Scenario& scenario, double y, double z);

    // The fault of every distance, when the parts of the chain that do not
    // depend on the distance fault.
    std::optional<FloatingPointFault> FaultEverywhere() const { return everywhere_; }

    // Splits lo..hi (whole metres, 1 <= lo <= hi) where a factor changes its
    // law: at the bands of σz and where stable air stops the rise. Each piece
    // is a pair of its first and last metre.
    std::vector<std::pair<Metre, Metre>> Pieces(Metre lo, Metre hi) const;

    Outcome Evaluate(Metre x)
    {
        ++work_.evaluations;
        return ConcentrationAt(s_, x, y_, z_);
    }

    // Bounds of the concentration over a..b (a < b, both in one piece), or
    // none when the factors cannot be certified there (the model may fault or
    // a factor may not be monotonic): then the caller evaluates.
    std::optional<Bounds> Bound(Metre a, Metre b);

    // An upper bound of the concentration over a..b from its exact value at a
    // distance `at` beside or within the stretch and the range of the slope
    // of its logarithm over both: ln C(x) <= ln C(at) + slope × (x - at).
    // Near a maximum the slope is close to 0, so this bound is far tighter
    // than Bound's, whose slack grows with the length of the stretch alone.
    // None where the slope cannot be bounded.
    std::optional<long double> SlopeBound(Metre a, Metre b, Metre at, long double value);

    const SearchWork& work() const { return work_; }

private:
    // The distance-only values of the chain at one distance.
    struct Column {
        double h;
        double sigmaY;
        double sigmaZ;
    };

    std::optional<Column> ColumnAt(Metre x) const;

    const Scenario& s_;
    double y_;
    double z_;
    double uS_ = 1;
    RiseDistances rise_;
    std::optional<FloatingPointFault> everywhere_;
    SearchWork work_;
};

} // namespace axissearch

#endif

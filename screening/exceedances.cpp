#include "screening/exceedances.h"

#include <cmath>

#include "screening/axisbounds.h"

using namespace axissearch;

namespace {

// Adds a..b to stretches, joining it to the last one when they touch.
void AddStretch(std::vector<Stretch>& stretches, Metre a, Metre b)
{
    if (!stretches.empty() && stretches.back().to + 1 == a)
        stretches.back().to = b;
    else
        stretches.push_back({a, b});
}

} // namespace

std::vector<Stretch> Exceedances(const Scenario& scenario, double from, double to, double y,
                                 double z, double limit, SearchWork* work)
{
    Lattice lattice = WholeMetres(from, to);
    std::vector<Stretch> stretches;
    AxisBounds axis(scenario, y, z);
    if (axis.FaultEverywhere())
        return stretches;

    auto evaluate = [&](Metre x) {
        const Outcome outcome = axis.Evaluate(x);
        if (outcome.ok() && outcome.concentration >= limit)
            AddStretch(stretches, x, x);
    };
    // Left to right, so that the stretches come out in order.
    auto visit = [&](auto& self, Metre a, Metre b) -> void {
        if (b - a + 1 <= kShortStretch) {
            for (Metre x = a; x <= b; ++x)
                evaluate(x);
            return;
        }
        if (const std::optional<Bounds> bounds = axis.Bound(a, b)) {
            if (bounds->upper < limit)
                return;
            if (bounds->lower >= limit) {
                AddStretch(stretches, a, b);
                return;
            }
        }
        const Metre m = std::floor((a + b) / 2);
        self(self, a, m);
        self(self, m + 1, b);
    };
    if (lattice.lo == 0) {
        evaluate(0);
        lattice.lo = 1;
    }
    if (lattice.lo <= lattice.hi) {
        for (const auto& [a, b] : axis.Pieces(lattice.lo, lattice.hi))
            visit(visit, a, b);
    }
    if (work) {
        work->evaluations += axis.work().evaluations;
        work->bounds += axis.work().bounds;
    }
    return stretches;
}

std::vector<Stretch> ScanExceedances(const Scenario& scenario, double from, double to,
                                     double y, double z, double limit)
{
    const Lattice lattice = WholeMetres(from, to);
    std::vector<Stretch> stretches;
    for (Metre x = lattice.lo; x <= lattice.hi; ++x) {
        const Outcome outcome = ConcentrationAt(scenario, x, y, z);
        if (outcome.ok() && outcome.concentration >= limit)
            AddStretch(stretches, x, x);
    }
    return stretches;
}

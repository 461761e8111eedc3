#include "screening/maximum.h"

#include <cmath>
#include <optional>
#include <queue>

#include "screening/axisbounds.h"
#include "screening/profile.h"
#include "text/text.h"

using namespace axissearch;

namespace {

NoValueError FaultsEverywhere(FloatingPointFault fault)
{
    return NoValueError(
        Tr("screening", "модель даёт ошибку на всех расстояниях: %1").Arg(FaultMessage(fault)));
}

// The best value found so far: the greatest, the nearest to the stack among
// equals.
class Best {
public:
    void Offer(Metre x, long double c)
    {
        if (!found_ || c > value_ || (c == value_ && x < x_)) {
            found_ = true;
            value_ = c;
            x_ = x;
        }
    }

    // Whether a stretch starting at `first` whose values are at most `upper`
    // can hold nothing better.
    bool Beats(long double upper, Metre first) const
    {
        return found_ && (upper < value_ || (upper <= value_ && first > x_));
    }

    bool found() const { return found_; }
    Metre x() const { return x_; }
    long double value() const { return value_; }

private:
    bool found_ = false;
    long double value_ = 0;
    Metre x_ = 0;
};

} // namespace

Maximum FindMaximum(const Scenario& scenario, double from, double to, double y, double z)
{
    Lattice lattice = WholeMetres(from, to);
    AxisBounds axis(scenario, y, z);
    if (const auto fault = axis.FaultEverywhere())
        throw FaultsEverywhere(*fault);

    Best best;
    std::size_t faulted = 0;
    auto evaluate = [&](Metre x) -> std::optional<long double> {
        const Outcome outcome = axis.Evaluate(x);
        if (!outcome.ok()) {
            ++faulted;
            return std::nullopt;
        }
        best.Offer(x, outcome.concentration);
        return outcome.concentration;
    };
    if (lattice.lo == 0) {
        evaluate(0);
        lattice.lo = 1;
    }

    // A stretch still to search, with the greatest value it may hold, and a
    // distance evaluated beside it.
    struct Pending {
        Metre a;
        Metre b;
        long double upper;
        bool operator<(const Pending& other) const { return upper < other.upper; }
    };
    std::priority_queue<Pending> pending;

    // Either evaluates a..b or queues it with its bound; a stretch that
    // cannot be bounded is split until it can, or is short enough. `at`, when
    // it has a value, is an evaluated distance next to the stretch.
    auto visit = [&](auto& self, Metre a, Metre b, Metre at, std::optional<long double> atValue) -> void {
        if (b - a + 1 <= kShortStretch) {
            for (Metre x = a; x <= b; ++x)
                evaluate(x);
            return;
        }
        std::optional<long double> upper;
        if (const std::optional<Bounds> bounds = axis.Bound(a, b))
            upper = bounds->upper;
        if (upper && best.Beats(*upper, a))
            return;
        if (atValue) {
            if (const auto sloped = axis.SlopeBound(a, b, at, *atValue))
                upper = upper ? std::min(*upper, *sloped) : *sloped;
        }
        if (!upper) {
            const Metre m = std::floor((a + b) / 2);
            self(self, a, m, 0, std::nullopt);
            self(self, m + 1, b, 0, std::nullopt);
            return;
        }
        if (!best.Beats(*upper, a))
            pending.push({a, b, *upper});
    };

    if (lattice.lo <= lattice.hi) {
        const auto pieces = axis.Pieces(lattice.lo, lattice.hi);
        // A good first value lets most stretches go at once: the ends of the
        // pieces and the usual screening distances.
        std::vector<std::optional<long double>> starts;
        for (const auto& [a, b] : pieces) {
            starts.push_back(evaluate(a));
            if (b != a)
                evaluate(b);
        }
        for (const double x : DefaultDistances(lattice.lo, lattice.hi)) {
            const Metre metre = std::round(x);
            if (metre > lattice.lo && metre < lattice.hi)
                evaluate(metre);
        }
        for (std::size_t i = 0; i < pieces.size(); ++i) {
            const auto& [a, b] = pieces[i];
            if (b - a > 1)
                visit(visit, a + 1, b - 1, a, starts[i]);
        }
    }
    while (!pending.empty()) {
        const Pending top = pending.top();
        pending.pop();
        if (best.Beats(top.upper, top.a))
            continue;
        const Metre m = std::floor((top.a + top.b) / 2);
        const std::optional<long double> value = evaluate(m);
        if (m > top.a)
            visit(visit, top.a, m - 1, m, value);
        if (m < top.b)
            visit(visit, m + 1, top.b, m, value);
    }

    if (!best.found())
        throw NoValueError(Tr("screening", "модель даёт ошибку на всех расстояниях"));
    return {best.x(), best.value(), faulted, axis.work()};
}

Maximum ScanMaximum(const Scenario& scenario, double from, double to, double y, double z)
{
    const Lattice lattice = WholeMetres(from, to);
    Best best;
    Maximum result;
    std::optional<FloatingPointFault> lastFault;
    for (Metre x = lattice.lo; x <= lattice.hi; ++x) {
        ++result.work.evaluations;
        const Outcome outcome = ConcentrationAt(scenario, x, y, z);
        if (outcome.ok()) {
            best.Offer(x, outcome.concentration);
        } else {
            ++result.faulted;
            lastFault = outcome.fault;
        }
    }
    if (!best.found())
        throw FaultsEverywhere(*lastFault);
    result.x = best.x();
    result.concentration = best.value();
    return result;
}

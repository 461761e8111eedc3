#include "screening.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <cmath>
#include <limits>
#include <mutex>
#include <queue>
#include <thread>

PlumeInputs ToPlumeInputs(const Scenario& scenario, double x, double y, double z)
{
    return {.q = scenario.emission,
            .cls = scenario.cls,
            .x = x,
            .y = y,
            .z = z,
            .hStack = scenario.stackHeight,
            .dStack = scenario.stackDiameter,
            .vGas = scenario.exitVelocity,
            .tGas = scenario.gasTemperature,
            .uRef = scenario.windSpeed,
            .zRef = scenario.windHeight,
            .urban = scenario.urban,
            .tAmb = scenario.airTemperature};
}

std::string FaultMessage(FloatingPointFault fault)
{
    return FloatingPointError(fault).what();
}

Outcome ConcentrationAt(const Scenario& scenario, double x, double y, double z)
{
    try {
        return {PlumeConcentration(ToPlumeInputs(scenario, x, y, z)), std::nullopt};
    } catch (const FloatingPointError& error) {
        return {0, error.fault()};
    }
}

std::vector<double> DefaultDistances(double from, double to)
{
    std::vector<double> distances{from};
    auto add = [&](double x) {
        if (x > from && x < to)
            distances.push_back(x);
    };
    for (int x = 100; x <= 3000; x += 100)
        add(x);
    for (int x = 3500; x <= 10000; x += 500)
        add(x);
    for (const double x : {15000, 20000, 25000, 30000, 40000, 50000})
        add(x);
    if (to != from)
        distances.push_back(to);
    return distances;
}

std::vector<double> CurveDistances(double from, double to, std::size_t count)
{
    std::vector<double> distances;
    if (count < 2 || from == to) {
        distances.push_back(from);
        if (to != from)
            distances.push_back(to);
        return distances;
    }
    const bool logarithmic = to >= 10 * from;
    const double a = logarithmic ? std::log(from) : from;
    const double b = logarithmic ? std::log(to) : to;
    distances.push_back(from);
    for (std::size_t i = 1; i + 1 < count; ++i) {
        const double t = a + (b - a) * static_cast<double>(i) / static_cast<double>(count - 1);
        distances.push_back(logarithmic ? std::exp(t) : t);
    }
    distances.push_back(to);
    return distances;
}

std::vector<ProfilePoint> Profile(const Scenario& scenario, std::span<const double> distances,
                                  double y, double z)
{
    std::vector<ProfilePoint> points;
    points.reserve(distances.size());
    for (const double x : distances)
        points.push_back({x, ConcentrationAt(scenario, x, y, z)});
    return points;
}

namespace {

// Whole metres are held as doubles: every one up to 2^53 is exact.
using Metre = double;

// Stretches this short are evaluated metre by metre: bounding them would cost
// about as much.
constexpr Metre kShortStretch = 2;

// Relative slack of the bounds for the rounding of the model's arithmetic,
// which the bounds do not retrace step by step: a few units in the last place
// of a long double at every step, far below this.
constexpr long double kSlack = 1e-9L;
// The smallest subnormal double, by which each of the two rounded factors of
// the concentration may be off when it is that small.
constexpr long double kDoubleTiny = std::numeric_limits<double>::denorm_min();

long double Gaussian(long double t, long double sigma)
{
    return std::exp(-(t * t) / (2 * sigma * sigma));
}

// Lower and upper bound of a concentration over a stretch of distances.
struct Bounds {
    long double lower;
    long double upper;
};

// The distance-only values of the chain at one distance.
struct Column {
    double h;
    double sigmaY;
    double sigmaZ;
};

// A closed range of long doubles, for bounding a quantity over a stretch.
struct Range {
    long double lo;
    long double hi;
};

Range operator+(Range a, Range b) { return {a.lo + b.lo, a.hi + b.hi}; }
Range operator-(Range a, Range b) { return {a.lo - b.hi, a.hi - b.lo}; }
Range operator*(Range a, Range b)
{
    const std::array<long double, 4> p = {a.lo * b.lo, a.lo * b.hi, a.hi * b.lo, a.hi * b.hi};
    return {*std::ranges::min_element(p), *std::ranges::max_element(p)};
}
// b lies above 0.
Range operator/(Range a, Range b) { return a * Range{1 / b.hi, 1 / b.lo}; }
Range Square(Range a)
{
    const long double l = a.lo * a.lo;
    const long double h = a.hi * a.hi;
    if (a.lo <= 0 && a.hi >= 0)
        return {0, std::max(l, h)};
    return {std::min(l, h), std::max(l, h)};
}
Range Between(long double a, long double b) { return {std::min(a, b), std::max(a, b)}; }
// Wider by a relative margin, for the rounding the ranges do not retrace.
Range Widen(Range a, long double relative)
{
    const long double m = (std::fabs(a.lo) + std::fabs(a.hi)) * relative;
    return {a.lo - m, a.hi + m};
}

// Searches along the plume axis of one scenario at a crosswind offset y and a
// height z. The concentration is bounded over a stretch of whole metres where
// each factor of the model follows one monotonic law (the height of the
// plume never falls, both dispersion coefficients grow): each Gaussian term
// is at most its value at the offset nearest the receptor with the widest
// σz, and so on. A stretch whose bounds certify its factors is also free of
// faults, so skipping it skips no fault.
class Axis {
public:
    Axis(const Scenario& scenario, double y, double z) : s_(scenario), y_(y), z_(z)
    {
        try {
            uS_ = WindAtReleaseHeight(s_.cls, s_.urban, s_.stackHeight, s_.windHeight,
                                      s_.windSpeed);
            rise_ = RiseDistancesOf(s_.cls, s_.stackDiameter, s_.exitVelocity, s_.stackHeight,
                                    uS_, s_.gasTemperature, s_.airTemperature);
        } catch (const FloatingPointError& error) {
            // The chain computes both first at every distance: all fault alike.
            everywhere_ = error.fault();
        }
    }

    // The fault of every distance, when the parts of the chain that do not
    // depend on the distance fault.
    std::optional<FloatingPointFault> FaultEverywhere() const { return everywhere_; }

    // Splits lo..hi (whole metres, 1 <= lo <= hi) where a factor changes its
    // law: at the bands of σz and where stable air stops the rise. Each piece
    // is a pair of its first and last metre.
    std::vector<std::pair<Metre, Metre>> Pieces(Metre lo, Metre hi) const
    {
        // First metres of new pieces.
        std::vector<Metre> starts;
        for (const double bound : SigmaZBandBounds(s_.cls))
            starts.push_back(std::floor(bound) + 1); // a band holds its upper bound
        if (rise_.jumps)
            starts.push_back(std::ceil(rise_.end)); // the stable law holds from xs on
        std::ranges::sort(starts);
        std::vector<std::pair<Metre, Metre>> pieces;
        Metre first = lo;
        for (const Metre start : starts) {
            if (start > first && start <= hi) {
                pieces.emplace_back(first, start - 1);
                first = start;
            }
        }
        pieces.emplace_back(first, hi);
        return pieces;
    }

    Outcome Evaluate(Metre x)
    {
        ++work_.evaluations;
        return ConcentrationAt(s_, x, y_, z_);
    }

    // Bounds of the concentration over a..b (a < b, both in one piece), or
    // none when the factors cannot be certified there (the model may fault or
    // a factor may not be monotonic): then the caller evaluates.
    std::optional<Bounds> Bound(Metre a, Metre b)
    {
        ++work_.bounds;
        if (!SigmaYIncreasesOver(s_.cls, a, b))
            return std::nullopt;
        const std::optional<Column> ca = ColumnAt(a);
        const std::optional<Column> cb = ColumnAt(b);
        if (!ca || !cb)
            return std::nullopt;
        constexpr long double kWiden = 1e-12L;
        const long double hLow = std::min(ca->h, cb->h);
        const long double hHigh = std::max(ca->h, cb->h);
        const long double syLow = std::min(ca->sigmaY, cb->sigmaY) * (1 - kWiden);
        const long double syHigh = std::max(ca->sigmaY, cb->sigmaY) * (1 + kWiden);
        const long double szLow = std::min(ca->sigmaZ, cb->sigmaZ) * (1 - kWiden);
        const long double szHigh = std::max(ca->sigmaZ, cb->sigmaZ) * (1 + kWiden);
        if (!(syLow > 0 && szLow > 0))
            return std::nullopt;

        const bool lid = s_.cls != "E" && s_.cls != "F";
        const long double lidHeight = 320.0L * s_.windSpeed;
        const long double reach = std::fabs(z_) + 20 * std::fabs(lidHeight) +
                                  std::max(std::fabs(hLow), std::fabs(hHigh));
        if (!(reach < 1e300L))
            return std::nullopt;
        // The chain rounds every offset to double: widen by more than that.
        const long double offsetSlack = reach * 1e-14L;
        long double vLow = 0;
        long double vHigh = 0;
        // One Gaussian term whose offset is c + sign × H for H in [hLow, hHigh].
        auto term = [&](long double c, int sign) {
            long double t1 = c + sign * hLow;
            long double t2 = c + sign * hHigh;
            if (t1 > t2)
                std::swap(t1, t2);
            t1 -= offsetSlack;
            t2 += offsetSlack;
            const long double nearest = t1 <= 0 && t2 >= 0 ? 0 : std::min(std::fabs(t1), std::fabs(t2));
            const long double farthest = std::max(std::fabs(t1), std::fabs(t2));
            vHigh += Gaussian(nearest, szHigh);
            vLow += Gaussian(farthest, szLow);
        };
        term(z_, -1); // the plume
        term(z_, +1); // its ground reflection
        if (lid) {
            for (int order = 1; order <= 10; ++order) {
                const long double p = 2 * order * lidHeight;
                term(z_ - p, +1);
                term(z_ + p, -1);
                term(z_ - p, -1);
                term(z_ + p, +1);
            }
        }

        const long double source = s_.emission * 1000000.0L / (6.283185307179586477L * uS_);
        const long double f1High = source * vHigh / (syLow * szLow);
        const long double f1Low = source * vLow / (syHigh * szHigh);
        // A factor that could overflow, or an emission that is not above 0,
        // leaves the stretch to evaluation.
        if (!(source > 0 && f1High < 1e300L))
            return std::nullopt;
        const long double f2High = Gaussian(y_, syHigh);
        const long double f2Low = Gaussian(y_, syLow);
        // A factor that rounds to 0 as a double makes every concentration 0.
        const bool zero = f1High * (1 + kSlack) < kDoubleTiny / 2 ||
                          f2High * (1 + kSlack) < kDoubleTiny / 2;
        const long double upper =
            zero ? 0
                 : (f1High * (1 + kSlack) + kDoubleTiny) * (f2High * (1 + kSlack) + kDoubleTiny);
        const long double lower = std::max(0.0L, f1Low * (1 - kSlack) - kDoubleTiny) *
                                  std::max(0.0L, f2Low * (1 - kSlack) - kDoubleTiny);
        return Bounds{lower, upper};
    }

    // An upper bound of the concentration over a..b from its exact value at a
    // distance `at` beside or within the stretch and the range of the slope
    // of its logarithm over both: ln C(x) <= ln C(at) + slope × (x - at).
    // Near a maximum the slope is close to 0, so this bound is far tighter
    // than Bound's, whose slack grows with the length of the stretch alone.
    // None where the slope cannot be bounded.
    std::optional<long double> SlopeBound(Metre a, Metre b, Metre at, long double value)
    {
        ++work_.bounds;
        const Metre lo = std::min(a, at);
        const Metre hi = std::max(b, at);
        // Tiny values are off by the rounding of subnormal doubles.
        if (!(value > 1e-280L) || !SigmaYIncreasesOver(s_.cls, lo, hi))
            return std::nullopt;
        const std::optional<Column> cl = ColumnAt(lo);
        const std::optional<Column> ch = ColumnAt(hi);
        if (!cl || !ch)
            return std::nullopt;
        constexpr long double kWiden = 1e-12L;
        const Range x{lo, hi};
        const Range h = Widen(Between(cl->h, ch->h), kWiden);
        const Range sy = Widen(Between(cl->sigmaY, ch->sigmaY), kWiden);
        const Range sz = Widen(Between(cl->sigmaZ, ch->sigmaZ), kWiden);
        if (!(sy.lo > 0 && sz.lo > 0))
            return std::nullopt;
        // x σy'/σy and x σz'/σz, and the slope of the plume's height.
        const GrowthRange gyRange = SigmaYGrowthOver(s_.cls, lo, hi);
        const Range gy = Widen({gyRange.least, gyRange.greatest}, 1e-9L);
        const Range gz = Between(SigmaZGrowth(s_.cls, lo), SigmaZGrowth(s_.cls, hi));
        Range rise{0, 0};
        if (rise_.end > 0 && lo < rise_.end) {
            // The gradual rise grows as x^(2/3): its slope is 2/3 of its
            // height over x, greatest at the near end.
            const long double nearSlope = 2.0L / 3 * (cl->h - rise_.hDown) / lo;
            const long double farSlope =
                hi < rise_.end ? 2.0L / 3 * (ch->h - rise_.hDown) / hi : 0.0L;
            rise = Widen(Between(nearSlope, farSlope), 1e-9L);
        }

        // d ln V / dx: the mean of the terms' slopes weighted by the terms.
        const Range sz2 = Square(sz);
        Range weighted{0, 0};
        Range weights{0, 0};
        const long double lidHeight = 320.0L * s_.windSpeed;
        const long double reach = std::fabs(z_) + 20 * std::fabs(lidHeight) + std::max(std::fabs(h.lo), std::fabs(h.hi));
        const long double offsetSlack = reach * 1e-14L;
        auto term = [&](long double c, int sign) {
            Range t = Range{c, c} + (sign > 0 ? h : Range{-h.hi, -h.lo});
            t.lo -= offsetSlack;
            t.hi += offsetSlack;
            const Range t2 = Square(t);
            const Range w{std::exp(-t2.hi / (2 * sz2.lo)), std::exp(-t2.lo / (2 * sz2.hi))};
            const Range along = t * rise;
            const Range fromRise = (sign > 0 ? Range{-along.hi, -along.lo} : along) / sz2;
            const Range slope = fromRise + t2 / sz2 * gz / x;
            weighted = weighted + w * slope;
            weights = weights + w;
        };
        term(z_, -1);
        term(z_, +1);
        if (s_.cls != "E" && s_.cls != "F") {
            for (int order = 1; order <= 10; ++order) {
                const long double p = 2 * order * lidHeight;
                term(z_ - p, +1);
                term(z_ + p, -1);
                term(z_ - p, -1);
                term(z_ + p, +1);
            }
        }
        if (!(weights.lo > 0))
            return std::nullopt;
        const Range spread = Range{y_ * y_, y_ * y_} / Square(sy);
        const Range slope =
            Widen(weighted / weights - gy / x - gz / x + spread * gy / x, 1e-9L);
        if (!(std::isfinite(slope.lo) && std::isfinite(slope.hi)))
            return std::nullopt;
        auto rise_to = [&](Metre end) {
            return end >= at ? slope.hi * (end - at) : slope.lo * (end - at);
        };
        long double excess = std::max(rise_to(a), rise_to(b));
        if (a <= at && at <= b)
            excess = std::max(excess, 0.0L);
        return value * std::exp(excess) * (1 + kSlack);
    }

    const SearchWork& work() const { return work_; }

private:
    std::optional<Column> ColumnAt(Metre x) const
    {
        try {
            return Column{
                ToDouble(EffectiveReleaseHeight(s_.cls, x, s_.stackDiameter, s_.exitVelocity,
                                                s_.stackHeight, uS_, s_.gasTemperature,
                                                s_.airTemperature)),
                ToDouble(SigmaY(s_.cls, x)), ToDouble(SigmaZ(s_.cls, x))};
        } catch (const FloatingPointError&) {
            return std::nullopt;
        }
    }

    const Scenario& s_;
    double y_;
    double z_;
    double uS_ = 1;
    RiseDistances rise_;
    std::optional<FloatingPointFault> everywhere_;
    SearchWork work_;
};

struct Lattice {
    Metre lo;
    Metre hi;
};

Lattice WholeMetres(double from, double to)
{
    const Lattice lattice{std::ceil(from), std::floor(to)};
    if (!(lattice.lo <= lattice.hi))
        throw NoValueError("между началом и концом диапазона нет ни одного целого метра");
    return lattice;
}

NoValueError FaultsEverywhere(FloatingPointFault fault)
{
    return NoValueError("модель даёт ошибку на всех расстояниях: " + FaultMessage(fault));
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
    Axis axis(scenario, y, z);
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
        throw NoValueError("модель даёт ошибку на всех расстояниях");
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
    Axis axis(scenario, y, z);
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

std::vector<double> DefaultWindSpeeds(const StabilityClass& cls)
{
    static constexpr std::array<double, 13> kWinds = {1, 1.5, 2, 2.5, 3, 3.5, 4,
                                                     4.5, 5, 8, 10, 15, 20};
    static constexpr std::array<std::pair<char, double>, 6> kHighest = {
        {{'A', 3}, {'B', 5}, {'C', 10}, {'D', 20}, {'E', 5}, {'F', 4}}};
    std::vector<double> winds;
    for (const auto& [letter, highest] : kHighest) {
        if (cls.size() == 1 && cls[0] == letter) {
            for (const double u : kWinds) {
                if (u <= highest)
                    winds.push_back(u);
            }
        }
    }
    return winds;
}

Averages ScaledAverages(long double oneHour)
{
    return {oneHour, oneHour * 0.9L, oneHour * 0.7L, oneHour * 0.4L, oneHour * 0.08L};
}

WorstWeather FindWorstWeather(const Scenario& scenario, std::span<const StabilityClass> classes,
                              std::span<const double> winds, double from, double to, double y,
                              double z)
{
    WorstWeather result;
    for (const StabilityClass& cls : classes) {
        const std::vector<double> speeds =
            winds.empty() ? DefaultWindSpeeds(cls) : std::vector<double>(winds.begin(), winds.end());
        for (const double u : speeds) {
            Scenario weather = scenario;
            weather.cls = cls;
            weather.windSpeed = u;
            WeatherCase entry{cls, u, std::nullopt, {}};
            try {
                entry.maximum = FindMaximum(weather, from, to, y, z);
                if (!result.worst ||
                    entry.maximum->concentration >
                        result.cases[*result.worst].maximum->concentration)
                    result.worst = result.cases.size();
            } catch (const NoValueError& error) {
                entry.error = error.what();
            }
            result.cases.push_back(std::move(entry));
        }
    }
    return result;
}

std::vector<double> GridAxis(double from, double to, double step, const char* name)
{
    const std::string axis(name);
    if (!(step > 0))
        throw GridLayoutError("шаг по " + axis + " должен быть больше 0");
    if (!(from <= to))
        throw GridLayoutError("начало по " + axis + " больше конца");
    const double steps = (to - from) / step;
    if (!(steps < static_cast<double>(kMaxGridCells)))
        throw GridLayoutError("по " + axis + " больше " + std::to_string(kMaxGridCells) +
                            " узлов");
    const auto count = static_cast<std::size_t>(std::floor(steps + 1e-6)) + 1;
    std::vector<double> values(count);
    for (std::size_t i = 0; i < count; ++i)
        values[i] = from + static_cast<double>(i) * step;
    return values;
}

Outcome Grid::at(std::size_t i, std::size_t j) const
{
    const std::size_t cell = j * x.size() + i;
    if (fault[cell] != 0)
        return {0, static_cast<FloatingPointFault>(fault[cell] - 1)};
    return {concentration[cell], std::nullopt};
}

namespace {

std::uint8_t FaultCode(FloatingPointFault fault)
{
    return static_cast<std::uint8_t>(static_cast<int>(fault) + 1);
}

// Columns a worker takes at a time: their cells of one row lie side by side.
constexpr std::size_t kColumnBlock = 16;

} // namespace

Grid ComputeGrid(const Scenario& scenario, const GridLayout& layout, const GridProgress& progress,
                 std::stop_token stop, unsigned threads)
{
    Grid grid;
    grid.x = GridAxis(layout.xFrom, layout.xTo, layout.xStep, "x");
    grid.y = GridAxis(layout.yFrom, layout.yTo, layout.yStep, "y");
    const std::size_t nx = grid.x.size();
    const std::size_t ny = grid.y.size();
    if (nx > kMaxGridCells / ny)
        throw GridLayoutError("в сетке больше " + std::to_string(kMaxGridCells) + " узлов");
    grid.concentration.assign(nx * ny, 0);
    grid.fault.assign(nx * ny, 0);

    const Scenario& s = scenario;
    double uS = 0;
    try {
        uS = WindAtReleaseHeight(s.cls, s.urban, s.stackHeight, s.windHeight, s.windSpeed);
    } catch (const FloatingPointError& error) {
        std::ranges::fill(grid.fault, FaultCode(error.fault()));
        if (progress)
            progress(nx, nx);
        return grid;
    }

    // The steps of the chain that depend on x alone, once per column; then
    // the last step cell by cell, row by row across a block of columns, so
    // that the cells written lie side by side.
    struct ColumnValues {
        double h, sigmaY, sigmaZ, v;
        std::uint8_t fault;
    };
    auto block = [&](std::size_t first, std::size_t last) {
        std::array<ColumnValues, kColumnBlock> columns{};
        for (std::size_t i = first; i < last; ++i) {
            ColumnValues& c = columns[i - first];
            const double x = grid.x[i];
            try {
                c.h = ToDouble(EffectiveReleaseHeight(s.cls, x, s.stackDiameter, s.exitVelocity,
                                                      s.stackHeight, uS, s.gasTemperature,
                                                      s.airTemperature));
                c.sigmaY = ToDouble(SigmaY(s.cls, x));
                c.sigmaZ = ToDouble(SigmaZ(s.cls, x));
                c.v = ToDouble(VerticalTerm(s.cls, s.windSpeed, c.h, layout.z, c.sigmaZ));
            } catch (const FloatingPointError& error) {
                c.fault = FaultCode(error.fault());
            }
        }
        for (std::size_t j = 0; j < ny; ++j) {
            const double y = grid.y[j];
            for (std::size_t i = first; i < last; ++i) {
                const ColumnValues& c = columns[i - first];
                const std::size_t cell = j * nx + i;
                if (c.fault != 0) {
                    grid.fault[cell] = c.fault;
                    continue;
                }
                try {
                    grid.concentration[cell] = ReceptorConcentration(
                        s.emission, uS, grid.x[i], y, c.v, c.sigmaY, c.sigmaZ);
                } catch (const FloatingPointError& error) {
                    grid.fault[cell] = FaultCode(error.fault());
                }
            }
        }
    };

    std::atomic<std::size_t> next{0};
    std::atomic<bool> cancelled{false};
    std::mutex progressMutex;
    std::size_t done = 0;
    auto work = [&] {
        for (;;) {
            if (stop.stop_requested()) {
                cancelled = true;
                return;
            }
            const std::size_t first = next.fetch_add(kColumnBlock);
            if (first >= nx)
                return;
            const std::size_t last = std::min(nx, first + kColumnBlock);
            block(first, last);
            if (progress) {
                const std::lock_guard lock(progressMutex);
                done += last - first;
                progress(done, nx);
            }
        }
    };
    const unsigned count = threads != 0 ? threads : std::max(1u, std::thread::hardware_concurrency());
    {
        std::vector<std::jthread> workers;
        for (unsigned t = 1; t < count; ++t)
            workers.emplace_back(work);
        work();
    }
    grid.cancelled = cancelled;
    return grid;
}

GridExceedance GridCellsAbove(const Grid& grid, const GridLayout& layout, double limit)
{
    GridExceedance result;
    for (std::size_t cell = 0; cell < grid.cells(); ++cell) {
        if (grid.fault[cell] == 0 && grid.concentration[cell] >= limit)
            ++result.cells;
    }
    result.area = static_cast<double>(result.cells) * layout.xStep * layout.yStep;
    return result;
}

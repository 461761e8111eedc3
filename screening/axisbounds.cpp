#include "screening/axisbounds.h"
#include "text/text.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>

namespace axissearch {

namespace {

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

} // namespace

Lattice WholeMetres(double from, double to)
{
    const Lattice lattice{std::ceil(from), std::floor(to)};
    if (!(lattice.lo <= lattice.hi))
        throw NoValueError(Tr("screening", "между началом и концом диапазона нет ни одного целого метра"));
    return lattice;
}

AxisBounds::AxisBounds(const Scenario& scenario, double y, double z) : s_(scenario), y_(y), z_(z)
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

std::vector<std::pair<Metre, Metre>> AxisBounds::Pieces(Metre lo, Metre hi) const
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

std::optional<Bounds> AxisBounds::Bound(Metre a, Metre b)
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

std::optional<long double> AxisBounds::SlopeBound(Metre a, Metre b, Metre at, long double value)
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

std::optional<AxisBounds::Column> AxisBounds::ColumnAt(Metre x) const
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

} // namespace axissearch

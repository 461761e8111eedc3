// Compiled once per instruction set by Highway's foreach_target; the scalar
// reference below HWY_ONCE once only. Built with -ffp-contract=off, so that
// no multiply and add is fused into a different rounding than the scalar
// reference and the checked chain see.

#undef HWY_TARGET_INCLUDE
#define HWY_TARGET_INCLUDE "site/plumekernel.cpp"
#include <hwy/foreach_target.h> // IWYU pragma: keep

#include <hwy/contrib/math/math-inl.h>
#include <hwy/highway.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "model/chain.h"
#include "site/plumekernel.h"

#ifndef VELTRANE_SITE_PLUMEKERNEL_CONSTANTS
#define VELTRANE_SITE_PLUMEKERNEL_CONSTANTS
namespace plumekernel {

// The chain's own constants, as doubles.
inline constexpr double kRadians = static_cast<double>(chain::kRadiansPerDegree);
inline constexpr double kSigmaYScale = static_cast<double>(chain::kSigmaYScale);
inline constexpr double kTwoThirds = static_cast<double>(chain::kTwoThirds);
// Where a lane holds no receptor (or one upwind) it is computed here, with a
// vertical term of 0, so that nothing there can fault, and dropped.
inline constexpr double kHarmless = 1000;
// exp(x) is 0 in double below -745. Highway's Exp returns 0 outright below
// -1000 and reaches 0 by underflow between, but its range reduction would
// misbehave far below: arguments are clamped at kLowest. Above kHighest it
// overflows; clamping there keeps the overflow flag without the garbage.
inline constexpr double kLowest = -1000;
inline constexpr double kHighest = 710;
// An image whose exponent exceeds the direct terms' smaller one by this much
// is below 2^-60 of them (ln 2^60 = 41.59); beyond kUnderflow it is 0.
inline constexpr double kNegligible = 41.6;
inline constexpr double kUnderflow = 746;
// A block whose lateral terms are all 0 gets nothing, and it skips the
// vertical term where that cannot hide a fault that the checked chain would
// find there. Below kSkipBelow no power law of the class can overflow. Below
// kQuietScale the plume's factor at a receptor cannot: it is at most
// scale * 42 / (sigmaY sigmaZ) (the 2 direct terms and the lid's 40 images at
// most 1 each), and sigmaY sigmaZ stays above 1e-10 m² from 1 m on, even
// where the angle of classes "E" and "F" passes 0 (some 10^8 m). Below
// kQuietHeight the lid's images, at most 20 lids and a height away, stay
// within a double too.
inline constexpr double kSkipBelow = 1e100;
inline constexpr double kQuietScale = 1e290;
inline constexpr double kQuietHeight = 1e300;

inline bool SkipsOffAxis(const KernelPlume& p)
{
    return std::abs(p.scale) < kQuietScale && p.lid < kQuietHeight &&
           std::abs(p.z) < kQuietHeight && std::abs(p.hDown) < kQuietHeight &&
           std::abs(p.hFar) < kQuietHeight;
}

// A Gaussian's exponent E moves by 2E times the relative error of sigmaZ and
// by sqrt(2E) times the error of the height over sigmaZ; exp(-E) moves by as
// much relatively. Where the vertical exponent is large (a receptor far below
// a thin plume) a few units in the last place of a double become more than
// the 1e-12 that the engine promises: the receptor is marked inexact, and
// AddSourceHour gives it the checked chain's own height and sigmaZ. The error
// bounds are those of the vector functions (Log 4 units in
// the last place, Exp 1) through the power laws, with a margin.
inline constexpr double kUnit = 2.2204460492503131e-16;
inline constexpr double kBudget = 4e-13;
// Relative error of sigmaZ: kUnit * (kSigmaZUnits + kSigmaZPerExponent * |b ln xk|);
// of the gradual rise: kUnit * (kRiseUnits + kRisePerLog * |ln xk|).
inline constexpr double kSigmaZUnits = 2;
inline constexpr double kSigmaZPerExponent = 4;
inline constexpr double kRiseUnits = 3;
inline constexpr double kRisePerLog = 8.0 / 3;

} // namespace plumekernel
#endif

HWY_BEFORE_NAMESPACE();
namespace plumekernel {
namespace HWY_NAMESPACE {
namespace hn = hwy::HWY_NAMESPACE;

using D = hn::ScalableTag<double>;
using V = hn::Vec<D>;

HWY_INLINE V Gaussian(D d, V t, V inverseSpread)
{
    return hn::Exp(d, hn::Max(hn::Neg(hn::Mul(hn::Mul(t, t), inverseSpread)), hn::Set(d, kLowest)));
}

// The lid's images, order by order while any lane still needs one. nearest
// (the least exponent of the terms so far) takes in the images' exponents.
HWY_INLINE V Reflections(D d, const KernelPlume& p, V h, V inverseSpread, V& nearest,
                         hn::Mask<D> open)
{
    const V z = hn::Set(d, p.z);
    const V reach = hn::Add(hn::Abs(z), hn::Abs(h));
    const V direct = nearest;
    V sum = hn::Zero(d);
    auto add = [&](V t) {
        const V exponent = hn::Mul(hn::Mul(t, t), inverseSpread);
        nearest = hn::Min(nearest, exponent);
        const V g = hn::Exp(d, hn::Max(hn::Neg(exponent), hn::Set(d, kLowest)));
        sum = hn::Add(sum, hn::IfThenElseZero(open, g));
    };
    for (int order = 1; order <= 10; ++order) {
        // Every image of this order and beyond is at least this far from the
        // receptor; once it is negligible, so are all that follow.
        const double distance = 2.0 * order * p.lid;
        const V least = hn::Sub(hn::Set(d, distance), reach);
        const V exponent = hn::Mul(hn::Mul(least, least), inverseSpread);
        const auto negligible =
            hn::And(hn::Gt(least, hn::Zero(d)),
                    hn::Or(hn::Gt(exponent, hn::Add(direct, hn::Set(d, kNegligible))),
                           hn::Gt(exponent, hn::Set(d, kUnderflow))));
        open = hn::AndNot(negligible, open);
        if (hn::AllFalse(d, open))
            break;
        const V below = hn::Sub(hn::Set(d, distance), h);
        const V above = hn::Add(hn::Set(d, distance), h);
        add(hn::Sub(z, below));
        add(hn::Add(z, below));
        add(hn::Sub(z, above));
        add(hn::Add(z, above));
    }
    return sum;
}

// The concentration of one vector of receptors; exact marks the lanes whose
// value is within the engine's promise (the others go to the checked chain).
// skips: SkipsOffAxis(p).
HWY_INLINE V Contribution(D d, const KernelPlume& p, bool skips, V east, V north,
                          hn::Mask<D>& exact)
{
    exact = hn::FirstN(d, hn::Lanes(d));
    const V de = hn::Sub(east, hn::Set(d, p.sourceX));
    const V dn = hn::Sub(north, hn::Set(d, p.sourceY));
    const V te = hn::Set(d, p.towardEast);
    const V tn = hn::Set(d, p.towardNorth);
    const V x = hn::Add(hn::Mul(de, te), hn::Mul(dn, tn));
    auto active = hn::Ge(x, hn::Set(d, 1.0));
    if (hn::AllFalse(d, active))
        return hn::Zero(d);
    const V xs = hn::IfThenElse(active, x, hn::Set(d, kHarmless));
    const V y = hn::IfThenElseZero(active, hn::Sub(hn::Mul(dn, te), hn::Mul(de, tn)));
    const V xk = hn::Div(xs, hn::Set(d, 1000.0));
    const V lnxk = hn::Log(d, xk);

    const V theta =
        hn::Mul(hn::Set(d, kRadians),
                hn::Sub(hn::Set(d, p.angleC), hn::Mul(hn::Set(d, p.angleD), lnxk)));
    const V sigmaY = hn::Mul(hn::Mul(xk, hn::Set(d, kSigmaYScale)),
                             hn::Div(hn::Sin(d, theta), hn::Cos(d, theta)));
    const V lateralSpread = hn::Mul(hn::Set(d, 2.0), hn::Mul(sigmaY, sigmaY));
    const V lateral = hn::IfThenElseZero(
        active, hn::Exp(d, hn::Max(hn::Neg(hn::Div(hn::Mul(y, y), lateralSpread)),
                                   hn::Set(d, kLowest))));
    const auto reaches = hn::Ne(lateral, hn::Zero(d));
    if (skips && hn::AllFalse(d, reaches) && hn::AllTrue(d, hn::Lt(xs, hn::Set(d, kSkipBelow))))
        return hn::Zero(d);

    // Most receptors lie beyond the final rise, where the height is the same.
    const auto rising = hn::Lt(xs, hn::Set(d, p.riseEnd));
    const V rise = hn::AllFalse(d, rising)
                       ? hn::Zero(d)
                       : hn::Mul(hn::Set(d, p.riseFactor),
                                 hn::Mul(hn::Set(d, 100.0),
                                         hn::Exp(d, hn::Mul(hn::Set(d, kTwoThirds), lnxk))));
    const V h = hn::IfThenElse(rising, hn::Add(hn::Set(d, p.hDown), rise), hn::Set(d, p.hFar));
    if (p.throughLid) {
        active = hn::AndNot(hn::Gt(h, hn::Set(d, p.lid)), active);
        if (hn::AllFalse(d, active))
            return hn::Zero(d);
    }

    // The band of each lane: the bounds increase, so the search ends at the
    // first bound that no lane passes.
    V a = hn::Set(d, p.bandA[0]);
    V b = hn::Set(d, p.bandB[0]);
    for (int k = 0; k + 1 < p.bandCount; ++k) {
        const auto beyond = hn::Gt(xs, hn::Set(d, p.bandUpper[k]));
        if (hn::AllFalse(d, beyond))
            break;
        a = hn::IfThenElse(beyond, hn::Set(d, p.bandA[k + 1]), a);
        b = hn::IfThenElse(beyond, hn::Set(d, p.bandB[k + 1]), b);
    }
    const V powerExponent = hn::Mul(b, lnxk);
    const V power = hn::Exp(d, hn::Min(powerExponent, hn::Set(d, kHighest)));
    const V sigmaZ = hn::Min(hn::Mul(a, power), hn::Set(d, p.sigmaZLimit));

    const V z = hn::Set(d, p.z);
    const V inverseSpread =
        hn::Div(hn::Set(d, 1.0), hn::Mul(hn::Set(d, 2.0), hn::Mul(sigmaZ, sigmaZ)));
    const V t1 = hn::Sub(z, h);
    const V t2 = hn::Add(z, h);
    const V g1 = Gaussian(d, t1, inverseSpread);
    const V g2 = Gaussian(d, t2, inverseSpread);
    V v = hn::Add(g1, g2);
    V nearest = hn::Mul(hn::Min(hn::Mul(t1, t1), hn::Mul(t2, t2)), inverseSpread);
    if (p.reflects)
        v = hn::Add(v, Reflections(d, p, h, inverseSpread, nearest, active));

    const V unit = hn::Set(d, kUnit);
    const V sigmaZError = hn::Mul(
        unit, hn::Add(hn::Set(d, kSigmaZUnits),
                      hn::Mul(hn::Set(d, kSigmaZPerExponent), hn::Abs(powerExponent))));
    const V riseError = hn::Mul(
        unit, hn::Add(hn::Set(d, kRiseUnits), hn::Mul(hn::Set(d, kRisePerLog), hn::Abs(lnxk))));
    const V heightError = hn::IfThenElseZero(
        rising, hn::Add(hn::Mul(rise, riseError), hn::Mul(unit, hn::Abs(h))));
    const V twice = hn::Add(nearest, nearest);
    const V risk = hn::Add(hn::Mul(twice, sigmaZError),
                           hn::Div(hn::Mul(hn::Sqrt(twice), heightError), sigmaZ));
    const auto steep = hn::And(hn::Lt(nearest, hn::Set(d, kUnderflow)),
                               hn::Gt(risk, hn::Set(d, kBudget)));
    exact = hn::Not(hn::And(hn::And(active, reaches), steep));

    // A lane without a receptor is at the harmless distance, where a huge
    // plume's factor may overflow even though the receptors' does not.
    v = hn::IfThenElseZero(active, v);
    const V f1 = hn::Div(hn::Mul(hn::Set(d, p.scale), v), hn::Mul(sigmaY, sigmaZ));
    return hn::IfThenElseZero(active, hn::Mul(f1, lateral));
}

void PlumeBlock(const KernelPlume& p, const double* east, const double* north, const double* sum,
                double* out, unsigned char* inexact, std::size_t n)
{
    const D d;
    const std::size_t lanes = hn::Lanes(d);
    const bool skips = SkipsOffAxis(p);
    // One bit of each mask per lane, in order (up to 8 lanes of doubles).
    std::uint8_t bits[8] = {};
    auto keep = [&](std::size_t at, std::size_t count, hn::Mask<D> exact) {
        hn::StoreMaskBits(d, hn::Not(exact), bits);
        for (std::size_t k = 0; k < count; ++k)
            inexact[at + k] = (bits[0] >> k) & 1;
    };
    std::size_t i = 0;
    for (; i + lanes <= n; i += lanes) {
        hn::Mask<D> exact;
        const V c =
            Contribution(d, p, skips, hn::LoadU(d, east + i), hn::LoadU(d, north + i), exact);
        hn::StoreU(hn::Add(hn::LoadU(d, sum + i), c), d, out + i);
        keep(i, lanes, exact);
    }
    if (i == n)
        return;
    // The last receptors, padded with receptors at the source itself: 0 m
    // downwind, so they get nothing and raise nothing.
    constexpr std::size_t kMaxLanes = HWY_MAX_BYTES / sizeof(double);
    HWY_ALIGN double pe[kMaxLanes];
    HWY_ALIGN double pn[kMaxLanes];
    HWY_ALIGN double ps[kMaxLanes];
    HWY_ALIGN double po[kMaxLanes];
    const std::size_t rest = n - i;
    for (std::size_t k = 0; k < lanes; ++k) {
        pe[k] = k < rest ? east[i + k] : p.sourceX;
        pn[k] = k < rest ? north[i + k] : p.sourceY;
        ps[k] = k < rest ? sum[i + k] : 0;
    }
    hn::Mask<D> exact;
    const V c = Contribution(d, p, skips, hn::Load(d, pe), hn::Load(d, pn), exact);
    hn::Store(hn::Add(hn::Load(d, ps), c), d, po);
    std::copy(po, po + rest, out + i);
    keep(i, rest, exact);
}

} // namespace HWY_NAMESPACE
} // namespace plumekernel
HWY_AFTER_NAMESPACE();

#if HWY_ONCE
namespace plumekernel {

using PlumeBlockFunction = void (*)(const KernelPlume&, const double*, const double*,
                                    const double*, double*, unsigned char*, std::size_t);

struct VectorTarget {
    std::int64_t target;
    PlumeBlockFunction run;
};

// The instruction sets built, best first, each with the processor features
// that Highway's code for it uses. The choice is made here rather than by
// Highway's dispatcher, whose library times its clock as it is loaded (some
// milliseconds at every start of every program linked to the engine) and
// uses an instruction that valgrind cannot run.
std::vector<VectorTarget> BuiltTargets()
{
    std::vector<VectorTarget> targets;
#if HWY_TARGETS & HWY_AVX3
    if (__builtin_cpu_supports("avx512f") && __builtin_cpu_supports("avx512vl") &&
        __builtin_cpu_supports("avx512dq") && __builtin_cpu_supports("avx512bw"))
        targets.push_back({HWY_AVX3, &N_AVX3::PlumeBlock});
#endif
#if HWY_TARGETS & HWY_AVX2
    // F16C and MOVBE, which Highway's AVX2 code also assumes, are not names
    // that every compiler's builtin knows; every processor with AVX2, FMA and
    // BMI2 has them.
    if (__builtin_cpu_supports("avx2") && __builtin_cpu_supports("fma") &&
        __builtin_cpu_supports("bmi") && __builtin_cpu_supports("bmi2"))
        targets.push_back({HWY_AVX2, &N_AVX2::PlumeBlock});
#endif
#if HWY_TARGETS & HWY_SSE4
    if (__builtin_cpu_supports("sse4.2") && __builtin_cpu_supports("pclmul") &&
        __builtin_cpu_supports("aes"))
        targets.push_back({HWY_SSE4, &N_SSE4::PlumeBlock});
#endif
#if HWY_TARGETS & HWY_SSSE3
    if (__builtin_cpu_supports("ssse3"))
        targets.push_back({HWY_SSSE3, &N_SSSE3::PlumeBlock});
#endif
    targets.push_back({HWY_STATIC_TARGET, &HWY_STATIC_DISPATCH(PlumeBlock)});
    return targets;
}

const std::vector<VectorTarget>& Targets()
{
    static const std::vector<VectorTarget> targets = BuiltTargets();
    return targets;
}

std::atomic<PlumeBlockFunction> chosen{nullptr};

double Gaussian(double t, double inverseSpread)
{
    return std::exp(-(t * t) * inverseSpread);
}

// The reference's steps from the downwind distance x (at least 1 m) on, for
// the height h and sigmaZ at x, with its test of exactness.
KernelValue Scalar(const KernelPlume& p, double x, double y, double h, double sigmaZ)
{
    const double xk = x / 1000;
    const double lnxk = std::log(xk);
    const double theta = kRadians * (p.angleC - p.angleD * lnxk);
    const double sigmaY = xk * kSigmaYScale * std::tan(theta);
    const double lateral = std::exp(-(y * y) / (2 * (sigmaY * sigmaY)));
    if (lateral == 0 && x < kSkipBelow && SkipsOffAxis(p))
        return {0, true};
    if (p.throughLid && h > p.lid)
        return {0, true};
    const bool rising = x < p.riseEnd;
    const double rise = h - p.hDown;
    int band = 0;
    while (band + 1 < p.bandCount && x > p.bandUpper[band])
        ++band;
    const double powerExponent = p.bandB[band] * lnxk;
    const double inverseSpread = 1 / (2 * (sigmaZ * sigmaZ));
    const double t1 = p.z - h;
    const double t2 = p.z + h;
    double v = Gaussian(t1, inverseSpread) + Gaussian(t2, inverseSpread);
    const double direct = std::min(t1 * t1, t2 * t2) * inverseSpread;
    double nearest = direct;
    if (p.reflects) {
        const double reach = std::abs(p.z) + std::abs(h);
        double sum = 0;
        for (int order = 1; order <= 10; ++order) {
            const double distance = 2.0 * order * p.lid;
            const double least = distance - reach;
            const double exponent = least * least * inverseSpread;
            if (least > 0 && (exponent > direct + kNegligible || exponent > kUnderflow))
                break;
            const double below = distance - h;
            const double above = distance + h;
            for (const double t : {p.z - below, p.z + below, p.z - above, p.z + above}) {
                nearest = std::min(nearest, t * t * inverseSpread);
                sum += Gaussian(t, inverseSpread);
            }
        }
        v += sum;
    }
    const double sigmaZError =
        kUnit * (kSigmaZUnits + kSigmaZPerExponent * std::abs(powerExponent));
    const double riseError = kUnit * (kRiseUnits + kRisePerLog * std::abs(lnxk));
    const double heightError = rising ? rise * riseError + kUnit * std::abs(h) : 0;
    const double risk =
        2 * nearest * sigmaZError + std::sqrt(2 * nearest) * heightError / sigmaZ;
    const bool exact = !(nearest < kUnderflow && risk > kBudget);
    return {p.scale * v / (sigmaY * sigmaZ) * lateral, exact};
}

} // namespace plumekernel

void PlumeKernel(const KernelPlume& plume, const double* east, const double* north,
                 const double* sum, double* out, unsigned char* inexact, std::size_t n)
{
    using namespace plumekernel;
    PlumeBlockFunction run = chosen.load(std::memory_order_relaxed);
    if (!run) {
        run = Targets().front().run;
        chosen.store(run, std::memory_order_relaxed);
    }
    run(plume, east, north, sum, out, inexact, n);
}

std::vector<std::string> KernelTargets()
{
    std::vector<std::string> names;
    for (const plumekernel::VectorTarget& target : plumekernel::Targets())
        names.emplace_back(hwy::TargetName(target.target));
    return names;
}

void UseKernelTarget(std::string_view name)
{
    using namespace plumekernel;
    for (const VectorTarget& target : Targets()) {
        if (name.empty() || hwy::TargetName(target.target) == name) {
            chosen.store(target.run, std::memory_order_relaxed);
            return;
        }
    }
    throw std::invalid_argument("no vector target " + std::string(name));
}

double PlumeKernelWith(const KernelPlume& p, double x, double y, double h, double sigmaZ)
{
    return plumekernel::Scalar(p, x, y, h, sigmaZ).value;
}

KernelValue PlumeKernelReference(const KernelPlume& p, double east, double north)
{
    using namespace plumekernel;
    const ReceptorOffset offset = OffsetOf(p, east, north);
    const double x = offset.x;
    if (!(x >= 1))
        return {0, true};
    const double lnxk = std::log(x / 1000);
    const double h =
        x < p.riseEnd ? p.hDown + p.riseFactor * (100 * std::exp(kTwoThirds * lnxk)) : p.hFar;
    int band = 0;
    while (band + 1 < p.bandCount && x > p.bandUpper[band])
        ++band;
    const double sigmaZ = std::min(p.bandA[band] * std::exp(p.bandB[band] * lnxk), p.sigmaZLimit);
    return Scalar(p, x, offset.y, h, sigmaZ);
}
#endif

#include "model/dispersion.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "model/chain.h"

using namespace chain;

double WindAtReleaseHeight(const StabilityClass& cls, UrbanFlag urban, double hStack,
                           double zRef, double uRef)
{
    return chain::WindAtReleaseHeight<Extended>(cls, urban, hStack, zRef, uRef);
}

long double EffectiveReleaseHeight(const StabilityClass& cls, double x, double dStack,
                                   double vGas, double hStack, double uS, double tGas,
                                   double tAmb)
{
    return chain::EffectiveReleaseHeight<Extended>(cls, x, dStack, vGas, hStack, uS, tGas, tAmb);
}

RiseDistances RiseDistancesOf(const StabilityClass& cls, double dStack, double vGas,
                              double hStack, double uS, double tGas, double tAmb)
{
    const Rise rise = RiseBeforeDistance<Extended>(cls, dStack, vGas, hStack, uS, tGas, tAmb);
    if (!rise.buoyant)
        return {.end = 0, .jumps = false, .hDown = rise.hDown};
    if (rise.stableLimit)
        return {.end = rise.xs, .jumps = true, .hDown = rise.hDown};
    return {.end = rise.xf, .jumps = false, .hDown = rise.hDown};
}

std::vector<double> SigmaZBandBounds(const StabilityClass& cls)
{
    std::vector<double> bounds;
    for (const VerticalBand& band : kVerticalBands[ClassIndex(cls)]) {
        if (band.upper != kBeyond)
            bounds.push_back(band.upper);
    }
    return bounds;
}

long double SigmaY(const StabilityClass& cls, double x)
{
    return chain::SigmaY<Extended>(cls, x);
}

bool SigmaYIncreasesOver(const StabilityClass& cls, double from, double to)
{
    const AngleCoefficients& angle = kAngles[ClassIndex(cls)];
    if (!(from > 0 && from <= to))
        return false;
    constexpr long double kRadians = 0.017453293L;
    constexpr long double kQuarterTurn = 1.5707963267948966192L;
    // Margin for the rounding of the model's own arithmetic.
    const long double least = 2 * kRadians * angle.d * (1 + 1e-6L);
    for (const double x : {from, to}) {
        const long double theta = kRadians * (angle.c - angle.d * std::log(x / 1000.0L));
        if (!(theta > 1e-9L && theta < kQuarterTurn - 1e-9L) || !(std::sin(2 * theta) > least))
            return false;
    }
    return true;
}

GrowthRange SigmaYGrowthOver(const StabilityClass& cls, double from, double to)
{
    const AngleCoefficients& angle = kAngles[ClassIndex(cls)];
    constexpr long double kRadians = 0.017453293L;
    constexpr long double kEighthTurn = 0.78539816339744830962L;
    const long double twice = 2 * kRadians * angle.d;
    auto angleAt = [&](double x) {
        return kRadians * (angle.c - angle.d * std::log(x / 1000.0L));
    };
    auto growth = [&](long double theta) { return 1 - twice / std::sin(2 * theta); };
    // The angle falls as x grows; the growth is greatest where sin 2θ is, at 45°.
    const long double wide = angleAt(from);
    const long double narrow = angleAt(to);
    const long double a = growth(wide);
    const long double b = growth(narrow);
    GrowthRange range{std::min(a, b), std::max(a, b)};
    if (narrow <= kEighthTurn && wide >= kEighthTurn)
        range.greatest = 1 - twice;
    return range;
}

double SigmaZGrowth(const StabilityClass& cls, double x)
{
    const int index = ClassIndex(cls);
    if (x <= 0 || (cls == "A" && x > kClassALastBound))
        return 0;
    const bool limited = cls == "A" || cls == "B" || cls == "C";
    if (limited && chain::SigmaZ<Extended>(cls, x) >= kSigmaZLimit)
        return 0;
    return VerticalBandAt(index, x).b;
}

long double SigmaZ(const StabilityClass& cls, double x)
{
    return chain::SigmaZ<Extended>(cls, x);
}

long double VerticalTerm(const StabilityClass& cls, double uRef, double h, double z,
                         double sigmaZ)
{
    return chain::VerticalTerm<Extended>(cls, uRef, h, z, sigmaZ);
}

long double VerticalTermUnderLid(const StabilityClass& cls, double lid, double h, double z,
                                 double sigmaZ)
{
    return chain::VerticalTermUnderLid<Extended>(cls, lid, h, z, sigmaZ);
}

long double ReceptorConcentration(double q, double uS, double x, double y, double v,
                                  double sigmaY, double sigmaZ)
{
    return chain::ReceptorConcentration<Extended>(q, uS, x, y, v, sigmaY, sigmaZ);
}

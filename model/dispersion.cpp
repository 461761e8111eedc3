#include "dispersion.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <span>
#include <stdexcept>

namespace {

constexpr int kClassCount = 6;

// Index of "A" to "F"; every other text has no coefficients.
int ClassIndex(const StabilityClass& cls)
{
    static const std::array<StabilityClass, kClassCount> kNames = {"A", "B", "C", "D", "E", "F"};
    for (int i = 0; i < kClassCount; ++i) {
        if (cls == kNames[i])
            return i;
    }
    throw std::invalid_argument("unknown stability class '" + cls + "'");
}

bool IsStable(const StabilityClass& cls) { return cls == "E" || cls == "F"; }

// Wind-profile exponents by class, urban and rural.
struct WindExponents {
    double urban;
    double rural;
};
constexpr std::array<WindExponents, kClassCount> kWindExponents = {{
    {0.15, 0.07},
    {0.15, 0.07},
    {0.20, 0.10},
    {0.25, 0.15},
    {0.30, 0.35},
    {0.30, 0.55},
}};

// Pasquill-Gifford horizontal angle: c in degrees, d in degrees per unit of
// the natural logarithm of the distance in km.
struct AngleCoefficients {
    double c;
    double d;
};
constexpr std::array<AngleCoefficients, kClassCount> kAngles = {{
    {24.167, 2.5334},
    {18.333, 1.8096},
    {12.5, 1.0857},
    {8.333, 0.72382},
    {6.25, 0.54287},
    {4.1667, 0.36191},
}};

// One distance band of the vertical power law a * xk^b; the band holds
// distances above the previous band's upper bound up to its own.
struct VerticalBand {
    double upper;
    double a;
    double b;
};
constexpr double kBeyond = std::numeric_limits<double>::infinity();

// Class "A" ends at 3110 m: beyond it the coefficient is 5000 m at once.
constexpr VerticalBand kBandsA[] = {
    {100, 122.8, 0.9447},   {150, 158.08, 1.0542},  {200, 170.22, 1.0932},
    {250, 179.52, 1.1262},  {300, 217.41, 1.2644},  {400, 258.89, 1.4094},
    {500, 346.75, 1.7283},  {3110, 453.85, 2.1166},
};
constexpr VerticalBand kBandsB[] = {
    {200, 90.673, 0.93198}, {400, 98.483, 0.98332}, {kBeyond, 109.3, 1.0971},
};
constexpr VerticalBand kBandsC[] = {
    {kBeyond, 61.141, 0.91465},
};
constexpr VerticalBand kBandsD[] = {
    {300, 34.459, 0.86974},  {1000, 32.093, 0.81066}, {3000, 32.093, 0.64403},
    {10000, 33.504, 0.60486}, {30000, 36.65, 0.56589}, {kBeyond, 44.053, 0.51179},
};
constexpr VerticalBand kBandsE[] = {
    {100, 24.26, 0.8366},    {300, 23.331, 0.81956},  {1000, 21.628, 0.7566},
    {2000, 21.628, 0.63077}, {4000, 22.534, 0.57154}, {10000, 24.703, 0.50527},
    {20000, 26.97, 0.46713}, {40000, 35.42, 0.37615}, {kBeyond, 47.618, 0.29592},
};
constexpr VerticalBand kBandsF[] = {
    {200, 15.209, 0.81558},   {700, 14.457, 0.78407},   {1000, 13.953, 0.68465},
    {2000, 13.953, 0.63227},  {3000, 14.823, 0.54503},  {7000, 16.187, 0.4649},
    {15000, 17.836, 0.41507}, {30000, 22.651, 0.32681}, {60000, 27.074, 0.27436},
    {kBeyond, 34.219, 0.21716},
};
constexpr std::array<std::span<const VerticalBand>, kClassCount> kVerticalBands = {
    kBandsA, kBandsB, kBandsC, kBandsD, kBandsE, kBandsF,
};

constexpr double kSigmaZLimit = 5000;
constexpr double kClassALastBound = 3110;

constexpr long double kOneThird = 1.0L / 3;
constexpr long double kTwoThirds = 2.0L / 3;
constexpr long double kTwoPi = 6.283185307179586476925286766559005768L;

// The gradual buoyant rise at distance xm, factor by factor in the order the
// rise law is written, so that a negative distance faults in its own power.
Extended GradualRise(double fb, double xm, double uS)
{
    const Extended fluxPart = Power(fb, kOneThird);
    const Extended distancePart = Power(xm, kTwoThirds);
    return fluxPart * distancePart / uS * 1.6L;
}

// exp(-t^2 / (2 sigma^2)): the Gaussian factor of an offset t.
Extended Gaussian(Extended t, double sigma)
{
    const Extended spread = Extended(2) * (Extended(sigma) * sigma);
    return Exp(-(t * t) / spread);
}

} // namespace

double WindAtReleaseHeight(const StabilityClass& cls, UrbanFlag urban, double hStack,
                           double zRef, double uRef)
{
    const WindExponents& exponents = kWindExponents[ClassIndex(cls)];
    const double p = urban == 1 ? exponents.urban : exponents.rural;
    // An empty reference height field reads as 0 and means the standard 10 m.
    const double height = zRef == 0 ? 10 : zRef;
    const double uS = ToDouble(Extended(uRef) * Power(Extended(hStack) / height, p));
    return uS < 1 ? 1 : uS;
}

namespace {

// What EffectiveReleaseHeight computes before it looks at the distance, in its
// order, so that RiseDistances faults exactly where the height would.
struct Rise {
    double hDown;
    bool buoyant;
    double fb;
    double xf;
    bool stableLimit; // the stable law applies from xs on
    double s;
    double xs;
};

Rise RiseBeforeDistance(const StabilityClass& cls, double dStack, double vGas, double hStack,
                        double uS, double tGas, double tAmb)
{
    Rise rise{hStack, false, 0, 0, false, 0, 0};
    if (Extended(1.5L) * uS > vGas)
        rise.hDown = ToDouble(hStack + Extended(2) * dStack * (Extended(vGas) / uS - 1.5L));
    if (tGas <= tAmb)
        return rise;

    rise.buoyant = true;
    const Extended gasKelvin = Extended(tGas) + 273;
    const Extended airKelvin = Extended(tAmb) + 273;
    const Extended fluxNumerator =
        Extended(9.8L) * vGas * (Extended(dStack) * dStack) * (gasKelvin - airKelvin);
    rise.fb = ToDouble(fluxNumerator / (Extended(4) * gasKelvin));
    rise.xf = ToDouble(rise.fb >= 55 ? Extended(119) * Power(rise.fb, 0.4L)
                                     : Extended(49) * Power(rise.fb, 0.625L));
    if (IsStable(cls)) {
        const long double stability = cls == "E" ? 0.1961232L : 0.3432156L;
        rise.s = ToDouble(Extended(stability) / airKelvin);
        rise.xs = ToDouble(Extended(1.84L) * uS * Power(rise.s, -0.5L));
        // Stable air ends the rise at xs when that comes before the final
        // rise; short of xs (so short of xf too) the plume still rises.
        rise.stableLimit = rise.xs < rise.xf;
    }
    return rise;
}

} // namespace

long double EffectiveReleaseHeight(const StabilityClass& cls, double x, double dStack,
                                   double vGas, double hStack, double uS, double tGas,
                                   double tAmb)
{
    const Rise rise = RiseBeforeDistance(cls, dStack, vGas, hStack, uS, tGas, tAmb);
    if (!rise.buoyant)
        return (rise.hDown + Extended(3) * dStack * vGas / uS).value();
    if (rise.stableLimit && x >= rise.xs)
        return (rise.hDown +
                Extended(2.4L) * Power(Extended(rise.fb) / (Extended(uS) * rise.s), kOneThird))
            .value();
    return (rise.hDown + GradualRise(rise.fb, x >= rise.xf ? rise.xf : x, uS)).value();
}

RiseDistances RiseDistancesOf(const StabilityClass& cls, double dStack, double vGas,
                              double hStack, double uS, double tGas, double tAmb)
{
    const Rise rise = RiseBeforeDistance(cls, dStack, vGas, hStack, uS, tGas, tAmb);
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
    const AngleCoefficients& angle = kAngles[ClassIndex(cls)];
    if (x <= 0)
        return 0;
    const Extended xk = Extended(x) / 1000;
    const Extended theta = 0.017453293L * (angle.c - angle.d * Ln(xk));
    const Extended scale = xk * 465.11628L;
    return (scale * Tan(theta)).value();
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
    const auto band = std::ranges::find_if(kVerticalBands[index],
                                           [x](const VerticalBand& b) { return x <= b.upper; });
    const bool limited = cls == "A" || cls == "B" || cls == "C";
    if (limited && SigmaZ(cls, x) >= kSigmaZLimit)
        return 0;
    return band->b;
}

long double SigmaZ(const StabilityClass& cls, double x)
{
    const int index = ClassIndex(cls);
    if (x <= 0)
        return 0;
    const bool limited = cls == "A" || cls == "B" || cls == "C";
    if (cls == "A" && x > kClassALastBound)
        return kSigmaZLimit;
    // Found for every x: the last band of every class but "A" is unbounded.
    const auto band = std::ranges::find_if(kVerticalBands[index],
                                           [x](const VerticalBand& b) { return x <= b.upper; });
    const double r = ToDouble(band->a * Power(Extended(x) / 1000, band->b));
    return limited && r >= kSigmaZLimit ? kSigmaZLimit : r;
}

long double VerticalTerm(const StabilityClass& cls, double uRef, double h, double z,
                         double sigmaZ)
{
    if (sigmaZ <= 0)
        return 0;
    const double lid = ToDouble(Extended(320) * uRef);
    double reflections = 0;
    if (!IsStable(cls)) {
        for (int order = 1; order <= 10; ++order) {
            const Extended p = Extended(2 * order) * lid;
            const std::array<double, 4> offsets = {
                ToDouble(z - (p - h)),
                ToDouble(z + (p - h)),
                ToDouble(z - (p + h)),
                ToDouble(z + (p + h)),
            };
            for (const double t : offsets)
                reflections = ToDouble(reflections + Gaussian(t, sigmaZ));
        }
    }
    const double g1 = ToDouble(Gaussian(Extended(z) - h, sigmaZ));
    const double g2 = ToDouble(Gaussian(Extended(z) + h, sigmaZ));
    return (Extended(g1) + g2 + reflections).value();
}

long double ReceptorConcentration(double q, double uS, double x, double y, double v,
                                  double sigmaY, double sigmaZ)
{
    if (x <= 0)
        return 0;
    const Extended numerator = Extended(q) * 1000000 * v;
    const Extended denominator = kTwoPi * Extended(uS) * sigmaY * sigmaZ;
    const double f1 = ToDouble(numerator / denominator);
    const double f2 = ToDouble(Gaussian(y, sigmaY));
    return (Extended(f1) * f2).value();
}

#ifndef VELTRANE_MODEL_CHAIN_H
#define VELTRANE_MODEL_CHAIN_H

// The model's functions written once over the arithmetic type R: Extended,
// whose every operation checks for faults, in the program (dispersion.cpp
// instantiates them behind the functions of dispersion.h); a plain long
// double type in the benchmark that measures what the checks cost. R
// converts from long double and double, has + - * / and comparisons, value(),
// and the free functions Ln, Exp, Tan, Power and ToDouble of extended.h.
// Every call that must reach R's own free functions takes R arguments, so
// that it is looked up for R.

#include <algorithm>
#include <array>
#include <limits>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>

namespace chain {

using StabilityClass = std::string;
using UrbanFlag = int;

inline constexpr int kClassCount = 6;

// Index of "A" to "F"; every other text has no coefficients.
inline int ClassIndex(const StabilityClass& cls)
{
    static const std::array<StabilityClass, kClassCount> kNames = {"A", "B", "C", "D", "E", "F"};
    for (int i = 0; i < kClassCount; ++i) {
        if (cls == kNames[i])
            return i;
    }
    throw std::invalid_argument("unknown stability class '" + cls + "'");
}

inline bool IsStable(const StabilityClass& cls) { return cls == "E" || cls == "F"; }

// Wind-profile exponents by class, urban and rural.
struct WindExponents {
    double urban;
    double rural;
};
inline constexpr std::array<WindExponents, kClassCount> kWindExponents = {{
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
inline constexpr std::array<AngleCoefficients, kClassCount> kAngles = {{
    {24.167, 2.5334},
    {18.333, 1.8096},
    {12.5, 1.0857},
    {8.333, 0.72382},
    {6.25, 0.54287},
    {4.1667, 0.36191},
}};
// theta = kRadiansPerDegree * (c - d ln xk) radians; sigmaY = kSigmaYScale *
// xk * tan(theta) m, xk the distance in km.
inline constexpr long double kRadiansPerDegree = 0.017453293L;
inline constexpr long double kSigmaYScale = 465.11628L;

// One distance band of the vertical power law a * xk^b; the band holds
// distances above the previous band's upper bound up to its own.
struct VerticalBand {
    double upper;
    double a;
    double b;
};
inline constexpr double kBeyond = std::numeric_limits<double>::infinity();

// Class "A" ends at 3110 m: beyond it the coefficient is 5000 m at once.
inline constexpr VerticalBand kBandsA[] = {
    {100, 122.8, 0.9447},   {150, 158.08, 1.0542},  {200, 170.22, 1.0932},
    {250, 179.52, 1.1262},  {300, 217.41, 1.2644},  {400, 258.89, 1.4094},
    {500, 346.75, 1.7283},  {3110, 453.85, 2.1166},
};
inline constexpr VerticalBand kBandsB[] = {
    {200, 90.673, 0.93198}, {400, 98.483, 0.98332}, {kBeyond, 109.3, 1.0971},
};
inline constexpr VerticalBand kBandsC[] = {
    {kBeyond, 61.141, 0.91465},
};
inline constexpr VerticalBand kBandsD[] = {
    {300, 34.459, 0.86974},  {1000, 32.093, 0.81066}, {3000, 32.093, 0.64403},
    {10000, 33.504, 0.60486}, {30000, 36.65, 0.56589}, {kBeyond, 44.053, 0.51179},
};
inline constexpr VerticalBand kBandsE[] = {
    {100, 24.26, 0.8366},    {300, 23.331, 0.81956},  {1000, 21.628, 0.7566},
    {2000, 21.628, 0.63077}, {4000, 22.534, 0.57154}, {10000, 24.703, 0.50527},
    {20000, 26.97, 0.46713}, {40000, 35.42, 0.37615}, {kBeyond, 47.618, 0.29592},
};
inline constexpr VerticalBand kBandsF[] = {
    {200, 15.209, 0.81558},   {700, 14.457, 0.78407},   {1000, 13.953, 0.68465},
    {2000, 13.953, 0.63227},  {3000, 14.823, 0.54503},  {7000, 16.187, 0.4649},
    {15000, 17.836, 0.41507}, {30000, 22.651, 0.32681}, {60000, 27.074, 0.27436},
    {kBeyond, 34.219, 0.21716},
};
inline constexpr std::array<std::span<const VerticalBand>, kClassCount> kVerticalBands = {
    kBandsA, kBandsB, kBandsC, kBandsD, kBandsE, kBandsF,
};

// The band of the class of that index that holds x. Found for every x but
// one of class "A" beyond its last bound: the last band of every other class
// is unbounded.
inline const VerticalBand& VerticalBandAt(int index, double x)
{
    return *std::ranges::find_if(kVerticalBands[index], [x](const VerticalBand& b) { return x <= b.upper; });
}

inline constexpr double kSigmaZLimit = 5000;
inline constexpr double kClassALastBound = 3110;

inline constexpr long double kOneThird = 1.0L / 3;
inline constexpr long double kTwoThirds = 2.0L / 3;
inline constexpr long double kTwoPi = 6.283185307179586476925286766559005768L;

// The gradual buoyant rise at distance xm, factor by factor in the order the
// rise law is written, so that a negative distance faults in its own power.
template <class R>
R GradualRise(double fb, double xm, double uS)
{
    const R fluxPart = Power(R(fb), R(kOneThird));
    const R distancePart = Power(R(xm), R(kTwoThirds));
    return fluxPart * distancePart / uS * 1.6L;
}

// exp(-t^2 / (2 sigma^2)): the Gaussian factor of an offset t.
template <class R>
R Gaussian(R t, double sigma)
{
    const R spread = R(2) * (R(sigma) * sigma);
    return Exp(-(t * t) / spread);
}


template <class R>
double WindAtReleaseHeight(const StabilityClass& cls, UrbanFlag urban, double hStack,
                           double zRef, double uRef)
{
    const WindExponents& exponents = kWindExponents[ClassIndex(cls)];
    const double p = urban == 1 ? exponents.urban : exponents.rural;
    // An empty reference height field reads as 0 and means the standard 10 m.
    const double height = zRef == 0 ? 10 : zRef;
    const double uS = ToDouble(R(uRef) * Power(R(hStack) / height, R(p)));
    return uS < 1 ? 1 : uS;
}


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

template <class R>
Rise RiseBeforeDistance(const StabilityClass& cls, double dStack, double vGas, double hStack,
                        double uS, double tGas, double tAmb)
{
    Rise rise{hStack, false, 0, 0, false, 0, 0};
    if (R(1.5L) * uS > vGas)
        rise.hDown = ToDouble(hStack + R(2) * dStack * (R(vGas) / uS - 1.5L));
    if (tGas <= tAmb)
        return rise;

    rise.buoyant = true;
    const R gasKelvin = R(tGas) + 273;
    const R airKelvin = R(tAmb) + 273;
    const R fluxNumerator =
        R(9.8L) * vGas * (R(dStack) * dStack) * (gasKelvin - airKelvin);
    rise.fb = ToDouble(fluxNumerator / (R(4) * gasKelvin));
    rise.xf = ToDouble(rise.fb >= 55 ? R(119) * Power(R(rise.fb), R(0.4L))
                                     : R(49) * Power(R(rise.fb), R(0.625L)));
    if (IsStable(cls)) {
        const long double stability = cls == "E" ? 0.1961232L : 0.3432156L;
        rise.s = ToDouble(R(stability) / airKelvin);
        rise.xs = ToDouble(R(1.84L) * uS * Power(R(rise.s), R(-0.5L)));
        // Stable air ends the rise at xs when that comes before the final
        // rise; short of xs (so short of xf too) the plume still rises.
        rise.stableLimit = rise.xs < rise.xf;
    }
    return rise;
}


template <class R>
long double EffectiveReleaseHeight(const StabilityClass& cls, double x, double dStack,
                                   double vGas, double hStack, double uS, double tGas,
                                   double tAmb)
{
    const Rise rise = RiseBeforeDistance<R>(cls, dStack, vGas, hStack, uS, tGas, tAmb);
    if (!rise.buoyant)
        return (rise.hDown + R(3) * dStack * vGas / uS).value();
    if (rise.stableLimit && x >= rise.xs)
        return (rise.hDown +
                R(2.4L) * Power(R(rise.fb) / (R(uS) * rise.s), R(kOneThird)))
            .value();
    return (rise.hDown + GradualRise<R>(rise.fb, x >= rise.xf ? rise.xf : x, uS)).value();
}

template <class R>
long double SigmaY(const StabilityClass& cls, double x)
{
    const AngleCoefficients& angle = kAngles[ClassIndex(cls)];
    if (x <= 0)
        return 0;
    const R xk = R(x) / 1000;
    const R theta = kRadiansPerDegree * (angle.c - angle.d * Ln(xk));
    const R scale = xk * kSigmaYScale;
    return (scale * Tan(theta)).value();
}

template <class R>
long double SigmaZ(const StabilityClass& cls, double x)
{
    const int index = ClassIndex(cls);
    if (x <= 0)
        return 0;
    const bool limited = cls == "A" || cls == "B" || cls == "C";
    if (cls == "A" && x > kClassALastBound)
        return kSigmaZLimit;
    const VerticalBand& band = VerticalBandAt(index, x);
    const double r = ToDouble(band.a * Power(R(x) / 1000, R(band.b)));
    return limited && r >= kSigmaZLimit ? kSigmaZLimit : r;
}

// The vertical term under a lid at height lid, however the lid was found.
template <class R>
long double VerticalTermUnderLid(const StabilityClass& cls, double lid, double h, double z,
                                 double sigmaZ)
{
    if (sigmaZ <= 0)
        return 0;
    double reflections = 0;
    if (!IsStable(cls)) {
        for (int order = 1; order <= 10; ++order) {
            const R p = R(2 * order) * lid;
            const std::array<double, 4> offsets = {
                ToDouble(z - (p - h)),
                ToDouble(z + (p - h)),
                ToDouble(z - (p + h)),
                ToDouble(z + (p + h)),
            };
            for (const double t : offsets)
                reflections = ToDouble(reflections + Gaussian(R(t), sigmaZ));
        }
    }
    const double g1 = ToDouble(Gaussian(R(z) - h, sigmaZ));
    const double g2 = ToDouble(Gaussian(R(z) + h, sigmaZ));
    return (R(g1) + g2 + reflections).value();
}

// The calculator's vertical term: its lid is 320 m per m/s of the wind as
// measured, found (and so faulting) for every class.
template <class R>
long double VerticalTerm(const StabilityClass& cls, double uRef, double h, double z,
                         double sigmaZ)
{
    if (sigmaZ <= 0)
        return 0;
    return VerticalTermUnderLid<R>(cls, ToDouble(R(320) * uRef), h, z, sigmaZ);
}

template <class R>
long double ReceptorConcentration(double q, double uS, double x, double y, double v,
                                  double sigmaY, double sigmaZ)
{
    if (x <= 0)
        return 0;
    const R numerator = R(q) * 1000000 * v;
    const R denominator = kTwoPi * R(uS) * sigmaY * sigmaZ;
    const double f1 = ToDouble(numerator / denominator);
    const double f2 = ToDouble(Gaussian(R(y), sigmaY));
    return (R(f1) * f2).value();
}

// The whole chain in the calculate command's order, each result held as a
// double; Inputs is PlumeInputs (plume.h). With a mixing height the lid is
// that height, and in classes other than "E" and "F" a plume centre above it
// has gone through the lid: nothing reaches the receptor, and the chain stops
// there. Without one the lid is the calculator's.
template <class R, class Inputs>
long double PlumeConcentrationUnderLid(const Inputs& in, std::optional<double> mixingHeight)
{
    const double uS = WindAtReleaseHeight<R>(in.cls, in.urban, in.hStack, in.zRef, in.uRef);
    const double h = ToDouble(R(EffectiveReleaseHeight<R>(in.cls, in.x, in.dStack, in.vGas,
                                                          in.hStack, uS, in.tGas, in.tAmb)));
    if (mixingHeight && !IsStable(in.cls) && h > *mixingHeight)
        return 0;
    const double sigmaY = ToDouble(R(SigmaY<R>(in.cls, in.x)));
    const double sigmaZ = ToDouble(R(SigmaZ<R>(in.cls, in.x)));
    const double v =
        mixingHeight
            ? ToDouble(R(VerticalTermUnderLid<R>(in.cls, *mixingHeight, h, in.z, sigmaZ)))
            : ToDouble(R(VerticalTerm<R>(in.cls, in.uRef, h, in.z, sigmaZ)));
    return ReceptorConcentration<R>(in.q, uS, in.x, in.y, v, sigmaY, sigmaZ);
}

template <class R, class Inputs>
long double PlumeConcentration(const Inputs& in)
{
    return PlumeConcentrationUnderLid<R>(in, std::nullopt);
}

} // namespace chain

#endif

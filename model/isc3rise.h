#ifndef VELTRANE_MODEL_ISC3RISE_H
#define VELTRANE_MODEL_ISC3RISE_H

// The hour and the source of the ISC3 model (isc3.h) up to the final plume
// rise, written once over the arithmetic type R as model/chain.h writes the
// calculator's chain: Extended in the program (isc3.cpp), a plain floating
// type for a reference or a benchmark. Each result is held as a double.

#include <algorithm>
#include <array>
#include <stdexcept>

#include "model/isc3.h"

namespace isc3::chain {

inline constexpr long double kGravity = 9.80616L;
// ISCST3 writes the exponent 1/3 as 0.333333.
inline constexpr long double kThird = 0.333333L;
inline constexpr long double kPi = 3.141592653589793238462643383279502884L;
inline constexpr long double kDegree = kPi / 180;
// An exact zero of the stability parameter stands in as this.
inline constexpr double kNoStability = 1e-10;

inline constexpr std::array<double, kClassCount> kRuralExponents = {0.07, 0.07, 0.10,
                                                                     0.15, 0.35, 0.55};
inline constexpr std::array<double, kClassCount> kUrbanExponents = {0.15, 0.15, 0.20,
                                                                     0.25, 0.30, 0.30};
// dtheta/dz in K/m, rural and urban alike.
inline constexpr std::array<double, kClassCount> kThetaGradients = {0, 0, 0, 0, 0.020, 0.035};
inline constexpr double kUrbanSulphurDioxideDecay = 4.81e-5;

inline int ClassIndexOf(int stabilityClass)
{
    if (stabilityClass < 1 || stabilityClass > 7)
        throw std::invalid_argument("stability class outside 1 to 7");
    return std::min(stabilityClass, 6) - 1;
}

// eq 1-6: a stack below 10 m takes the wind at 10 m, which an anemometer at
// 10 m or lower measures as it is.
template <class R>
double WindAtStack(double speed, double anemometerHeight, double stackHeight, double exponent)
{
    double us = speed;
    if (stackHeight >= 10)
        us = ToDouble(R(speed) * Power(R(stackHeight) / anemometerHeight, R(exponent)));
    else if (anemometerHeight > 10)
        us = ToDouble(R(speed) * Power(R(10) / anemometerHeight, R(exponent)));
    return std::max(us, 1.0);
}

// eq 1-7: the tip lowers the plume when the gas leaves slower than 1.5 us.
template <class R>
double DownwashedHeight(double hs, double ds, double vs, double us)
{
    if (!(R(vs) < R(1.5L) * us))
        return hs;
    return std::max(ToDouble(R(hs) - R(2) * ds * (R(1.5L) - R(vs) / us)), 0.0);
}

struct FinalRise {
    double crossover = 0;
    bool buoyant = false;
    double rise = 0;
    double buoyantDistance = 0;
    double momentumDistance = 0;
};

// Unstable and neutral air (V2 1.1.4.3 to 1.1.4.5): the crossover of eqs 1-10
// and 1-11 chooses between the buoyant rise and the momentum rise of eq 1-16.
template <class R>
FinalRise UnstableFinalRise(double fb, double ts, double ta, double ds, double vs, double us)
{
    FinalRise f;
    const bool strong = fb >= 55;
    f.crossover = strong
        ? ToDouble(R(0.00575L) * ts * Power(R(vs) * vs / ds, R(kThird)))
        : ToDouble(R(0.0297L) * ts * Power(R(vs) / (R(ds) * ds), R(kThird)));
    f.buoyant = R(ts) - ta >= R(f.crossover);
    if (f.buoyant)
        f.rise = strong ? ToDouble(R(38.71L) * Power(R(fb), R(0.6L)) / us)
                        : ToDouble(R(21.425L) * Power(R(fb), R(0.75L)) / us);
    else
        f.rise = ToDouble(R(3) * ds * vs / us);
    f.buoyantDistance = strong ? ToDouble(R(119) * Power(R(fb), R(0.4L)))
                               : ToDouble(R(49) * Power(R(fb), R(0.625L)));
    const R speeds = R(vs) + R(3) * us;
    f.momentumDistance = ToDouble(R(4) * ds * speeds * speeds / (R(vs) * us));
    return f;
}

// Stable air (V2 1.1.4.7 to 1.1.4.9). ISCST3 takes the crossover of eq 1-18
// with the air's temperature where the guide prints the gas's, and bounds the
// buoyant rise by the calm-wind rise 4 Fb^0.25 s^-0.375.
template <class R>
FinalRise StableFinalRise(double fb, double fm, double ts, double ta, double ds, double vs,
                          double us, double s, double rootS)
{
    FinalRise f;
    f.crossover = ToDouble(R(0.019582L) * vs * ta * rootS);
    f.buoyant = R(ts) - ta >= R(f.crossover);
    if (f.buoyant) {
        const double windy = ToDouble(R(2.6L) * Power(R(fb) / (R(us) * s), R(kThird)));
        const double calm =
            ToDouble(R(4) * Power(R(fb), R(0.25L)) * Power(R(s), R(-0.375L)));
        f.rise = std::min(windy, calm);
    } else {
        const double stable = ToDouble(R(1.5L) * Power(R(fm) / (R(us) * rootS), R(kThird)));
        const double unstable = ToDouble(R(3) * ds * vs / us);
        f.rise = std::min(stable, unstable);
    }
    f.buoyantDistance = ToDouble(R(2.0715L) * us / rootS);
    f.momentumDistance = ToDouble(R(0.5L) * kPi * us / rootS);
    return f;
}

template <class R>
SourceHour SourceHourOf(const Hour& hour, const Source& source, const Options& options)
{
    SourceHour h;
    h.classIndex = ClassIndexOf(hour.stabilityClass);
    h.stable = h.classIndex >= 4;
    h.urban = options.terrain == Terrain::Urban;
    const bool regulatory = options.regulatoryDefault;
    const bool calm = hour.speed == 0;
    if ((calm && (regulatory || !options.noCalm)) || hour.mixingHeight <= 0 ||
        (!h.stable && source.height > hour.mixingHeight)) {
        h.silent = true;
        return h;
    }

    // eqs 1-4, 1-5 use the direction the wind blows from.
    const R from = (R(hour.flowVector) + 180) * kDegree;
    h.sinFrom = ToDouble(Sin(from));
    h.cosFrom = ToDouble(Cos(from));
    h.sourceX = source.x;
    h.sourceY = source.y;
    h.emission = source.emission;

    const auto& exponents = !regulatory && options.windExponents
        ? *options.windExponents
        : (h.urban ? kUrbanExponents : kRuralExponents);
    const double speed = calm ? 1 : hour.speed;
    h.windAtStack = WindAtStack<R>(speed, hour.anemometerHeight, source.height,
                                   exponents[h.classIndex]);
    const double us = h.windAtStack;
    const double ds = source.diameter;
    const double vs = source.exitVelocity;
    h.diameter = ds;
    h.exitVelocity = vs;
    h.releaseHeight = !regulatory && options.noStackTipDownwash
        ? source.height
        : DownwashedHeight<R>(source.height, ds, vs, us);

    const double ta = hour.temperature;
    double ts = source.exitTemperature;
    if (ts < 0)
        ts = ToDouble(R(ta) - ts);
    h.exitTemperature = std::max(ts, ta);
    ts = h.exitTemperature;
    const R area = R(ds) * ds;
    h.buoyancyFlux = ToDouble(kGravity * R(vs) * area * (R(ts) - ta) / (R(4) * ts));
    h.momentumFlux = ToDouble(R(vs) * vs * area * ta / (R(4) * ts));

    // The stability parameter s (V2 1.1.4.6), of the air's temperature.
    const auto& gradients =
        !regulatory && options.thetaGradients ? *options.thetaGradients : kThetaGradients;
    const double gradient = gradients[h.classIndex];
    h.stability = gradient == 0 ? kNoStability : ToDouble(kGravity * R(gradient) / ta);
    h.rootStability =
        gradient == 0 ? kNoStability : ToDouble(Power(R(h.stability), R(0.5L)));

    const FinalRise f = h.stable
        ? StableFinalRise<R>(h.buoyancyFlux, h.momentumFlux, ts, ta, ds, vs, us, h.stability,
                             h.rootStability)
        : UnstableFinalRise<R>(h.buoyancyFlux, ts, ta, ds, vs, us);
    h.crossover = f.crossover;
    h.buoyant = f.buoyant;
    h.finalRise = f.rise;
    h.buoyantDistance = f.buoyantDistance;
    h.momentumDistance = f.momentumDistance;
    h.finalRiseDistance = std::max(f.buoyantDistance, f.momentumDistance);

    h.mixingHeight = hour.mixingHeight;
    h.lid = !h.stable && hour.mixingHeight < 10000;
    if (regulatory)
        h.decay = h.urban && options.sulphurDioxide ? kUrbanSulphurDioxideDecay : 0;
    else
        h.decay = options.decay;
    h.gradualRise = !regulatory && options.gradualRise;
    h.buoyancyDispersion = regulatory || !options.noBuoyancyDispersion;
    return h;
}

} // namespace isc3::chain

#endif

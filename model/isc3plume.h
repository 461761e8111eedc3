#ifndef VELTRANE_MODEL_ISC3PLUME_H
#define VELTRANE_MODEL_ISC3PLUME_H

// The receptor's part of the ISC3 model (isc3.h) over the arithmetic type R,
// as isc3rise.h writes the source hour's: the gradual rise, the dispersion
// coefficients, the vertical term and the concentration.

#include <algorithm>
#include <array>
#include <cmath>

#include "model/chain.h"
#include "model/isc3.h"
#include "model/isc3rise.h"

namespace isc3::chain {

// Horizontal angle of the rural coefficients (V2 Table 1-1): c in degrees, d
// in degrees per unit of ln(x in km).
struct Angle {
    double c;
    double d;
};
inline constexpr std::array<Angle, kClassCount> kRuralAngles = {{
    {24.1667, 2.5334},
    {18.333, 1.8096},
    {12.5, 1.0857},
    {8.333, 0.72382},
    {6.25, 0.54287},
    {4.1667, 0.36191},
}};

// Briggs's urban coefficients (McElroy-Pooler), V2 Table 1-3.
inline constexpr std::array<double, kClassCount> kUrbanSigmaY = {0.32, 0.32, 0.22,
                                                                  0.16, 0.11, 0.11};

inline constexpr double kSigmaZLimit = 5000;

// Gradual rise at distance x (V2 1.1.4.10): the larger of the buoyant and the
// momentum rise, never above the final rise. Both are found for every source,
// so a source of no buoyancy still has its momentum rise.
template <class R>
double GradualRise(const SourceHour& h, double x)
{
    const double us = h.windAtStack;
    const double fb = std::max(h.buoyancyFlux, 1e-10);
    const double xp = std::max(std::min(x, h.buoyantDistance), 1.0);
    const double buoyant = ToDouble(R(1.60L) * Power(R(fb) * xp * xp, R(kThird)) / us);

    const R beta = R(1) / 3 + R(us) / h.exitVelocity;
    const double xm = std::min(x, h.momentumDistance);
    double momentum = 0;
    if (h.stable) {
        const double root = h.rootStability;
        const double growth = ToDouble(R(3) * h.momentumFlux * Sin(R(root) * xm / us) /
                                       (beta * beta * us * root));
        momentum = ToDouble(Power(R(std::max(1e-10, growth)), R(kThird)));
    } else {
        momentum = ToDouble(
            Power(R(3) * h.momentumFlux * xm / (beta * beta * us * us), R(kThird)));
    }
    momentum = std::min(momentum, ToDouble(R(3) * h.diameter * h.exitVelocity / us));
    return std::min(std::max(buoyant, momentum), h.finalRise);
}

// Rural: Pasquill-Gifford (V2 Tables 1-1, 1-2) in km; urban: Briggs (Tables
// 1-3, 1-4) in m.
template <class R>
double SigmaY(const SourceHour& h, double x)
{
    if (h.urban) {
        const R widening = Power(R(1) + R(0.0004L) * x, R(-0.5L));
        return ToDouble(R(kUrbanSigmaY[h.classIndex]) * x * widening);
    }
    const Angle& angle = kRuralAngles[h.classIndex];
    const R xk = R(x) / 1000;
    const R theta = R(0.017453293L) * (R(angle.c) - R(angle.d) * Ln(xk));
    return ToDouble(R(465.11628L) * xk * Tan(theta));
}

template <class R>
double SigmaZ(const SourceHour& h, double x)
{
    if (h.urban) {
        const R xr(x);
        switch (h.classIndex) {
        case 0:
        case 1:
            return ToDouble(R(0.24L) * xr * Power(R(1) + R(0.001L) * xr, R(0.5L)));
        case 2:
            return ToDouble(R(0.20L) * xr);
        case 3:
            return ToDouble(R(0.14L) * xr * Power(R(1) + R(0.0003L) * xr, R(-0.5L)));
        default:
            return ToDouble(R(0.08L) * xr * Power(R(1) + R(0.0015L) * xr, R(-0.5L)));
        }
    }
    if (h.classIndex == 0 && x > ::chain::kClassALastBound)
        return kSigmaZLimit;
    // Found for every x: the last band of every class but A is unbounded.
    const auto band = std::ranges::find_if(
        ::chain::kVerticalBands[h.classIndex],
        [x](const ::chain::VerticalBand& b) { return x <= b.upper; });
    return ToDouble(R(band->a) * Power(R(x) / 1000, R(band->b)));
}

// Buoyancy-induced dispersion (V2 1.1.5.4): the rise adds (rise / 3.5)^2.
template <class R>
double WithBuoyancy(double sigma, double rise)
{
    const R spread = R(rise) / 3.5L;
    return ToDouble(Power(R(sigma) * sigma + spread * spread, R(0.5L)));
}

template <class R>
Plume PlumeAt(const SourceHour& h, double x)
{
    Plume p{};
    p.rise = x < h.finalRiseDistance ? GradualRise<R>(h, x) : h.finalRise;
    p.height = ToDouble(R(h.releaseHeight) + (h.gradualRise ? p.rise : h.finalRise));
    p.sigmaY = SigmaY<R>(h, x);
    p.sigmaZ = SigmaZ<R>(h, x);
    if (h.buoyancyDispersion) {
        p.sigmaY = WithBuoyancy<R>(p.sigmaY, p.rise);
        p.sigmaZ = WithBuoyancy<R>(p.sigmaZ, p.rise);
    }
    p.sigmaZ = std::min(p.sigmaZ, kSigmaZLimit);
    return p;
}

template <class R>
long double VerticalTerm(const SourceHour& h, double he, double zr, double sigmaZ)
{
    const R a0 = R(-1) / (R(2) * sigmaZ * sigmaZ);
    if (!h.lid)
        return (Exp(a0 * (R(zr) - he) * (R(zr) - he)) + Exp(a0 * (R(zr) + he) * (R(zr) + he)))
            .value();
    const double zi = h.mixingHeight;
    if (R(sigmaZ) / zi >= R(1.6L))
        return (Power(R(2) * kPi, R(0.5L)) * sigmaZ / zi).value();
    if (zr > zi)
        return 0;
    const auto term = [&](R t) {
        const R exponent = a0 * t * t;
        return exponent > R(-50) ? Exp(exponent) : R(0);
    };
    R v = term(R(zr) - he) + term(R(zr) + he);
    for (int i = 1; i <= 100; ++i) {
        const R image = R(2 * i) * zi;
        const R order = term(R(zr) - (image - he)) + term(R(zr) + (image - he)) +
                        term(R(zr) - (image + he)) + term(R(zr) + (image + he));
        v = v + order;
        if (order <= R(5e-9L))
            break;
    }
    return v.value();
}

template <class R>
long double Concentration(const SourceHour& h, const Receptor& r)
{
    if (h.silent)
        return 0;
    // eqs 1-4, 1-5.
    const R dx = R(r.x) - h.sourceX;
    const R dy = R(r.y) - h.sourceY;
    const double x = ToDouble(-(dx * h.sinFrom + dy * h.cosFrom));
    const double y = ToDouble(dx * h.cosFrom - dy * h.sinFrom);
    // ISCST3 leaves out receptors more than 50 degrees off the axis.
    if (R(std::fabs(y)) > R(1.191754L) * x)
        return 0;
    if (Power(R(x) * x + R(y) * y, R(0.5L)) < R(0.99L))
        return 0;
    const Plume p = PlumeAt<R>(h, x);
    if (!h.stable && p.height > h.mixingHeight)
        return 0;
    const R lateral = -(R(y) * y) / (R(2) * p.sigmaY * p.sigmaY);
    if (lateral <= R(-18))
        return 0;
    const double v = ToDouble(R(VerticalTerm<R>(h, p.height, r.flagpole, p.sigmaZ)));
    // A receptor above the lid has no logarithm to test.
    if (v == 0)
        return 0;
    // eq 1-1 with the decay term of V2 1.1.7.
    const R decay = Exp(-(R(h.decay) * x) / h.windAtStack);
    const R share = decay * v / (R(2) * kPi * h.windAtStack * p.sigmaY * p.sigmaZ);
    if (Ln(share) + lateral <= R(-50))
        return 0;
    return (R(h.emission) * 1000000 * share * Exp(lateral)).value();
}

} // namespace isc3::chain

#endif

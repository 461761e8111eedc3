#ifndef VELTRANE_MODEL_DISPERSION_H
#define VELTRANE_MODEL_DISPERSION_H

// The Gaussian plume model of one stack: wind at the release height, the
// effective release height, the dispersion coefficients, the vertical term
// with its reflections, and the concentration at the receptor.
//
// Each function computes in Extended (long double) and rounds to double only
// where its comment says; the caller holds every result as a double
// (ToDouble) before it passes it on. The first floating-point fault in
// evaluation order throws FloatingPointError (extended.h); underflow passes,
// so far-away reflections and receptors contribute exactly 0. No function
// checks its arguments beyond the tests against 0 that its comment names.
//
// The class text is one of "A" to "F", compared whole and case-sensitively
// ("d" and "D " are not "D"). The functions that need coefficients of the
// class (WindAtReleaseHeight, SigmaY, SigmaZ) throw std::invalid_argument for
// any other text, the empty one included, whatever their other arguments. The
// others treat every text but "E" and "F" as an unstable or neutral class.

#include <string>
#include <vector>

#include "model/extended.h"

using StabilityClass = std::string;

// 1 for urban terrain; any other value selects the rural exponents.
using UrbanFlag = int;

// Wind speed in m/s at the top of a stack of height hStack, from the speed
// uRef measured at height zRef (exactly 0, also -0, stands for 10 m):
// uRef * (hStack / zRef)^p with the exponent p of the class and terrain
// (urban A, B 0.15; C 0.20; D 0.25; E, F 0.30; rural A, B 0.07; C 0.10;
// D 0.15; E 0.35; F 0.55). The speed is rounded to double and then raised to
// 1 m/s if it is below, so callers may divide by it.
// Examples:
//   WindAtReleaseHeight("D", 1, 50, 10, 5) is 5 * 5^0.25 = 7.4767...
//   WindAtReleaseHeight("D", 1, 50, 0, 5) is the same (zRef 0 means 10 m).
//   WindAtReleaseHeight("F", 0, 5, 10, 0.5) is 1 (0.342 raised to the floor).
//   WindAtReleaseHeight("A", 1, 0, 10, 5) is 1.
// Failures:
//   hStack and zRef nonzero with opposite signs: InvalidOperation.
//   a speed beyond the range of a double (uRef 1e308, hStack 1000, zRef 10):
//   Overflow.
//   cls not "A" to "F": std::invalid_argument.
double WindAtReleaseHeight(const StabilityClass& cls, UrbanFlag urban, double hStack,
                           double zRef, double uRef);

// Effective release height in m at downwind distance x: the stack height
// lowered by tip downwash (when 1.5 * uS > vGas), plus the momentum rise when
// the gas is not warmer than the air (tGas <= tAmb, in °C), else the Briggs
// buoyant rise 1.6 * Fb^(1/3) * x^(2/3) / uS up to the distance of final rise
// and constant beyond it. Classes "E" and "F" limit the rise by the stable
// law 2.4 * (Fb / (uS * s))^(1/3) beyond the distance xs when xs lies before
// the distance of final rise. Any other text is taken as unstable or neutral.
// The downwashed height, the buoyancy flux Fb, the distance of final rise, the
// stability parameter s and xs are rounded to double as they are computed;
// the result is returned unrounded. uS is the result of WindAtReleaseHeight
// (at least 1).
// Examples (dStack 1, vGas 10, hStack 50, uS 5 unless said):
//   EffectiveReleaseHeight("D", 1000, 1, 10, 50, 5, 150, 20) = 69.5...
//   EffectiveReleaseHeight("D", 100, ..., 150, 20) = 63.5... (still rising)
//   EffectiveReleaseHeight("D", 0, ..., 150, 20) = 50 (no rise at the stack)
//   EffectiveReleaseHeight("F", 1000, 1, 10, 50, 1, 150, 20) = 94.6...
//   EffectiveReleaseHeight(any, x, 1, 10, 50, 5, 20, 20) = 56 (momentum rise)
//   EffectiveReleaseHeight(any, x, 1, 5, 50, 5, 20, 20) = 52 (downwash to 49)
// Failures, all on the buoyant path (tGas > tAmb):
//   tGas -273: DivisionByZero. A negative buoyancy flux (negative vGas, or
//   tGas below -273): InvalidOperation. A negative x: InvalidOperation.
//   "E" or "F" with tAmb -273: DivisionByZero; below -273: InvalidOperation.
//   A flux or distance beyond the range of a double: Overflow.
long double EffectiveReleaseHeight(const StabilityClass& cls, double x, double dStack,
                                   double vGas, double hStack, double uS, double tGas,
                                   double tAmb);

// Where the effective release height changes its law along the distance, for
// the same arguments as EffectiveReleaseHeight less x. On the momentum path
// (tGas <= tAmb) the height is the same at every x and end is 0. On the
// buoyant path the height grows with x up to end, the distance of final rise,
// and stays constant from there on; when stable air ("E", "F") stops the rise
// first, end is that distance xs instead and jumps is true: the height just
// below xs (the gradual rise) is not the height from xs on (the stable law).
// hDown is the stack height after tip downwash, from which the rise is
// counted: below end the height is hDown plus a rise that grows as x^(2/3).
// Faults exactly as EffectiveReleaseHeight does for any x >= 0.
// Example: RiseDistancesOf("D", 1, 10, 50, 5, 150, 20) has end 173.05... and
//   hDown 50; with "F" and uS 1, end 53.8... and jumps.
struct RiseDistances {
    double end = 0;
    bool jumps = false;
    double hDown = 0;
};
RiseDistances RiseDistancesOf(const StabilityClass& cls, double dStack, double vGas,
                              double hStack, double uS, double tGas, double tAmb);

// Horizontal dispersion coefficient in m at downwind distance x in m, by the
// Pasquill-Gifford angle of the class: with xk = x / 1000,
// 465.11628 * xk * tan(0.017453293 * (c - d * ln xk)). 0 for x <= 0. The
// angle is not bounded, so absurd distances can give a negative value.
// Examples: SigmaY("D", 1000) = 68.1..., SigmaY("A", 1000) = 209...,
//   SigmaY("F", 0) = 0.
// Failure: cls not "A" to "F": std::invalid_argument, whatever x.
long double SigmaY(const StabilityClass& cls, double x);

// Whether SigmaY certainly grows with x over the whole of [from, to]
// (0 < from <= to): the angle of the class stays between 0 and 90 degrees
// there and the growth of the distance outweighs the narrowing of the angle
// (sin 2θ above 2 × 0.017453293 × d) at both ends, hence everywhere between.
// True for every class from a metre to thousands of kilometres.
// Examples: SigmaYIncreasesOver("A", 1, 50000) is true;
//   SigmaYIncreasesOver("A", 1, 1e10) is false (the angle turns negative).
// Failure: cls not "A" to "F": std::invalid_argument.
bool SigmaYIncreasesOver(const StabilityClass& cls, double from, double to);

// The least and the greatest of x times the relative growth of SigmaY with x
// (x σy'/σy = 1 - 2 × 0.017453293 × d / sin 2θ) over [from, to], where
// SigmaYIncreasesOver(cls, from, to) holds; both lie between 0 and 1.
// Example: SigmaYGrowthOver("D", 1000, 1000) is about 0.913 twice.
// Failure: cls not "A" to "F": std::invalid_argument.
struct GrowthRange {
    long double least;
    long double greatest;
};
GrowthRange SigmaYGrowthOver(const StabilityClass& cls, double from, double to);

// x times the relative growth of SigmaZ with x (x σz'/σz) at x:
// the exponent b of the band that holds x, or 0 where the coefficient is held
// at 5000 m ("A" beyond 3110 m, and "A", "B", "C" once the law reaches 5000)
// and for x <= 0.
// Examples: SigmaZGrowth("D", 1000) is 0.81066; SigmaZGrowth("A", 4000) is 0.
// Failure: cls not "A" to "F": std::invalid_argument.
double SigmaZGrowth(const StabilityClass& cls, double x);

// Vertical dispersion coefficient in m at downwind distance x in m:
// a * (x / 1000)^b with a and b of the band of the class that holds x (every
// band holds its upper bound), rounded to double. Classes "A", "B" and "C"
// are limited to 5000 m, and "A" beyond 3110 m is 5000 at once. 0 for x <= 0.
// Examples: SigmaZ("D", 1000) = 32.093 exactly, SigmaZ("A", 100) = 13.9...
//   (the band up to 100 m), SigmaZ("A", 3110) = 5000, SigmaZ("B", 1e6) = 5000,
//   SigmaZ("D", 1e9) = 51846.0... (never limited).
// Failures: a power law beyond the range of a double, before the limit is
//   applied ("B" at x 1e308): Overflow. cls not "A" to "F":
//   std::invalid_argument, whatever x.
long double SigmaZ(const StabilityClass& cls, double x);

// The upper bounds in m of the distance bands of SigmaZ for the class, in
// increasing order: SigmaZ follows one smooth law from just above one bound
// up to and including the next, and may jump at a bound. The last band, which
// has no upper bound, is not listed; for "A" the last bound is 3110, beyond
// which the coefficient is 5000.
// Examples: SigmaZBandBounds("C") is empty; SigmaZBandBounds("B") is
//   {200, 400}. Failure: cls not "A" to "F": std::invalid_argument.
std::vector<double> SigmaZBandBounds(const StabilityClass& cls);

// Vertical term of the plume at height z for the plume centre at height h
// with vertical coefficient sigmaZ: the plume and its ground reflection,
// exp(-(z - h)^2 / (2 sigmaZ^2)) + exp(-(z + h)^2 / (2 sigmaZ^2)), each
// rounded to double, plus for classes other than "E" and "F" ten orders of
// reflections at a mixing lid of L = 320 * uRef metres (uRef the wind as
// measured, not the wind at the release height), their sum rounded to double
// after every term. 0 for sigmaZ <= 0.
// Examples:
//   VerticalTerm("D", 5, 50, 0, 32.093) = 0.594... (lid terms 0 there).
//   VerticalTerm("A", 1, 50, 0, 453.85) = 3.56..., of which 1.99 direct.
//   VerticalTerm("E", u, h, z, s) is the direct part alone, for every u.
//   VerticalTerm("D", 0, h, z, s) is 21 times the direct part.
// Failure: a lid height or reflection offset beyond the range of a double
//   (uRef 1e306 for any class; uRef 1e305 for a class with a lid): Overflow.
long double VerticalTerm(const StabilityClass& cls, double uRef, double h, double z,
                         double sigmaZ);

// VerticalTerm under a lid at height lid in m given directly (a mixing
// height of the weather) instead of found from the wind: the same terms,
// rounded the same way, so that VerticalTermUnderLid(cls, 320 * uRef, h, z, s)
// equals VerticalTerm(cls, uRef, h, z, s) wherever 320 * uRef is exact.
// Examples:
//   VerticalTermUnderLid("D", 1600, 50, 0, 32.093) = VerticalTerm("D", 5, ...).
//   VerticalTermUnderLid("A", 400, 50, 0, 453.85) = 2.853..., of which 1.99
//   direct: the images at 800 m, 1600 m, ... add 0.87.
//   VerticalTermUnderLid("F", L, h, z, s) is the direct part alone, for every L.
// Failure: a reflection offset beyond the range of a double (a lid of 1e307
//   in a class with a lid): Overflow.
long double VerticalTermUnderLid(const StabilityClass& cls, double lid, double h, double z,
                                 double sigmaZ);

// Concentration in µg/m³ at the receptor for an emission rate q in g/s and
// the wind uS at the release height:
// q * 1e6 * v / (2π * uS * sigmaY * sigmaZ) * exp(-y^2 / (2 sigmaY^2)), both
// factors rounded to double, their product unrounded. 0 for x <= 0, before
// anything is divided.
// Examples: ReceptorConcentration(100, 6, 1000, 0, 0.594..., 68.1..., 32.093)
//   = 721...; with y 50, 551...; with x 0, 0.
// Failures: a concentration beyond the range of a double: Overflow. A zero
//   sigmaY or sigmaZ with x > 0: DivisionByZero (InvalidOperation if v is 0
//   too).
long double ReceptorConcentration(double q, double uS, double x, double y, double v,
                                  double sigmaY, double sigmaZ);

#endif

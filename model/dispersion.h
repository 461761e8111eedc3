#ifndef VELTRANE_MODEL_DISPERSION_H
#define VELTRANE_MODEL_DISPERSION_H

// The Gaussian plume model of one stack: wind at the release height, the
// effective release height, the dispersion coefficients, the vertical term
// with its reflections, and the concentration at the receptor.
//
// Each function computes in long double and rounds to double only where its
// comment says; the caller holds every result as a double (ToDouble) before
// it passes it on. A floating-point fault throws FloatingPointError
// (extended.h). The class text is one of "A" to "F", compared whole and
// case-sensitively. The functions that need coefficients of the class
// (WindAtReleaseHeight, SigmaY, SigmaZ) throw std::invalid_argument for any
// other text, the empty one included; the others treat every text but "E" and
// "F" as a class with a mixing lid.

#include <string>

#include "extended.h"

using StabilityClass = std::string;

// 1 for urban terrain, 0 for rural.
using UrbanFlag = int;

// Wind speed at the top of the stack from the speed uRef measured at height
// zRef (exactly 0 stands for 10 m), by the power law of the class and terrain.
// Never below 1 m/s. Throws FloatingPointError(InvalidOperation) when hStack
// and zRef have opposite signs.
// Example: WindAtReleaseHeight("D", 1, 50, 10, 5) is 5 * 5^0.25 = 7.4767...
double WindAtReleaseHeight(const StabilityClass& cls, UrbanFlag urban, double hStack,
                           double zRef, double uRef);

// Effective release height: the stack height after tip downwash plus the
// momentum rise (gas not warmer than the air) or the Briggs buoyant rise at
// downwind distance x. Returned unrounded.
// Example: EffectiveReleaseHeight("D", 1000, 1, 10, 50, 5, 150, 20) = 69.5...
long double EffectiveReleaseHeight(const StabilityClass& cls, double x, double dStack,
                                   double vGas, double hStack, double uS, double tGas,
                                   double tAmb);

// Horizontal dispersion coefficient at downwind distance x; 0 for x <= 0.
long double SigmaY(const StabilityClass& cls, double x);

// Vertical dispersion coefficient at downwind distance x; 0 for x <= 0.
long double SigmaZ(const StabilityClass& cls, double x);

// Vertical term of the plume: the plume and its ground reflection, plus ten
// orders of reflections at a mixing lid of 320 * uRef metres for classes
// other than "E" and "F". 0 for sigmaZ <= 0.
long double VerticalTerm(const StabilityClass& cls, double uRef, double h, double z,
                         double sigmaZ);

// Concentration in micrograms per cubic metre for an emission rate q in g/s;
// 0 for x <= 0.
long double ReceptorConcentration(double q, double uS, double x, double y, double v,
                                  double sigmaY, double sigmaZ);

#endif

#ifndef VELTRANE_MODEL_PLUME_H
#define VELTRANE_MODEL_PLUME_H

// The whole concentration calculation of the main window, from the values it
// reads to the concentration it formats.

#include <optional>

#include "model/dispersion.h"

struct PlumeInputs {
    double q;           // emission rate, g/s
    StabilityClass cls; // "A" to "F"
    double x;           // downwind distance of the receptor, m
    double y;           // crosswind distance of the receptor, m
    double z;           // height of the receptor, m
    double hStack;      // stack height, m
    double dStack;      // stack diameter, m
    double vGas;        // gas exit velocity, m/s
    double tGas;        // gas temperature, °C
    double uRef;        // wind speed measured at zRef, m/s
    double zRef;        // height of the wind measurement, m (0 means 10)
    UrbanFlag urban;    // 1 urban, 0 rural
    double tAmb;        // ambient temperature, °C
};

// Runs the model in its fixed order, each intermediate result held as a
// double: WindAtReleaseHeight, EffectiveReleaseHeight, SigmaY, SigmaZ,
// VerticalTerm (with the wind as measured), ReceptorConcentration (with the
// wind at the release height). Returns the concentration in µg/m³ unrounded.
// Checks nothing of its own: the caller has tested q and cls; faults throw
// FloatingPointError, an unknown class std::invalid_argument.
// Example: the reference stack (q 100, "D", x 1000, y 0, z 0, h 50, d 1, v 10,
// ts 150, u 5 at 10 m, urban, t 20) gives about 289.
long double PlumeConcentration(const PlumeInputs& in);

// The same chain under the lid of a site run's hour. With a mixing height
// the lid is that height (VerticalTermUnderLid), and in classes other than
// "E" and "F" a plume whose effective height at x is above it has gone
// through the lid: the result is 0, found before the dispersion coefficients.
// Without one it is PlumeConcentration(in), to the last bit.
// Examples: the reference stack with a mixing height of 1600 m gives what it
// gives without one (a lid of 320 * 5 m); with 60 m (below its height of
// 69.5 m at 1000 m) it gives 0 in "D", and in "E" what it gives without one.
// Failures: as PlumeConcentration.
long double PlumeConcentrationUnderLid(const PlumeInputs& in, std::optional<double> mixingHeight);

#endif

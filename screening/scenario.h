#ifndef VELTRANE_SCREENING_SCENARIO_H
#define VELTRANE_SCREENING_SCENARIO_H

// One stack under one weather, as the calculator's main window takes it, and
// the concentration of the calculator's chain at a receptor point with its
// floating-point fault caught: what every screening below is made of.

#include <optional>
#include <string>

#include "model/dispersion.h"
#include "model/extended.h"
#include "model/plume.h"

// The calculator's inputs without the receptor point.
struct Scenario {
    double emission = 0;       // g/s, above 0
    double stackHeight = 0;    // m
    double stackDiameter = 0;  // m
    double exitVelocity = 0;   // m/s
    double gasTemperature = 0; // °C
    double windSpeed = 0;      // m/s, measured at windHeight
    double windHeight = 10;    // m (0 means 10, as in the calculator)
    UrbanFlag urban = 1;       // 1 urban, 0 rural
    StabilityClass cls;        // "A" to "F"
    double airTemperature = 0; // °C
};

// The main window's inputs for this scenario and receptor.
PlumeInputs ToPlumeInputs(const Scenario& scenario, double x, double y, double z);

// The value of one point of the model, or the fault that stopped it.
struct Outcome {
    long double concentration = 0; // µg/m³, meaningful only without a fault
    std::optional<FloatingPointFault> fault;

    bool ok() const { return !fault; }
};

// The message of a fault, as the calculator's error box shows it without the
// full stop: "Invalid floating point operation", "Floating point division by
// zero", "Floating point overflow".
std::string FaultMessage(FloatingPointFault fault);

// Exactly PlumeConcentration at (x, y, z), with a fault caught as the
// outcome's fault. Example: the reference stack (100 g/s, 50 m, 1 m, 10 m/s,
// 150 °C, 5 m/s at 10 m, urban, "D", 20 °C) at (1000, 0, 0) gives
// 288.78278...
Outcome ConcentrationAt(const Scenario& scenario, double x, double y, double z);

#endif

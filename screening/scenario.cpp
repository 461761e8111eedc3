#include "screening/scenario.h"

PlumeInputs ToPlumeInputs(const Scenario& scenario, double x, double y, double z)
{
    return {.q = scenario.emission,
            .cls = scenario.cls,
            .x = x,
            .y = y,
            .z = z,
            .hStack = scenario.stackHeight,
            .dStack = scenario.stackDiameter,
            .vGas = scenario.exitVelocity,
            .tGas = scenario.gasTemperature,
            .uRef = scenario.windSpeed,
            .zRef = scenario.windHeight,
            .urban = scenario.urban,
            .tAmb = scenario.airTemperature};
}

std::string FaultMessage(FloatingPointFault fault)
{
    return FloatingPointError(fault).what();
}

Outcome ConcentrationAt(const Scenario& scenario, double x, double y, double z)
{
    try {
        return {PlumeConcentration(ToPlumeInputs(scenario, x, y, z)), std::nullopt};
    } catch (const FloatingPointError& error) {
        return {0, error.fault()};
    }
}

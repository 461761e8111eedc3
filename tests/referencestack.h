#ifndef VELTRANE_TESTS_REFERENCESTACK_H
#define VELTRANE_TESTS_REFERENCESTACK_H

// The calculator's reference stack, the one scenario that the tests and the
// screening figures are checked on: 100 g/s, 50 m, 1 m, 10 m/s, 150 °C, wind
// 5 m/s at 10 m, urban, class "D", air at 20 °C. Its figures, for reading
// the tests: 288.78278... µg/m³ at (1000, 0, 0) and the maximum along the
// axis over 100..50000 m, 335.01665... µg/m³ at 1428 m.

#include "screening/scenario.h"

inline Scenario ReferenceStack()
{
    return {.emission = 100,
            .stackHeight = 50,
            .stackDiameter = 1,
            .exitVelocity = 10,
            .gasTemperature = 150,
            .windSpeed = 5,
            .windHeight = 10,
            .urban = 1,
            .cls = "D",
            .airTemperature = 20};
}

#endif

#ifndef VELTRANE_MODEL_STABILITY_H
#define VELTRANE_MODEL_STABILITY_H

// The Pasquill stability class from what an observer can see: time of day,
// solar elevation, cloud cover, cloud ceiling and surface wind, by Turner's
// net radiation index method.

#include <functional>
#include <string>

#include "model/dispersion.h"

// Called with the low-sun warning text (UTF-8) before the estimate is made; the
// estimate goes on once it returns, so a caller that shows the text in a modal
// box has it closed before the letter is known.
using StabilityWarning = std::function<void(const std::string& message)>;

// The class letter, "A" (very unstable) to "G" (very stable).
//
// day is exactly 1 for day, anything else is night; sunAngle is the solar
// elevation in degrees, cloudCover the total cover in percent, ceiling the
// cloud base in metres, wind the surface wind speed in m/s.
//
// First, by day with sunAngle <= 15, warn is called with the message that the
// time of day should then be night; nothing else changes. Then the net
// radiation index:
//   - cloudCover exactly 100 with ceiling < 2128: 0, day or night;
//   - night: -1 for cloudCover > 40, else -2;
//   - day: the insolation class (4 from 60°, 3 from 35°, 2 from 15°, else 1);
//     above 50 % cover it loses 2 below a ceiling of 2128 m, 1 below 4864 m,
//     and 1 more at exactly 100 %, but never drops below 1.
// The index and the wind give the letter; each wind band includes its lower
// bound. The thresholds 0.8, 1.9, 2.9, 3.4, 3.9 and 4.9 m/s are the nearest
// long doubles to those decimals, so the double typed as 1.9 is below 1.9 and
// the double typed as 0.8 is not below 0.8.
//
//   EstimateStabilityClass(1, 53, 5, 850, 0, warn) == "A", no warning
//   EstimateStabilityClass(1, 10, 5, 850, 0, warn) == "C", after the warning
//   EstimateStabilityClass(0, 53, 5, 850, 0, warn) == "G"
//   EstimateStabilityClass(0, 53, 100, 850, 9, warn) == "D"
//   EstimateStabilityClass(0, 0, 5, 0, 1.9, warn) == "G" (1.9 is below 1.9)
//
// Nothing is validated and nothing throws but warn: negative angles, winds or
// ceilings and covers beyond 0 to 100 % take the same comparisons, and every
// call returns one of the seven letters.
StabilityClass EstimateStabilityClass(double day, double sunAngle, double cloudCover,
                                      double ceiling, double wind,
                                      const StabilityWarning& warn);

#endif

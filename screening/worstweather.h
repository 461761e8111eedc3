#ifndef VELTRANE_SCREENING_WORSTWEATHER_H
#define VELTRANE_SCREENING_WORSTWEATHER_H

// The worst weather: the maximum of every class and wind speed of SCREEN3's
// full meteorology, and EPA's factors from the 1-hour value to longer
// averages.

#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "screening/maximum.h"
#include "screening/scenario.h"

// The wind speeds at 10 m that SCREEN3's full meteorology pairs with a class:
// of 1, 1.5, 2, 2.5, 3, 3.5, 4, 4.5, 5, 8, 10, 15 and 20 m/s, class "A" takes
// 1 to 3, "B" 1 to 5, "C" 1 to 10, "D" all, "E" 1 to 5 and "F" 1 to 4.
std::vector<double> DefaultWindSpeeds(const StabilityClass& cls);

// The factors from the 1-hour maximum to the 3-hour, 8-hour, 24-hour and
// annual values of EPA's screening procedures: 0.9, 0.7, 0.4 and 0.08.
struct Averages {
    long double oneHour;
    long double threeHour;
    long double eightHour;
    long double day;
    long double annual;
};
Averages ScaledAverages(long double oneHour);

// One class and wind speed of the worst-weather table.
struct WeatherCase {
    StabilityClass cls;
    double windSpeed;                // m/s at the scenario's wind height
    std::optional<Maximum> maximum;  // none when the model faults everywhere
    std::string error;               // then why
};

struct WorstWeather {
    std::vector<WeatherCase> cases;  // class by class, winds in the order given
    std::optional<std::size_t> worst; // index of the greatest maximum; ties go to
                                      // the earlier case
};

// For each class and each of its wind speeds (DefaultWindSpeeds when winds is
// empty, otherwise winds for every class), the maximum over from..to with
// the scenario's class and wind speed replaced. Requires 0 <= from <= to.
WorstWeather FindWorstWeather(const Scenario& scenario, std::span<const StabilityClass> classes,
                              std::span<const double> winds, double from, double to, double y,
                              double z);

#endif

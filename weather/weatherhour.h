#ifndef VELTRANE_WEATHER_WEATHERHOUR_H
#define VELTRANE_WEATHER_WEATHERHOUR_H

// The hours of a weather file as a site run uses them: one per clock hour of
// the site's local standard time, in order, none skipped, each ok, calm or
// missing.

#include <array>
#include <cstddef>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "model/dispersion.h"

// A weather file that cannot be used. what() starts with where:
// "FILE:LINE:COLUMN: ..." (line and column counted from 1), or "FILE: ..."
// for the file as a whole.
class WeatherError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

struct CivilDate {
    int year = 0;
    int month = 0; // 1 to 12
    int day = 0;   // 1 to 31

    auto operator<=>(const CivilDate&) const = default;
};

enum class HourStatus { Ok, Calm, Missing };

struct WeatherHour {
    CivilDate date;
    int hour = 0; // 1 to 24: the hour ending at that o'clock of local standard time
    HourStatus status = HourStatus::Missing;
    // Meaningful for Ok hours; a calm hour keeps what its file gave.
    double windDirection = 0;  // degrees, the direction the wind blows from, 0 to 360
    double windSpeed = 0;      // m/s at the site's wind height, as observed but at least 1 on an ok hour
    double airTemperature = 0; // °C
    StabilityClass cls;        // "A" to "F"
    std::optional<double> mixingHeight; // m, when the weather gives one
    std::optional<double> sunElevation; // degrees, when the class was estimated
};

// What the readers need to know of the site.
struct WeatherSite {
    bool urban = true;                // which of an ISC file's mixing heights is the lid
    std::optional<double> latitude;   // degrees north, needed to estimate classes
    std::optional<double> longitude;  // degrees east
    double timeZone = 0;              // hours east of UTC of local standard time

    bool operator==(const WeatherSite&) const = default;
};

enum class WeatherFormat { Isc, Csv, Isd };

// The hours counted as the run counts them.
struct WeatherSummary {
    std::size_t hours = 0;
    std::size_t calm = 0;
    std::size_t missing = 0;
    std::array<std::size_t, 6> classHours{}; // ok hours of "A" to "F"
    std::optional<WeatherHour> first;
    std::optional<WeatherHour> last;
};

WeatherSummary Summarize(const std::vector<WeatherHour>& hours);

#endif

#ifndef VELTRANE_WEATHER_HOURSERIES_H
#define VELTRANE_WEATHER_HOURSERIES_H

// What the three weather readers share: the hours numbered on one clock, the
// values an hour's records gave, the calms policy and the class estimate that
// turn them into a WeatherHour, and the series that fills the hours a file
// skips. Internal to the weather target.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "weather/weatherhour.h"

// Hours of local standard time counted from 1970-01-01 00:00: hour number n
// runs from n to n + 1, so it is hour (n mod 24) + 1 of its day.
//   HourNumber({1970, 1, 1}, 1) == 0, HourNumber({1970, 1, 1}, 24) == 23
long long HourNumber(const CivilDate& date, int hour);

// The date and hour 1 to 24 of an hour number.
void PlaceHour(long long number, CivilDate& date, int& hour);

// Whether year-month-day is a date of the calendar.
bool IsCalendarDate(int year, int month, int day);

// "NAME:LINE:COLUMN: message" as a WeatherError.
[[noreturn]] void FailAt(std::string_view name, std::size_t line, std::size_t column,
                         const std::string& message);

// The error for a file whose classes must be estimated when the site has no
// latitude or longitude.
void RequireLocation(std::string_view name, const WeatherSite& site);

// What a file gave for one hour; nullopt where it gave nothing usable, out
// of range values included.
struct HourValues {
    bool calm = false; // a calm code, whatever the speed says
    std::optional<double> windDirection; // degrees from, 0 to 360
    std::optional<double> windSpeed;     // m/s as observed, not negative
    std::optional<double> airTemperature; // °C, above −273.15
    std::optional<StabilityClass> cls;   // "A" to "F" when the file gives it
    // For the estimate, when the file gives no class:
    std::optional<double> cloudCover; // percent, 0 to 100
    std::optional<double> ceiling;    // m; +infinity for none
    std::optional<double> mixingHeight;
};

// The hour by the calms policy (weatherfile.h), with the class estimated when
// estimate is set and the file gave none.
WeatherHour ResolveHour(const HourValues& values, long long number, const WeatherSite& site,
                        bool estimate);

// The hours in order, each hour a file skips filled in as missing.
class HourSeries {
public:
    explicit HourSeries(std::string_view name) : name_(name) {}

    // Appends the hour of that number, read at line and column of the file.
    // Throws WeatherError there for an hour given already or before the
    // last one, and for a gap of more than 366 days (no weather skips so
    // much; a mistyped year does).
    void Add(WeatherHour hour, long long number, std::size_t line, std::size_t column);

    std::vector<WeatherHour> Take() { return std::move(hours_); }

private:
    std::string_view name_;
    std::vector<WeatherHour> hours_;
    long long last_ = 0;
};

#endif

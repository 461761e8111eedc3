#ifndef VELTRANE_WEATHER_SUN_H
#define VELTRANE_WEATHER_SUN_H

// Where the sun stands, by the equations of NOAA's solar calculator (its
// spreadsheet: Julian century, mean longitude and anomaly, equation of centre,
// apparent longitude, corrected obliquity, declination, equation of time, hour
// angle and zenith, with its approximate correction for atmospheric
// refraction). They are good to about 0.01° for the years 1800 to 2100.

#include <chrono>
#include <optional>

using UtcInstant = std::chrono::sys_seconds;

// The sun's elevation above the horizon in degrees, refraction included, seen
// from latitude degrees north and longitude degrees east at the instant.
//
//   SunElevation(40.0, -105.0, 2010-06-21 18:00 UTC) ≈ 73.4 (Boulder, near noon)
//   SunElevation(0, 0, 2020-03-20 00:00 UTC) ≈ -89 (midnight on the equator)
//
// Latitudes beyond ±90 or non-finite arguments are not checked: the caller's.
double SunElevation(double latitude, double longitude, UtcInstant instant);

// Sunrise and sunset (the sun's upper limb on the horizon, refraction
// included: a zenith of 90.833°) of the day around one solar noon.
struct SunDay {
    UtcInstant noon;                  // the sun's transit
    std::optional<UtcInstant> sunrise; // none on a polar day or night
    std::optional<UtcInstant> sunset;
    bool polarDay = false;            // the sun stays up all day
};

// The sunrise and sunset of a local calendar day: date is midnight UTC of the
// day's date (std::chrono::sys_days), timeZone the hours east of UTC of the
// local time. Each time is worked out with the sun's position at that time
// itself (two refinements), so the times are good to well under a minute.
//
//   Sunrise and sunset at Boulder (40.0 N, 105.0 W, UTC−7) on 2010-06-21:
//   about 04:32 and 19:32 local.
SunDay SunriseSunset(double latitude, double longitude, std::chrono::sys_days date,
                     double timeZone);

// Whether the instant counts as day for the stability class: the calculator's
// footnote has night from one hour before sunset to one hour after sunrise,
// so day runs from sunrise + 1 h to sunset − 1 h of the solar day the instant
// falls in (from one solar midnight to the next). All day on a polar day;
// never on a polar night or on a day shorter than two hours.
bool IsDay(double latitude, double longitude, UtcInstant instant);

#endif

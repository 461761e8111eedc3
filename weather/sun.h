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
//   SunElevation(39.742476, -105.1786, 2003-10-17 19:30:30 UTC) ≈ 39.891
//     (Golden, Colorado: NREL's solar position reference case, whose
//     topocentric 39.888° under 820 hPa differs by parallax and refraction)
//   SunElevation(40, -105, 2010-06-21 18:00 UTC) ≈ 68.93 (Boulder, an hour before transit)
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
//   Mumbai (18.58 N, 72.4 E, UTC+5.3) on 2012-05-22: sunrise 05:52,
//   transit 12:25, sunset 18:57 local, as NOAA's calculator gives them.
SunDay SunriseSunset(double latitude, double longitude, std::chrono::sys_days date,
                     double timeZone);

// Whether the instant counts as day for the stability class: the calculator's
// footnote has night from one hour before sunset to one hour after sunrise,
// so day runs from sunrise + 1 h to sunset − 1 h of the solar day the instant
// falls in (from one solar midnight to the next). All day on a polar day;
// never on a polar night or on a day shorter than two hours.
bool IsDay(double latitude, double longitude, UtcInstant instant);

#endif

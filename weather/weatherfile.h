#ifndef VELTRANE_WEATHER_WEATHERFILE_H
#define VELTRANE_WEATHER_WEATHERFILE_H

// Weather files read into the hours a site run uses (weatherhour.h): ISC
// ASCII meteorological files, CSV observations and NOAA ISD files.
//
// Every reader gives one hour per clock hour of local standard time from the
// file's first hour to its last, in order; an hour the file skips is missing;
// an hour given twice, or before one already given, is an error at its line.
// Each hour is ok, calm or missing by EPA's calms policy:
//   - calm: a speed of 0 (ISD: its calm code), whatever else the hour lacks;
//   - missing: no usable direction, speed, temperature or class (or, to
//     estimate the class, cover and, above 50 % cover, ceiling), or a value
//     out of its physical range: a negative speed, a direction outside 0 to
//     360, a temperature at or below −273.15 °C, a cover outside 0 to 100 %;
//   - a speed above 0 and below 1 m/s is kept as 1 m/s (the class estimate
//     uses the speed as observed).
// Classes are "A" to "F": G and an ISC file's 7 are taken as F. Where the file
// gives no class (CSV with cloud cover, ISD) it is EstimateStabilityClass's
// (model/stability.h) at the middle of the hour, with the sun's elevation
// (sun.h) for the site's latitude and longitude, the day flag by IsDay, the
// cover in percent, the ceiling in metres (none: above every threshold) and
// the wind as observed; sunElevation then holds the elevation used.
//
// Errors are WeatherError: "NAME:LINE:COLUMN: message" at a place in the file,
// "NAME: message" for the file as a whole; messages are Russian.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "weather/weatherhour.h"

// The format by its command-line name: "isc", "csv" or "isd"; nullopt for
// anything else (names are exact: "ISC" is none).
std::optional<WeatherFormat> WeatherFormatNamed(std::string_view name);

// The format recognised from the start of a file (its first line or two is
// enough; more does no harm), nullopt when it is none of the three:
//   - CSV: a first line (after a UTF-8 byte order mark) that starts with
//     "date,hour," or names those columns anywhere in its comma-separated
//     header, e.g. "hour,date,wind-speed,...";
//   - ISD: a first line of at least 105 characters (the control and
//     mandatory sections) whose positions 1 to 4 (the length of its variable
//     part) and 16 to 27 (date and time, YYYYMMDDHHMM) are digits;
//   - ISC: a first line of four integers (surface station, year, upper-air
//     station, year) followed by a record whose first 8 columns are digits
//     or blanks.
//   DetectWeatherFormat(" 94823     64  94823     64\n64 1 1 1 251.0000 ...") == Isc
//   DetectWeatherFormat("date,hour,wind-direction,...") == Csv
//   DetectWeatherFormat("hello") == nullopt
std::optional<WeatherFormat> DetectWeatherFormat(std::string_view firstLines);

// The hours of a weather file's text; name is how messages name the file.
//
// ISC: "NAME:LINE:COLUMN: ..." for a header that is not four integers, a
// record whose date or hour is blank or no date, or a field holding
// characters that are no number (Fortran reads them no better). A value that
// is missing makes the hour missing instead: a blank field, nines (999,
// 9999, -9999) in the speed or the temperature, a flow vector outside 0 to
// 360, a temperature at or below 0 K, a class outside 1 to 7, a mixing
// height at or below 0 or from 9999 m. The site's terrain picks the urban or
// the rural mixing height, and without it the hour is missing too. Years
// 50 to 99 are 19xx, 00 to 49 are 20xx.
//
// CSV: a header naming each column once, any order: date, hour,
// wind-direction, wind-speed, air-temperature, then class, or cloud-cover and
// ceiling; mixing-height optional. Numbers take "." or "," as decimal mark.
// An empty cell in a required column makes the hour missing; an empty
// ceiling is no ceiling; an empty mixing-height none given. A cell that is no
// number (or no class letter, or no date) is an error at its line and column.
//
// ISD: each report stands for the hour whose end is nearest its local time
// (UTC + site.timeZone; half past counts toward the later end). Of several
// reports of one hour, the nearest to the hour's end wins (equally near: the
// first in the file); a value the winner lacks (the wind, the temperature,
// the cover, the ceiling) comes from the next nearest report of that hour
// that has it. Reports must come in time order.
//
// Estimating classes without site.latitude and site.longitude is an error:
//   "NAME: чтобы оценить класс устойчивости, нужны широта и долгота площадки"
std::vector<WeatherHour> ParseWeather(std::string_view text, std::string_view name,
                                      WeatherFormat format, const WeatherSite& site);

// ParseWeather on the file at path, with the format detected from its start
// when none is given; messages name the path. A file that cannot be read is
// "PATH: не удалось прочитать файл: <reason>"; one of no known format is
//   "PATH: формат погоды не распознан: ожидается файл ISC, CSV или ISD
//    (--weather-format isc|csv|isd)".
std::vector<WeatherHour> ReadWeather(const std::string& path, std::optional<WeatherFormat> format,
                                     const WeatherSite& site);

#endif

#ifndef VELTRANE_FORMATS_WEATHERLISTING_H
#define VELTRANE_FORMATS_WEATHERLISTING_H

// The hours of a weather file as a site run uses them, for veltrane-cli
// weather: to see what the readers made of a file before a run.

#include <QString>
#include <ostream>
#include <string>
#include <vector>

#include "formats/outputformat.h"
#include "weather/weatherhour.h"

// "1964-01-02".
std::string DateText(const CivilDate& date);

// A date and its hour 1 to 24: "1964-01-02 24".
std::string DateHourText(const CivilDate& date, int hour);

// The summary in sentences, as the table ends:
//   "Часов: 8784, из них штиль 592, без данных 0, с 1964-01-01 01 по
//    1964-12-31 24\nЧасов по классам: A 30, B 285, C 876, D 4798, E 1206,
//    F 997"
QString WeatherSummaryText(const WeatherSummary& summary);

// The hours and their summary (Summarize).
//
// CSV: the header date,hour,wind-direction,wind-speed,air-temperature,class,
// mixing-height,sun-elevation,status (sun-elevation only when some hour has
// it: the classes were estimated), one row per hour: the date as DateText,
// the hour 1 to 24, the numbers in the shortest text that reads back to the
// same double, status ok, calm or missing. A missing hour has its weather
// cells empty; an hour without a mixing height or sun elevation those cells.
// After an empty line the summary: "hours,calm,missing,A,B,C,D,E,F" and its
// row (A to F: the ok hours of each class).
//
// JSON: {"hours": [{"date", "hour", "wind-direction", "wind-speed",
// "air-temperature", "class", "mixing-height", "sun-elevation", "status"},
// ...], "summary": {"hours", "calm", "missing", "first", "last",
// "classes": {"A": 120, ...}}} with null for the cells CSV leaves empty,
// "sun-elevation" only as in CSV, "first" and "last" as DateHourText (null
// without hours).
//
// Table: the same columns with Russian titles and style's decimal mark, then
// the summary in sentences.
void WriteWeatherListing(std::ostream& out, const OutputStyle& style,
                         const std::vector<WeatherHour>& hours);

#endif

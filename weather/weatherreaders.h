#ifndef VELTRANE_WEATHER_WEATHERREADERS_H
#define VELTRANE_WEATHER_WEATHERREADERS_H

// The three readers behind ParseWeather (weatherfile.h), which holds their
// contracts. Internal to the weather target.

#include <optional>
#include <string_view>
#include <vector>

#include "weather/weatherhour.h"

std::vector<WeatherHour> ParseIscWeather(std::string_view text, std::string_view name,
                                         const WeatherSite& site);
std::vector<WeatherHour> ParseCsvWeather(std::string_view text, std::string_view name,
                                         const WeatherSite& site);
std::vector<WeatherHour> ParseIsdWeather(std::string_view text, std::string_view name,
                                         const WeatherSite& site);

// A finite decimal number, the whole text: optional sign, digits with "." or
// "," as decimal mark, optional exponent. nullopt for anything else
// ("1,5" == 1.5, "-0.25" == -0.25; "", "1.2.3", "nan", "1e999" are none).
std::optional<double> DecimalNumber(std::string_view text);

// The text without leading and trailing blanks (spaces, tabs, line breaks).
std::string_view Trimmed(std::string_view text);

#endif

#ifndef VELTRANE_CLI_WEATHEROPTION_H
#define VELTRANE_CLI_WEATHEROPTION_H

// --weather-format isc|csv|isd, and the reading of a weather file in that
// format (or the one recognised from its first lines), for site and weather.

#include <CLI/CLI.hpp>
#include <string>
#include <vector>

#include "weather/weatherhour.h"

class WeatherFormatOption {
public:
    explicit WeatherFormatOption(CLI::App& command);
    WeatherFormatOption(const WeatherFormatOption&) = delete;
    WeatherFormatOption& operator=(const WeatherFormatOption&) = delete;

    // The hours of the file at path for site (ReadWeather). Throws InputError
    // "--weather-format: нужно isc, csv или isd, а не «ISC»" for an unknown
    // format, and for a file that cannot be used the WeatherError's own text:
    //   "hours.csv:3:17: ..." or "hours.csv: не удалось прочитать файл: ...".
    std::vector<WeatherHour> Read(const std::string& path, const WeatherSite& site) const;

private:
    std::string format_;
};

#endif

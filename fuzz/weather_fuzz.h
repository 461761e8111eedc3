#ifndef VELTRANE_FUZZ_WEATHER_FUZZ_H
#define VELTRANE_FUZZ_WEATHER_FUZZ_H

// What every weather reader must do with arbitrary bytes: give hours as the
// run uses them (one per clock hour in order, finite values, a class letter
// A to F on every ok hour, speeds of at least 1 m/s), or fail with a
// WeatherError whose message starts with the file's name.

#include <cmath>
#include <cstdint>
#include <string>
#include <string_view>

#include "fuzz/check.h"
#include "weather/weatherfile.h"

inline void FuzzWeather(const std::uint8_t* data, std::size_t size, WeatherFormat format, const char* name)
{
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    WeatherSite site;
    site.latitude = -34.82;
    site.longitude = -58.54;
    site.timeZone = -3;
    site.urban = size % 2 == 0;
    std::vector<WeatherHour> hours;
    try {
        hours = ParseWeather(text, name, format, site);
    } catch (const WeatherError& error) {
        FUZZ_CHECK(std::string_view(error.what()).starts_with(std::string(name) + ":"));
        return;
    }
    for (std::size_t i = 0; i < hours.size(); ++i) {
        const WeatherHour& hour = hours[i];
        FUZZ_CHECK(hour.hour >= 1 && hour.hour <= 24);
        if (i > 0) {
            const WeatherHour& before = hours[i - 1];
            FUZZ_CHECK(before.hour == 24 ? hour.hour == 1 && before.date < hour.date
                                         : hour.hour == before.hour + 1 && hour.date == before.date);
        }
        FUZZ_CHECK(std::isfinite(hour.windDirection) && std::isfinite(hour.windSpeed) &&
                   std::isfinite(hour.airTemperature));
        FUZZ_CHECK(!hour.mixingHeight || (std::isfinite(*hour.mixingHeight) && *hour.mixingHeight > 0));
        FUZZ_CHECK(!hour.sunElevation || (*hour.sunElevation >= -91 && *hour.sunElevation <= 91));
        if (hour.status == HourStatus::Ok) {
            FUZZ_CHECK(hour.cls.size() == 1 && hour.cls[0] >= 'A' && hour.cls[0] <= 'F');
            FUZZ_CHECK(hour.windSpeed >= 1);
            FUZZ_CHECK(hour.windDirection >= 0 && hour.windDirection <= 360);
            FUZZ_CHECK(hour.airTemperature > -273.15);
        }
    }
    Summarize(hours);
}

#endif

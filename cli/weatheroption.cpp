#include "cli/weatheroption.h"

#include <optional>

#include "formats/errors.h"
#include "weather/weatherfile.h"
#include "text/text.h"

WeatherFormatOption::WeatherFormatOption(CLI::App& command)
{
    command
        .add_option("--weather-format", format_,
                    Tr("cli", "Формат файла погоды: isc — метеофайл ISC (ASCII), csv — "
                              "наблюдения по часам в CSV, isd — файл NOAA ISD; по "
                              "умолчанию узнаётся по первым строкам файла"))
        ->type_name(Tr("cli", "ФОРМАТ"))
        ->group(Tr("cli", "Погода"));
}

std::vector<WeatherHour> WeatherFormatOption::Read(const std::string& path, const WeatherSite& site) const
{
    std::optional<WeatherFormat> format;
    if (!format_.empty()) {
        format = WeatherFormatNamed(format_);
        if (!format)
            throw InputError("--weather-format: " +
                             Tr("cli", "нужно isc, csv или isd, а не «%1»").Arg(format_));
    }
    try {
        return ReadWeather(path, format, site);
    } catch (const WeatherError& error) {
        throw InputError(error.what());
    }
}

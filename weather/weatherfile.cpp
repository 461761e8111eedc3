#include "weather/weatherfile.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "text/messages.h"
#include "weather/weatherreaders.h"
#include "text/text.h"

namespace {

std::string_view FirstLine(std::string_view text)
{
    return text.substr(0, std::min(text.find_first_of("\r\n"), text.size()));
}

bool AllDigits(std::string_view text)
{
    return !text.empty() && std::ranges::all_of(text, [](char c) { return c >= '0' && c <= '9'; });
}

bool LooksCsv(std::string_view line)
{
    if (line.starts_with("\xEF\xBB\xBF"))
        line.remove_prefix(3);
    bool date = false;
    bool hour = false;
    while (true) {
        const std::size_t comma = std::min(line.find(','), line.size());
        const std::string_view name = Trimmed(line.substr(0, comma));
        date = date || name == "date";
        hour = hour || name == "hour";
        if (comma == line.size())
            break;
        line.remove_prefix(comma + 1);
    }
    return date && hour;
}

bool LooksIsd(std::string_view line)
{
    return line.size() >= 105 && AllDigits(line.substr(15, 12)) && AllDigits(line.substr(0, 4));
}

bool LooksIsc(std::string_view text)
{
    const std::string_view header = FirstLine(text);
    int numbers = 0;
    for (std::size_t at = 0; (at = header.find_first_not_of(" \t", at)) != std::string_view::npos;) {
        const std::size_t end = std::min(header.find_first_of(" \t", at), header.size());
        if (!AllDigits(header.substr(at, end - at)))
            return false;
        ++numbers;
        at = end;
    }
    if (numbers != 4)
        return false;
    const std::size_t next = text.find('\n');
    if (next == std::string_view::npos)
        return true;
    const std::string_view record = FirstLine(text.substr(next + 1));
    return record.empty() || (record.size() >= 8 && std::ranges::all_of(record.substr(0, 8), [](char c) {
                                  return c == ' ' || (c >= '0' && c <= '9');
                              }));
}

} // namespace

std::string_view Trimmed(std::string_view text)
{
    const std::size_t first = text.find_first_not_of(" \t\r\n");
    if (first == std::string_view::npos)
        return {};
    return text.substr(first, text.find_last_not_of(" \t\r\n") - first + 1);
}

std::optional<double> DecimalNumber(std::string_view text)
{
    if (text.size() > 64)
        return std::nullopt;
    bool negative = false;
    if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
        negative = text.front() == '-';
        text.remove_prefix(1);
    }
    if (text.empty() || !(std::isdigit(static_cast<unsigned char>(text.front())) || text.front() == '.' ||
                          text.front() == ','))
        return std::nullopt;
    std::string plain(text);
    if (std::ranges::count(plain, ',') + std::ranges::count(plain, '.') > 1)
        return std::nullopt;
    std::ranges::replace(plain, ',', '.');
    // from_chars would take "inf", "nan" and hexadecimal digits too.
    if (!std::ranges::all_of(plain, [](char c) {
            return (c >= '0' && c <= '9') || c == '.' || c == '-' || c == '+' || c == 'e' || c == 'E';
        }))
        return std::nullopt;
    double value = 0;
    const char* end = plain.data() + plain.size();
    const auto [stop, error] = std::from_chars(plain.data(), end, value);
    if (error != std::errc() || stop != end || !std::isfinite(value))
        return std::nullopt;
    return negative ? -value : value;
}

std::optional<WeatherFormat> WeatherFormatNamed(std::string_view name)
{
    if (name == "isc")
        return WeatherFormat::Isc;
    if (name == "csv")
        return WeatherFormat::Csv;
    if (name == "isd")
        return WeatherFormat::Isd;
    return std::nullopt;
}

std::optional<WeatherFormat> DetectWeatherFormat(std::string_view firstLines)
{
    const std::string_view first = FirstLine(firstLines);
    if (LooksCsv(first))
        return WeatherFormat::Csv;
    if (LooksIsd(first))
        return WeatherFormat::Isd;
    if (LooksIsc(firstLines))
        return WeatherFormat::Isc;
    return std::nullopt;
}

std::vector<WeatherHour> ParseWeather(std::string_view text, std::string_view name,
                                      WeatherFormat format, const WeatherSite& site)
{
    switch (format) {
    case WeatherFormat::Isc:
        return ParseIscWeather(text, name, site);
    case WeatherFormat::Csv:
        return ParseCsvWeather(text, name, site);
    case WeatherFormat::Isd:
        return ParseIsdWeather(text, name, site);
    }
    return {};
}

std::vector<WeatherHour> ReadWeather(const std::string& path, std::optional<WeatherFormat> format,
                                     const WeatherSite& site)
{
    std::error_code error;
    if (std::filesystem::is_directory(path, error))
        throw WeatherError(path + ": " +
                           Tr("weather", "не удалось прочитать файл: %1").Arg(SystemErrorText(EISDIR)));
    std::ifstream in(path, std::ios::binary);
    if (!in)
        throw WeatherError(path + ": " +
                           Tr("weather", "не удалось прочитать файл: %1").Arg(SystemErrorText(errno)));
    const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    if (in.bad())
        throw WeatherError(path + ": " +
                           Tr("weather", "не удалось прочитать файл: %1").Arg(SystemErrorText(errno)));
    if (!format)
        format = DetectWeatherFormat(std::string_view(text).substr(0, 4096));
    if (!format) {
        throw WeatherError(path + ": " +
                           Tr("weather", "формат погоды не распознан: ожидается файл ISC, CSV или ISD "
                                         "(--weather-format isc|csv|isd)"));
    }
    return ParseWeather(text, path, *format, site);
}

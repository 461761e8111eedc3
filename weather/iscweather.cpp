// ISC ASCII meteorological files, the hourly files that ISCST3 reads (its
// user's guide, volume I, the meteorological data section; PCRAMMET and MPRM
// write them). After a header line (surface station, year, upper-air
// station, year) comes one record an hour in the fixed columns of Fortran
// format (4I2,2F9.4,F6.1,I2,2F7.1):
//   1-2 year, 3-4 month, 5-6 day, 7-8 hour (1 to 24, the hour ending then,
//   local standard time), 9-17 flow vector (degrees, the direction the wind
//   blows toward), 18-26 wind speed (m/s), 27-32 temperature (K), 33-34
//   class (1 to 6 = A to F; PCRAMMET writes 7 for G), 35-41 rural and 42-48
//   urban mixing height (m).
// Fields are read by column, as Fortran reads them: a value may fill its
// field with no blank before the next one.

#include <charconv>
#include <cmath>
#include <string>

#include "weather/hourseries.h"
#include "weather/weatherreaders.h"
#include "text/text.h"

namespace {

struct Field {
    std::size_t column; // 1-based first column
    std::size_t width;
    int decimals;       // the F format's d: digits implied after the point
};

constexpr Field kYear{1, 2, 0}, kMonth{3, 2, 0}, kDay{5, 2, 0}, kHour{7, 2, 0};
constexpr Field kFlow{9, 9, 4}, kSpeed{18, 9, 4}, kTemperature{27, 6, 1}, kClass{33, 2, 0};
constexpr Field kRural{35, 7, 1}, kUrban{42, 7, 1};

std::string_view Cut(std::string_view line, const Field& field)
{
    if (line.size() < field.column)
        return {};
    return Trimmed(line.substr(field.column - 1, field.width));
}

// A value in the field: nullopt when it is blank; an error when it holds
// something that is no number. A real with no decimal point has its last d
// digits after the point, as Fortran's F editing reads it.
std::optional<double> FieldValue(std::string_view line, const Field& field, std::string_view name,
                                 std::size_t lineNumber)
{
    const std::string_view text = Cut(line, field);
    if (text.empty())
        return std::nullopt;
    const bool point = text.find('.') != std::string_view::npos;
    const bool exponent = text.find_first_of("eE") != std::string_view::npos;
    std::optional<double> value;
    if (text.find(',') == std::string_view::npos)
        value = DecimalNumber(text);
    if (!value || (field.decimals == 0 && (point || exponent))) {
        FailAt(name, lineNumber, field.column,
               Tr("weather", "в столбцах %1–%2 не число: «%3»")
                   .Arg(field.column)
                   .Arg(field.column + field.width - 1)
                   .Arg(text));
    }
    if (!point && !exponent && field.decimals > 0)
        *value /= std::pow(10.0, field.decimals);
    return value;
}

int DateField(std::string_view line, const Field& field, std::string_view name, std::size_t lineNumber)
{
    const std::optional<double> value = FieldValue(line, field, name, lineNumber);
    if (!value) {
        FailAt(name, lineNumber, field.column,
               Tr("weather", "в столбцах %1–%2 нет значения даты или часа")
                   .Arg(field.column)
                   .Arg(field.column + field.width - 1));
    }
    return static_cast<int>(*value);
}

// The codes a file holds for a value that is missing: nines filling the
// field (999, 9999.0, -9999 and so on) where no real value can be that, in
// the speed and the temperature. Not in the mixing heights: 999.0 m is a
// real one (PCRAMMET interpolates between soundings through it), so those
// are missing only when no lid can be: at or below 0, or from 9999 m up.
bool MissingCode(double value)
{
    const double size = std::abs(value);
    return size == 999 || size == 9999 || size == 99999 || size == 999999;
}

std::optional<double> Usable(std::optional<double> value)
{
    return value && !MissingCode(*value) ? value : std::nullopt;
}

std::optional<double> UsableLid(std::optional<double> value)
{
    return value && *value > 0 && *value < 9999 ? value : std::nullopt;
}

// The file holds no century: a fixed window takes years 50 to 99 as 19xx
// and 00 to 49 as 20xx, so 1964 and 2005 both read; -1 is no year.
int FullYear(int year) { return year < 0 ? -1 : year >= 50 ? 1900 + year : 2000 + year; }

void CheckHeader(std::string_view line, std::string_view name)
{
    int count = 0;
    for (std::size_t at = 0; at < line.size();) {
        at = line.find_first_not_of(" \t", at);
        if (at == std::string_view::npos)
            break;
        const std::size_t end = std::min(line.find_first_of(" \t", at), line.size());
        long long number = 0;
        const auto [stop, error] = std::from_chars(line.data() + at, line.data() + end, number);
        if (error != std::errc() || stop != line.data() + end)
            FailAt(name, 1, at + 1,
                   Tr("weather", "в заголовке файла ISC ожидаются целые числа: номера станций и годы"));
        ++count;
        at = end;
    }
    if (count != 4) {
        FailAt(
            name, 1, 1,
            Tr("weather",
               "заголовок файла ISC: ожидаются 4 числа (станция, год, аэрологическая станция, год), а их %1")
                .Arg(count));
    }
}

} // namespace

std::vector<WeatherHour> ParseIscWeather(std::string_view text, std::string_view name,
                                         const WeatherSite& site)
{
    HourSeries series(name);
    std::size_t lineNumber = 0;
    bool header = true;
    while (!text.empty()) {
        const std::size_t end = std::min(text.find('\n'), text.size());
        std::string_view line = text.substr(0, end);
        text.remove_prefix(std::min(end + 1, text.size()));
        ++lineNumber;
        if (!line.empty() && line.back() == '\r')
            line.remove_suffix(1);
        if (header) {
            CheckHeader(line, name);
            header = false;
            continue;
        }
        if (Trimmed(line).empty())
            continue;
        const int year = FullYear(DateField(line, kYear, name, lineNumber));
        const int month = DateField(line, kMonth, name, lineNumber);
        const int day = DateField(line, kDay, name, lineNumber);
        const int hour = DateField(line, kHour, name, lineNumber);
        if (!IsCalendarDate(year, month, day))
            FailAt(name, lineNumber, kYear.column,
                   Tr("weather", "нет такой даты: %1").Arg(line.substr(0, 6)));
        if (hour < 1 || hour > 24)
            FailAt(name, lineNumber, kHour.column,
                   Tr("weather", "час должен быть от 1 до 24, а не %1").Arg(hour));

        HourValues values;
        if (const auto flow = FieldValue(line, kFlow, name, lineNumber); flow && *flow >= 0 && *flow <= 360)
            values.windDirection = std::fmod(*flow + 180, 360);
        if (const auto speed = Usable(FieldValue(line, kSpeed, name, lineNumber)); speed && *speed >= 0)
            values.windSpeed = speed;
        if (const auto kelvin = Usable(FieldValue(line, kTemperature, name, lineNumber)); kelvin && *kelvin > 0)
            values.airTemperature = *kelvin - 273.15;
        if (const auto code = FieldValue(line, kClass, name, lineNumber); code && *code >= 1 && *code <= 7)
            values.cls = StabilityClass(1, "ABCDEFF"[static_cast<int>(*code) - 1]);
        const std::optional<double> rural = UsableLid(FieldValue(line, kRural, name, lineNumber));
        const std::optional<double> urban = UsableLid(FieldValue(line, kUrban, name, lineNumber));
        values.mixingHeight = site.urban ? urban : rural;
        const long long number = HourNumber({year, month, day}, hour);
        WeatherHour weather = ResolveHour(values, number, site, false);
        // The lid is one of the hour's values: without it the hour is missing.
        if (!values.mixingHeight && weather.status == HourStatus::Ok)
            weather.status = HourStatus::Missing;
        series.Add(std::move(weather), number, lineNumber, 1);
    }
    if (header)
        throw WeatherError(std::string(name) + ": " + Tr("weather", "файл пуст: нет заголовка файла ISC"));
    return series.Take();
}

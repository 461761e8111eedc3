// NOAA Integrated Surface Database files, fixed width, one report a line
// (NOAA's "Federal Climate Complex Data Documentation for Integrated Surface
// Data"). Positions, counted from 1:
//   control section: 16-23 date YYYYMMDD and 24-27 time HHMM, in UTC;
//   mandatory section: 61-63 wind direction (degrees, 999 missing), 64 its
//   quality, 65 the wind's type code (C calm; 9 missing, with a speed of
//   0000 also calm), 66-69 speed (m/s × 10, 9999 missing), 70 its quality,
//   71-75 ceiling height (m, 99999 missing, 22000 unlimited), 76 its
//   quality, 88-92 air temperature (°C × 10 with its sign, +9999 missing),
//   93 its quality;
//   additional section from 106 ("ADD"), groups of a three-character tag and
//   fixed fields, up to the remarks ("REM"): GF1 sky condition (total
//   coverage in oktas 00 to 08, 09 obscured, 99 missing; its quality code
//   after the opaque coverage) and GA1 to GA6 cloud layers (coverage code in
//   oktas, then its quality).
// Quality codes 3 and 7 flag a value as erroneous: such a value is no value.

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

#include "weather/hourseries.h"
#include "weather/weatherreaders.h"
#include "text/text.h"

namespace {

constexpr std::size_t kMandatoryEnd = 105;

bool Erroneous(char quality) { return quality == '3' || quality == '7'; }

bool Digits(std::string_view text)
{
    return std::ranges::all_of(text, [](char c) { return c >= '0' && c <= '9'; });
}

// One report: what it gives of each value the hour needs.
struct Report {
    long long minutes = 0; // local standard time, minutes since 1970
    std::size_t line = 0;
    bool windGiven = false; // calm, or a direction and a speed
    bool calm = false;
    double direction = 0;
    double speed = 0;
    std::optional<double> temperature;
    std::optional<double> cover;
    std::optional<double> ceiling;
};

class ReportReader {
public:
    ReportReader(std::string_view line, std::size_t number, std::string_view name)
        : line_(line), number_(number), name_(name)
    {
    }

    // The digits at positions from..from+size-1 (from counted from 1), an
    // optional sign first when signed.
    long Field(std::size_t from, std::size_t size, bool isSigned = false) const
    {
        std::string_view text = line_.substr(from - 1, size);
        bool negative = false;
        if (isSigned && (text.front() == '+' || text.front() == '-')) {
            negative = text.front() == '-';
            text.remove_prefix(1);
        }
        if (text.empty() || !Digits(text)) {
            FailAt(name_, number_, from,
                   Tr("weather", "в позициях %1–%2 ожидаются цифры: «%3»")
                       .Arg(from)
                       .Arg(from + size - 1)
                       .Arg(line_.substr(from - 1, size)));
        }
        const long value = std::stol(std::string(text));
        return negative ? -value : value;
    }

    char At(std::size_t position) const { return line_[position - 1]; }

private:
    std::string_view line_;
    std::size_t number_;
    std::string_view name_;
};

// The percentage of an okta code, nullopt for obscured, missing and the
// descriptive codes beyond 08.
std::optional<double> Oktas(std::string_view code, char quality)
{
    if (!Digits(code) || Erroneous(quality))
        return std::nullopt;
    const int oktas = std::stoi(std::string(code));
    return oktas <= 8 ? std::optional(oktas * 12.5) : std::nullopt;
}

// The total sky cover of the additional section: GF1's, else the greatest
// of the cloud layers GA1 to GA6.
std::optional<double> SkyCover(std::string_view line)
{
    if (line.size() <= kMandatoryEnd || line.substr(kMandatoryEnd, 3) != "ADD")
        return std::nullopt;
    std::string_view groups = line.substr(kMandatoryEnd + 3);
    groups = groups.substr(0, std::min({groups.find("REM"), groups.find("EQD"), groups.find("QNN")}));
    if (const std::size_t at = groups.find("GF1"); at != std::string_view::npos && at + 8 <= groups.size()) {
        if (const auto cover = Oktas(groups.substr(at + 3, 2), groups[at + 7]))
            return cover;
    }
    std::optional<double> greatest;
    for (char layer = '1'; layer <= '6'; ++layer) {
        const std::size_t at = groups.find(std::string("GA") + layer);
        if (at == std::string_view::npos || at + 6 > groups.size())
            continue;
        if (const auto cover = Oktas(groups.substr(at + 3, 2), groups[at + 5]))
            greatest = std::max(greatest.value_or(0), *cover);
    }
    return greatest;
}

Report ReadReport(std::string_view line, std::size_t number, std::string_view name, double timeZone)
{
    if (line.size() < kMandatoryEnd) {
        FailAt(name, number, line.size() + 1,
               Tr("weather", "запись ISD короче обязательной части: %1 знаков из %2")
                   .Arg(line.size())
                   .Arg(kMandatoryEnd));
    }
    const ReportReader fields(line, number, name);
    const int year = static_cast<int>(fields.Field(16, 4));
    const int month = static_cast<int>(fields.Field(20, 2));
    const int day = static_cast<int>(fields.Field(22, 2));
    const long hour = fields.Field(24, 2);
    const long minute = fields.Field(26, 2);
    if (!IsCalendarDate(year, month, day) || hour > 23 || minute > 59)
        FailAt(name, number, 16, Tr("weather", "нет такой даты и времени: «%1»").Arg(line.substr(15, 12)));

    Report report;
    report.line = number;
    report.minutes = (HourNumber({year, month, day}, 1) + hour) * 60 + minute +
                     static_cast<long long>(std::llround(timeZone * 60));

    const long direction = fields.Field(61, 3);
    const char type = fields.At(65);
    const long speed = fields.Field(66, 4);
    const bool speedGiven = speed != 9999 && !Erroneous(fields.At(70));
    const bool directionGiven = direction != 999 && direction <= 360 && !Erroneous(fields.At(64));
    report.calm = type == 'C' || (speedGiven && speed == 0);
    report.windGiven = report.calm || (speedGiven && directionGiven);
    report.direction = directionGiven ? static_cast<double>(direction) : 0;
    report.speed = speedGiven ? speed / 10.0 : 0;

    const long ceiling = fields.Field(71, 5);
    if (ceiling == 22000)
        report.ceiling = std::numeric_limits<double>::infinity();
    else if (ceiling != 99999 && !Erroneous(fields.At(76)))
        report.ceiling = static_cast<double>(ceiling);

    const long temperature = fields.Field(88, 5, true);
    if (temperature != 9999 && !Erroneous(fields.At(93)) && temperature / 10.0 > -273.15)
        report.temperature = temperature / 10.0;
    report.cover = SkyCover(line);
    return report;
}

// The hour whose end is nearest: n + 1 hours after 1970 ends hour number n.
long long HourOf(const Report& report)
{
    const long long shifted = report.minutes + 30;
    return (shifted >= 0 ? shifted / 60 : -((59 - shifted) / 60)) - 1;
}

long long Distance(const Report& report) { return std::abs(report.minutes - (HourOf(report) + 1) * 60); }

// The values of one hour from its reports, nearest to the hour's end first.
HourValues Combine(std::vector<Report>& reports)
{
    std::ranges::stable_sort(reports, {}, &Distance);
    HourValues values;
    for (const Report& report : reports) {
        if (report.windGiven && !values.windSpeed) {
            values.calm = report.calm;
            values.windSpeed = report.speed;
            if (!report.calm)
                values.windDirection = report.direction;
        }
        if (!values.airTemperature)
            values.airTemperature = report.temperature;
        if (!values.cloudCover)
            values.cloudCover = report.cover;
        if (!values.ceiling)
            values.ceiling = report.ceiling;
    }
    return values;
}

} // namespace

std::vector<WeatherHour> ParseIsdWeather(std::string_view text, std::string_view name,
                                         const WeatherSite& site)
{
    RequireLocation(name, site);
    HourSeries series(name);
    std::vector<Report> hour;
    const auto flush = [&] {
        if (hour.empty())
            return;
        const long long number = HourOf(hour.front());
        const std::size_t line = hour.front().line;
        series.Add(ResolveHour(Combine(hour), number, site, true), number, line, 16);
        hour.clear();
    };
    std::size_t number = 0;
    long long previous = std::numeric_limits<long long>::min();
    while (!text.empty()) {
        const std::size_t end = std::min(text.find('\n'), text.size());
        std::string_view line = text.substr(0, end);
        text.remove_prefix(std::min(end + 1, text.size()));
        ++number;
        if (!line.empty() && line.back() == '\r')
            line.remove_suffix(1);
        if (Trimmed(line).empty())
            continue;
        Report report = ReadReport(line, number, name, site.timeZone);
        if (report.minutes < previous)
            FailAt(name, number, 16,
                   Tr("weather", "отчёт раньше предыдущего: отчёты должны идти по времени"));
        previous = report.minutes;
        if (!hour.empty() && HourOf(report) != HourOf(hour.front()))
            flush();
        hour.push_back(report);
    }
    flush();
    return series.Take();
}

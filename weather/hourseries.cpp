#include "weather/hourseries.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <limits>

#include "model/stability.h"
#include "weather/sun.h"
#include "text/text.h"

namespace {

constexpr long long kLongestGap = 366LL * 24;

} // namespace

long long HourNumber(const CivilDate& date, int hour)
{
    const std::chrono::year_month_day day{std::chrono::year(date.year),
                                          std::chrono::month(static_cast<unsigned>(date.month)),
                                          std::chrono::day(static_cast<unsigned>(date.day))};
    return static_cast<long long>(std::chrono::sys_days(day).time_since_epoch().count()) * 24 + hour - 1;
}

void PlaceHour(long long number, CivilDate& date, int& hour)
{
    long long days = number / 24;
    long long rest = number % 24;
    if (rest < 0) {
        rest += 24;
        --days;
    }
    const std::chrono::year_month_day day{std::chrono::sys_days(std::chrono::days(days))};
    date = {static_cast<int>(day.year()), static_cast<int>(static_cast<unsigned>(day.month())),
            static_cast<int>(static_cast<unsigned>(day.day()))};
    hour = static_cast<int>(rest) + 1;
}

bool IsCalendarDate(int year, int month, int day)
{
    if (year < 1 || year > 9999 || month < 1 || month > 12 || day < 1 || day > 31)
        return false;
    return std::chrono::year_month_day{std::chrono::year(year),
                                       std::chrono::month(static_cast<unsigned>(month)),
                                       std::chrono::day(static_cast<unsigned>(day))}
        .ok();
}

void FailAt(std::string_view name, std::size_t line, std::size_t column, const std::string& message)
{
    throw WeatherError(std::string(name) + ":" + std::to_string(line) + ":" + std::to_string(column) +
                       ": " + message);
}

void RequireLocation(std::string_view name, const WeatherSite& site)
{
    if (!site.latitude || !site.longitude) {
        throw WeatherError(
            std::string(name) + ": " +
            Tr("weather", "чтобы оценить класс устойчивости, нужны широта и долгота площадки"));
    }
}

WeatherHour ResolveHour(const HourValues& values, long long number, const WeatherSite& site,
                        bool estimate)
{
    WeatherHour hour;
    PlaceHour(number, hour.date, hour.hour);
    hour.windDirection = values.windDirection.value_or(0);
    hour.windSpeed = values.windSpeed.value_or(0);
    hour.airTemperature = values.airTemperature.value_or(0);
    hour.mixingHeight = values.mixingHeight;
    std::optional<StabilityClass> cls = values.cls;
    // The ceiling decides the class only above half cover.
    const bool estimable = values.cloudCover && values.windSpeed &&
                           (values.ceiling || *values.cloudCover <= 50);
    if (!cls && estimate && estimable) {
        // The middle of the hour: it ends at hour:00 local standard time.
        const auto middle = std::chrono::sys_seconds(std::chrono::seconds(
            number * 3600 + 1800 - static_cast<long long>(std::llround(site.timeZone * 3600))));
        const double elevation = SunElevation(*site.latitude, *site.longitude, middle);
        const bool day = IsDay(*site.latitude, *site.longitude, middle);
        const double ceiling = values.ceiling.value_or(std::numeric_limits<double>::infinity());
        StabilityClass estimated = EstimateStabilityClass(day ? 1 : 0, elevation, *values.cloudCover,
                                                          ceiling, *values.windSpeed,
                                                          [](const std::string&) {});
        cls = estimated == "G" ? "F" : estimated;
        hour.sunElevation = elevation;
    }
    if (cls)
        hour.cls = *cls;
    if (!values.windSpeed) {
        hour.status = HourStatus::Missing;
    } else if (values.calm || *values.windSpeed == 0) {
        hour.status = HourStatus::Calm;
    } else if (!values.windDirection || !values.airTemperature || !cls) {
        hour.status = HourStatus::Missing;
    } else {
        hour.status = HourStatus::Ok;
        // EPA's calms policy: below 1 m/s the model's plume is no better.
        hour.windSpeed = std::max(*values.windSpeed, 1.0);
    }
    return hour;
}

void HourSeries::Add(WeatherHour hour, long long number, std::size_t line, std::size_t column)
{
    if (!hours_.empty()) {
        if (number == last_)
            FailAt(name_, line, column, Tr("weather", "этот час уже был"));
        if (number < last_)
            FailAt(name_, line, column, Tr("weather", "час раньше предыдущего: часы должны идти по порядку"));
        if (number - last_ > kLongestGap)
            FailAt(name_, line, column, Tr("weather", "пропуск больше года после предыдущего часа"));
        for (long long skipped = last_ + 1; skipped < number; ++skipped)
            hours_.push_back(ResolveHour({}, skipped, {}, false));
    }
    hours_.push_back(std::move(hour));
    last_ = number;
}

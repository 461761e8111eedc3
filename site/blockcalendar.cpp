#include "site/blockcalendar.h"

#include <algorithm>
#include <chrono>
#include <cmath>

namespace {

std::chrono::sys_days Days(const CivilDate& date)
{
    return std::chrono::year_month_day{std::chrono::year{date.year},
                                       std::chrono::month{static_cast<unsigned>(date.month)},
                                       std::chrono::day{static_cast<unsigned>(date.day)}};
}

CivilDate Civil(std::chrono::sys_days days)
{
    const std::chrono::year_month_day date{days};
    return {static_cast<int>(date.year()), static_cast<int>(static_cast<unsigned>(date.month())),
            static_cast<int>(static_cast<unsigned>(date.day()))};
}

} // namespace

BlockCalendar::BlockCalendar(const std::vector<WeatherHour>& weather) : weather_(weather)
{
    if (weather.empty()) {
        okBefore_.assign(1, 0);
        return;
    }
    first_ = static_cast<std::size_t>(weather.front().hour - 1);
    days_ = (first_ + weather.size() + 23) / 24;
    okBefore_.assign(hours() + 1, 0);
    for (std::size_t h = 0; h < hours(); ++h) {
        const WeatherHour* hour = At(h);
        okBefore_[h + 1] = okBefore_[h] + (hour && hour->status == HourStatus::Ok ? 1 : 0);
    }
}

const WeatherHour* BlockCalendar::At(std::size_t h) const
{
    if (h < first_ || h - first_ >= weather_.size())
        return nullptr;
    return &weather_[h - first_];
}

std::size_t BlockCalendar::Blocks(int n) const
{
    if (n == kWholePeriod)
        return 1;
    return hours() / static_cast<std::size_t>(n);
}

std::size_t BlockCalendar::OkHours(int n, std::size_t block) const
{
    if (n == kWholePeriod)
        return okBefore_.back();
    const std::size_t size = static_cast<std::size_t>(n);
    return okBefore_[(block + 1) * size] - okBefore_[block * size];
}

double BlockCalendar::Divisor(int n, std::size_t block) const
{
    const auto ok = static_cast<double>(OkHours(n, block));
    if (n == kWholePeriod)
        return std::max(ok, 1.0);
    return std::max(ok, std::ceil(0.75 * n));
}

BlockEnd BlockCalendar::End(int n, std::size_t block) const
{
    if (n == kWholePeriod) {
        if (weather_.empty())
            return {};
        return {weather_.back().date, weather_.back().hour};
    }
    const std::size_t last = (block + 1) * static_cast<std::size_t>(n) - 1;
    const std::chrono::sys_days firstDay = Days(weather_.front().date);
    const auto day = firstDay + std::chrono::days{static_cast<long>(last / 24)};
    return {Civil(day), static_cast<int>(last % 24) + 1};
}

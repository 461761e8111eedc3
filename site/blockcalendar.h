#ifndef VELTRANE_SITE_BLOCKCALENDAR_H
#define VELTRANE_SITE_BLOCKCALENDAR_H

// The clock blocks of the averaging periods over the days of a weather
// vector, known before the run: which hours a block holds, what its sum is
// divided by and the hour that ends it.

#include <cstddef>
#include <vector>

#include "site/siterun.h"
#include "weather/weatherhour.h"

class BlockCalendar {
public:
    // weather: one hour per clock hour, in order, none skipped (SiteHours).
    // The calendar runs from hour 1 of the first hour's day to hour 24 of the
    // last hour's day; the hours outside the weather count as missing.
    // Example: weather from 1964-01-01 hour 5 to 1964-01-02 hour 3 has
    //   2 days, 48 hours, first() 4; 8-hour blocks: 6, the first divided by
    //   max(4 ok hours of 5..8, 6) when hours 5 to 8 are ok.
    explicit BlockCalendar(const std::vector<WeatherHour>& weather);

    std::size_t hours() const { return days_ * 24; }
    // The calendar hour of weather[0]: weather[i] is calendar hour first() + i.
    std::size_t first() const { return first_; }
    // The weather hour at calendar hour h, or nullptr outside the weather.
    const WeatherHour* At(std::size_t h) const;

    // Blocks of a period of n hours (n divides 24): days × 24 / n; the whole
    // period (kWholePeriod) is one block.
    std::size_t Blocks(int n) const;
    // What the sum of block b's hours is divided by: the larger of its ok
    // hours and ceil(0.75 n); for the whole period, its ok hours (at least 1,
    // so that a weather without any is a mean of 0).
    double Divisor(int n, std::size_t block) const;
    // The ok hours of block b.
    std::size_t OkHours(int n, std::size_t block) const;
    // The date and hour (1 to 24) of the last hour of block b; for the whole
    // period, the last hour of the weather.
    BlockEnd End(int n, std::size_t block) const;

private:
    const std::vector<WeatherHour>& weather_;
    std::size_t first_ = 0;
    std::size_t days_ = 0;
    std::vector<std::size_t> okBefore_; // ok hours before each calendar hour, and in all
};

#endif

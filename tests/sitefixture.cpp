#include "tests/sitefixture.h"

#include <chrono>
#include <random>

#include "model/plume.h"
#include "screening/scenario.h"

CivilDate AddDays(CivilDate date, int days)
{
    using namespace std::chrono;
    const sys_days day = year_month_day{year{date.year}, month{static_cast<unsigned>(date.month)},
                                        std::chrono::day{static_cast<unsigned>(date.day)}};
    const year_month_day next{day + std::chrono::days{days}};
    return {static_cast<int>(next.year()), static_cast<int>(static_cast<unsigned>(next.month())),
            static_cast<int>(static_cast<unsigned>(next.day()))};
}

WeatherHour OkHour(double direction, double speed, const char* cls, double temperature)
{
    WeatherHour hour;
    hour.status = HourStatus::Ok;
    hour.windDirection = direction;
    hour.windSpeed = speed;
    hour.cls = cls;
    hour.airTemperature = temperature;
    return hour;
}

WeatherHour StatusHour(HourStatus status)
{
    WeatherHour hour = OkHour(270, status == HourStatus::Calm ? 0 : 5, "D");
    hour.status = status;
    return hour;
}

// Dates and hours in order from the first day's hour firstHour.
std::vector<WeatherHour> Dated(std::vector<WeatherHour> hours, int firstHour,
                               CivilDate firstDay)
{
    for (std::size_t i = 0; i < hours.size(); ++i) {
        const std::size_t h = static_cast<std::size_t>(firstHour - 1) + i;
        hours[i].date = AddDays(firstDay, static_cast<int>(h / 24));
        hours[i].hour = static_cast<int>(h % 24) + 1;
    }
    return hours;
}

Source Stack(const std::string& name, double x, double y, double height)
{
    return {.name = name,
            .x = x,
            .y = y,
            .emission = 100,
            .stackHeight = height,
            .stackDiameter = 1,
            .exitVelocity = 10,
            .gasTemperature = 150};
}

// The calculator's chain for source under hour at downwind x, crosswind y.
double Chain(const Source& source, const WeatherHour& hour, const Site& site, double x, double y)
{
    const Scenario scenario{.emission = source.emission,
                            .stackHeight = source.stackHeight,
                            .stackDiameter = source.stackDiameter,
                            .exitVelocity = source.exitVelocity,
                            .gasTemperature = source.gasTemperature,
                            .windSpeed = hour.windSpeed,
                            .windHeight = site.windHeight,
                            .urban = site.urban,
                            .cls = hour.cls,
                            .airTemperature = hour.airTemperature};
    return static_cast<double>(PlumeConcentration(ToPlumeInputs(scenario, x, y, site.receptorHeight)));
}

SiteRunOptions Options(std::vector<int> periods, std::vector<int> ranks)
{
    SiteRunOptions options;
    options.periods = std::move(periods);
    options.ranks = std::move(ranks);
    options.threads = 1;
    return options;
}

SiteResults RunWhole(const Site& site, const std::vector<WeatherHour>& weather,
                     const SiteRunOptions& options, const HourlyValues& hourly)
{
    return RunSite(site, weather, options, {0, SiteReceptors(site).size()}, {}, hourly);
}

// Every hour's values as the run hands them out.
std::vector<std::vector<double>> HourlyOf(const Site& site,
                                          const std::vector<WeatherHour>& weather)
{
    std::vector<std::vector<double>> hours;
    RunWhole(site, weather, Options({1}), [&](const WeatherHour&, std::span<const double> values) {
        hours.emplace_back(values.begin(), values.end());
    });
    return hours;
}

Site RandomSite()
{
    Site site;
    site.sources = {Stack("a", -100, 50), Stack("b", 150, -80, 30), Stack("c", 0, 300, 80)};
    site.grid = GridLayout{-1500, 1500, 500, -1500, 1500, 500};
    site.points = {{"fence", 200, 200}};
    return site;
}

// Days of varied weather starting at hour 7 and ending at hour 17; some
// calms and missing hours.
std::vector<WeatherHour> RandomWeather(unsigned seed, int days)
{
    std::mt19937 random(seed);
    std::uniform_real_distribution<double> direction(0, 360);
    std::uniform_real_distribution<double> speed(1, 10);
    std::uniform_int_distribution<int> cls(0, 5);
    std::uniform_int_distribution<int> roll(0, 19);
    const char* const kClasses[] = {"A", "B", "C", "D", "E", "F"};
    std::vector<WeatherHour> hours;
    for (int h = 7; h <= 24 * (days - 1) + 17; ++h) {
        const int r = roll(random);
        if (r == 0)
            hours.push_back(StatusHour(HourStatus::Calm));
        else if (r == 1)
            hours.push_back(StatusHour(HourStatus::Missing));
        else
            hours.push_back(OkHour(direction(random), speed(random), kClasses[cls(random)],
                                   std::uniform_real_distribution<double>(-10, 30)(random)));
    }
    return Dated(hours, 7);
}

#ifndef VELTRANE_TESTS_SITEFIXTURE_H
#define VELTRANE_TESTS_SITEFIXTURE_H

// Tiny synthetic weather and sites for the site run's tests, and the
// calculator's chain to check them against.

#include <span>
#include <string>
#include <vector>

#include "site/siterun.h"

inline constexpr CivilDate kDay1{1964, 1, 1};
inline constexpr CivilDate kDay2{1964, 1, 2};

CivilDate AddDays(CivilDate date, int days);

// An ok hour; its date and hour come from Dated.
WeatherHour OkHour(double direction, double speed, const char* cls, double temperature = 10);
// A calm (speed 0) or missing hour.
WeatherHour StatusHour(HourStatus status);
// Dates and hours in order from the first day's hour firstHour.
std::vector<WeatherHour> Dated(std::vector<WeatherHour> hours, int firstHour,
                               CivilDate firstDay = kDay1);

// 100 g/s from a stack 1 m wide, 10 m/s at 150 °C.
Source Stack(const std::string& name, double x, double y, double height = 50);

// The calculator's chain for source under hour at downwind x, crosswind y.
double Chain(const Source& source, const WeatherHour& hour, const Site& site, double x, double y);

// One thread.
SiteRunOptions Options(std::vector<int> periods, std::vector<int> ranks = {1, 2});
// Every receptor of the site.
SiteResults RunWhole(const Site& site, const std::vector<WeatherHour>& weather,
                     const SiteRunOptions& options, const HourlyValues& hourly = {});
// Every hour's values as the run hands them out.
std::vector<std::vector<double>> HourlyOf(const Site& site,
                                          const std::vector<WeatherHour>& weather);

// Three stacks, a 7 × 7 grid at 500 m and a named point.
Site RandomSite();
// Days of varied weather starting at hour 7 and ending at hour 17; some
// calms and missing hours.
std::vector<WeatherHour> RandomWeather(unsigned seed, int days);

#endif

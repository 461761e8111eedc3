// The sun's position against published values, and the day flag of the
// stability class against the sunrise and sunset it is built on.

#include <gtest/gtest.h>

#include <chrono>

#include "weather/sun.h"

namespace {

using namespace std::chrono;

UtcInstant Utc(int y, unsigned m, unsigned d, int hour, int minute, int second = 0)
{
    return sys_days(year(y) / month(m) / day(d)) + hours(hour) + minutes(minute) + seconds(second);
}

// Seconds of a UTC instant after local midnight of the local date given.
double LocalSeconds(UtcInstant instant, sys_days date, double timeZone)
{
    return static_cast<double>((instant - UtcInstant(date)).count()) + timeZone * 3600;
}

TEST(SunElevation, MatchesNrelsReferenceCaseToAHundredthOfADegree)
{
    // Reda and Andreas, "Solar position algorithm for solar radiation
    // applications" (NREL, 2004): Golden, Colorado, 2003-10-17 12:30:30 at
    // UTC−7, topocentric zenith 50.11162°, so elevation 39.88838°.
    EXPECT_NEAR(SunElevation(39.742476, -105.1786, Utc(2003, 10, 17, 19, 30, 30)), 39.88838, 0.01);
}

TEST(SunElevation, IsTheHorizonCrossingAtSunriseAndSunset)
{
    // Sunrise is a geometric zenith of 90.833° (refraction and the sun's
    // half width); the spreadsheet's refraction there, 1428", lifts the
    // elevation it reports to -0.436°. Crossing search and refraction bands
    // must agree on it.
    const SunDay day = SunriseSunset(-34.82, -58.54, sys_days(year(2019) / 1 / 1), -3);
    ASSERT_TRUE(day.sunrise && day.sunset);
    EXPECT_NEAR(SunElevation(-34.82, -58.54, *day.sunrise), -0.436, 0.01);
    EXPECT_NEAR(SunElevation(-34.82, -58.54, *day.sunset), -0.436, 0.01);
}

TEST(SunriseSunset, MatchesNoaasCalculatorToAMinute)
{
    // NOAA's calculator (Pelletier's translation, checked against it to a
    // minute) for Mumbai, 18.58 N 72.4 E, zone +5.3, 2012-05-22: sunrise
    // 5:52, solar noon 12:25, sunset 18:57.
    const sys_days date = year(2012) / 5 / 22;
    const SunDay day = SunriseSunset(18.58, 72.4, date, 5.3);
    ASSERT_TRUE(day.sunrise && day.sunset);
    EXPECT_FALSE(day.polarDay);
    EXPECT_NEAR(LocalSeconds(*day.sunrise, date, 5.3), (5 * 60 + 52) * 60, 60);
    EXPECT_NEAR(LocalSeconds(day.noon, date, 5.3), (12 * 60 + 25) * 60, 60);
    EXPECT_NEAR(LocalSeconds(*day.sunset, date, 5.3), (18 * 60 + 57) * 60, 60);
}

TEST(SunriseSunset, PolarDayAndNightHaveNoCrossings)
{
    // Longyearbyen, 78.22 N: midnight sun at midsummer, polar night at midwinter.
    const SunDay summer = SunriseSunset(78.22, 15.65, sys_days(year(2019) / 6 / 21), 1);
    EXPECT_TRUE(summer.polarDay);
    EXPECT_FALSE(summer.sunrise || summer.sunset);
    const SunDay winter = SunriseSunset(78.22, 15.65, sys_days(year(2019) / 12 / 21), 1);
    EXPECT_FALSE(winter.polarDay);
    EXPECT_FALSE(winter.sunrise || winter.sunset);
}

TEST(IsDay, DayRunsFromAnHourAfterSunriseToAnHourBeforeSunset)
{
    const SunDay day = SunriseSunset(18.58, 72.4, sys_days(year(2012) / 5 / 22), 5.3);
    ASSERT_TRUE(day.sunrise && day.sunset);
    struct Case {
        UtcInstant at;
        bool day;
    };
    const Case cases[] = {
        {*day.sunrise + minutes(30), false}, // the sun is up, but it is night
        {*day.sunrise + minutes(59), false},
        {*day.sunrise + minutes(61), true},
        {day.noon, true},
        {*day.sunset - minutes(61), true},
        {*day.sunset - minutes(59), false},
        {*day.sunset + hours(3), false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(IsDay(18.58, 72.4, c.at), c.day) << (c.at - *day.sunrise).count() << " s after sunrise";
}

TEST(IsDay, AllDayOnAPolarDayAndNeverOnAPolarNight)
{
    EXPECT_TRUE(IsDay(78.22, 15.65, Utc(2019, 6, 21, 23, 0)));
    EXPECT_FALSE(IsDay(78.22, 15.65, Utc(2019, 12, 21, 11, 0)));
    // 70 N on 1 December: the sun is up for under two hours, never an hour
    // clear of both ends.
    EXPECT_FALSE(IsDay(69.65, 18.96, Utc(2019, 11, 26, 10, 30)));
}

} // namespace

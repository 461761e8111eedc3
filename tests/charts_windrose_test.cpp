// The wind rose's counts: each hour in its sector and speed band.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <span>

#include "charts/charts.h"
#include "tests/chartsfixture.h"

namespace {

struct RoseCase {
    const char* name;
    HourStatus status;
    double direction;
    double speed;
    int sector;  // -1: not in a sector
    int band;
};

// Each hour alone: the sector and band it lands in at their edges.
TEST(CountWindRose, PutsEachHourInItsSectorAndBandAtTheEdges)
{
    const RoseCase cases[] = {
        {"north", HourStatus::Ok, 0, 3, 0, 1},
        {"north as 360", HourStatus::Ok, 360, 3, 0, 1},
        {"last of north", HourStatus::Ok, 11.24, 3, 0, 1},
        {"first of north-north-east", HourStatus::Ok, 11.25, 3, 1, 1},
        {"first of north, anticlockwise", HourStatus::Ok, 348.75, 3, 0, 1},
        {"last of north-north-west", HourStatus::Ok, 348.74, 3, 15, 1},
        {"east", HourStatus::Ok, 90, 3, 4, 1},
        {"south-west", HourStatus::Ok, 225, 3, 10, 1},
        {"slowest band", HourStatus::Ok, 90, 0.4, 4, 0},
        {"below 2 m/s", HourStatus::Ok, 90, 1.99, 4, 0},
        {"2 m/s starts the second band", HourStatus::Ok, 90, 2, 4, 1},
        {"10 m/s starts the last band", HourStatus::Ok, 90, 10, 4, 5},
        {"strong", HourStatus::Ok, 90, 35, 4, 5},
        {"calm", HourStatus::Calm, 90, 0, -1, 0},
    };
    for (const RoseCase& c : cases) {
        SCOPED_TRACE(c.name);
        WeatherHour hour;
        hour.status = c.status;
        hour.windDirection = c.direction;
        hour.windSpeed = c.speed;
        const WindRose rose = CountWindRose({hour});
        EXPECT_EQ(rose.hours, 1u);
        EXPECT_EQ(rose.calm, c.sector < 0 ? 100 : 0);
        for (int s = 0; s < WindRose::kSectors; ++s)
            for (int b = 0; b < int(WindRose::kBandFrom.size()); ++b)
                EXPECT_EQ(rose.percent[std::size_t(s)][std::size_t(b)], s == c.sector && b == c.band ? 100 : 0)
                    << s << " " << b;
    }
}

TEST(CountWindRose, SharesAreOfTheHoursWithWindMissingOnesCountedApart)
{
    std::vector<WeatherHour> hours(5);
    for (WeatherHour& hour : std::span(hours).first(3)) {
        hour.status = HourStatus::Ok;
        hour.windDirection = 90;
        hour.windSpeed = 3;
    }
    hours[3].status = HourStatus::Calm;
    hours[4].status = HourStatus::Missing;
    const WindRose rose = CountWindRose(hours);
    EXPECT_EQ(rose.hours, 4u);
    EXPECT_EQ(rose.missing, 1u);
    EXPECT_DOUBLE_EQ(rose.percent[4][1], 75);
    EXPECT_DOUBLE_EQ(rose.calm, 25);
    const WindRose none = CountWindRose({hours[4]});
    EXPECT_EQ(none.hours, 0u);
    EXPECT_EQ(none.calm, 0);
}

} // namespace

// The stability class estimate, one row per rule, band bound or wind
// threshold that decides a letter.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "model/stability.h"

namespace {

struct Case {
    const char* name;
    double day;
    double sunAngle;
    double cloudCover;
    double ceiling;
    double wind;
    const char* expected;
    bool warned;
};

constexpr double kDay = 1;
constexpr double kNight = 0;

class StabilityClassTest : public testing::TestWithParam<Case> {};

TEST_P(StabilityClassTest, GivesTheLetterAndWarnsOnlyForALowSun)
{
    const Case& c = GetParam();
    std::vector<std::string> warnings;
    const StabilityClass letter =
        EstimateStabilityClass(c.day, c.sunAngle, c.cloudCover, c.ceiling, c.wind,
                               [&warnings](const std::string& message) { warnings.push_back(message); });
    EXPECT_EQ(letter, c.expected);
    EXPECT_EQ(warnings.size(), c.warned ? 1U : 0U);
}

// Columns: day, sun angle, cloud cover %, ceiling m, wind m/s, letter, warned.
const Case kCases[] = {
    {"WindowDefaults", kDay, 53, 5, 850, 0, "A", false},

    // The low sun: the warning by day at 15° and below, with the day rules.
    {"SunAt15WarnsAndIsModerate", kDay, 15, 5, 850, 2, "C", true},
    {"SunBelow15WarnsAndIsWeak", kDay, 14.9, 5, 850, 2, "D", true},
    {"SunAbove15DoesNotWarn", kDay, 15.1, 5, 850, 2, "C", false},
    {"NegativeSunAngleIsWeak", kDay, -5, 5, 850, 2, "D", true},
    {"NightNeverWarns", kNight, 10, 5, 850, 2, "F", false},
    {"DayOtherThanOneIsNight", 0.5, 10, 5, 850, 2, "F", false},
    {"OvercastLowCeilingStillWarns", kDay, 10, 100, 850, 0, "D", true},

    // Insolation bounds belong to the higher class.
    {"SunAt60IsStrong", kDay, 60, 5, 850, 2, "A", false},
    {"SunBelow60IsModerate", kDay, 59.9, 5, 850, 2, "B", false},
    {"SunAt35IsModerate", kDay, 35, 5, 850, 2, "B", false},
    {"SunBelow35IsSlight", kDay, 34.9, 5, 850, 2, "C", false},

    // Overcast below 2128 m is neutral by day and by night, at any wind.
    {"OvercastLowCeilingByDay", kDay, 70, 100, 2000, 0, "D", false},
    {"OvercastLowCeilingByNight", kNight, 53, 100, 2127, 1, "D", false},
    {"OvercastCeilingAt2128ByNight", kNight, 53, 100, 2128, 1, "F", false},

    // Night cover: above 40 % gives -1.
    {"NightCoverAt40", kNight, 53, 40, 850, 2, "F", false},
    {"NightCoverAbove40", kNight, 53, 40.1, 850, 2, "E", false},

    // Day cover: above 50 % lowers the index by the ceiling band.
    {"DayCoverAt50", kDay, 70, 50, 1000, 2, "A", false},
    {"DayCoverAbove50", kDay, 70, 50.1, 1000, 2, "C", false},
    {"BrokenBelow2128", kDay, 70, 70, 2000, 2, "C", false},
    {"BrokenAt2128", kDay, 70, 70, 2128, 2, "B", false},
    {"BrokenBelow4864", kDay, 70, 70, 4863, 2, "B", false},
    {"BrokenAt4864", kDay, 70, 70, 4864, 2, "A", false},
    {"OvercastAt2128", kDay, 70, 100, 2128, 2, "C", false},
    {"OvercastAt4864", kDay, 70, 100, 4864, 2, "B", false},
    {"CoverBeyond100IsBroken", kDay, 70, 150, 1000, 0, "B", false},

    // The index never drops below 1 (index 0 would give "D" at wind 1).
    {"FloorAfterTheCeiling", kDay, 20, 70, 500, 1, "C", false},
    {"FloorAfterOvercast", kDay, 10, 100, 5000, 1, "C", true},

    // Wind thresholds at the double nearest to each decimal.
    {"Wind1_9AtIndexMinus2", kNight, 53, 5, 850, 1.9, "G", false},
    {"Wind1_9AtIndexMinus1", kNight, 53, 70, 850, 1.9, "F", false},
    {"Wind1_9AtIndex1", kDay, 10, 5, 850, 1.9, "C", true},
    {"Wind1_9AtIndex2", kDay, 20, 5, 850, 1.9, "B", false},
    {"Wind2_9AtIndex4", kDay, 70, 5, 850, 2.9, "A", false},
    {"Wind3_4AtIndexMinus2", kNight, 53, 5, 850, 3.4, "F", false},
    {"Wind3_4AtIndexMinus1", kNight, 53, 70, 850, 3.4, "E", false},
    {"Wind3_9AtIndex3", kDay, 40, 5, 850, 3.9, "B", false},
    {"Wind0_8AtIndex3", kDay, 40, 5, 850, 0.8, "B", false},
    {"Wind4_9AtIndex2", kDay, 20, 5, 850, 4.9, "D", false},
    {"Wind4_9AtIndex4", kDay, 70, 5, 850, 4.9, "C", false},
    // A clear night changes from "E" to "D" at 5.5 m/s, not at 4.9.
    {"Wind4_9AtIndexMinus2", kNight, 53, 5, 850, 4.9, "E", false},
    {"Wind5_4AtIndexMinus2", kNight, 53, 5, 850, 5.4, "E", false},
    {"Wind5_4AtIndexMinus1", kNight, 53, 70, 850, 5.4, "D", false},
    {"Wind5_5AtIndexMinus2", kNight, 53, 5, 850, 5.5, "D", false},
    {"Wind6AtIndex3", kDay, 40, 5, 850, 6, "D", false},
    {"NegativeWindAtIndex4", kDay, 70, 5, 850, -3, "A", false},
    {"NegativeWindAtIndexMinus2", kNight, 53, 5, 850, -3, "G", false},
};

INSTANTIATE_TEST_SUITE_P(Rules, StabilityClassTest, testing::ValuesIn(kCases),
                         [](const testing::TestParamInfo<Case>& info) {
                             return std::string(info.param.name);
                         });

} // namespace

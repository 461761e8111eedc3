// What the analysis window's tabs compute: the curve of the profile passes
// through the maximum at whole metres, each class's curve is at its worst
// wind, and a map counts its faulted cells and finds its peak among the
// others.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <ostream>
#include <utility>

#include "analysis/analyses.h"
#include "tests/referencestack.h"

bool operator==(const Stretch& a, const Stretch& b)
{
    return a.from == b.from && a.to == b.to;
}

namespace {

struct MetresCase {
    const char* name;
    double from;
    double to;
    std::vector<double> expected; // all of them, or the first and the last
    bool whole;                   // expected lists every distance
};

void PrintTo(const MetresCase& c, std::ostream* out)
{
    *out << c.name;
}

class CurveMetresTest : public testing::TestWithParam<MetresCase> {};

TEST_P(CurveMetresTest, WholeMetresInOrderWithinTheRange)
{
    const MetresCase& c = GetParam();
    const std::vector<double> metres = CurveMetres(c.from, c.to);
    if (c.whole) {
        EXPECT_EQ(metres, c.expected);
        return;
    }
    ASSERT_FALSE(metres.empty());
    EXPECT_EQ(metres.front(), c.expected.front());
    EXPECT_EQ(metres.back(), c.expected.back());
    EXPECT_LE(metres.size(), kCurvePoints);
    for (std::size_t i = 0; i < metres.size(); ++i) {
        EXPECT_EQ(metres[i], std::floor(metres[i]));
        if (i > 0) {
            EXPECT_LT(metres[i - 1], metres[i]);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Ranges, CurveMetresTest,
                         testing::Values(MetresCase{"default", 100, 50000, {100, 50000}, false},
                                         MetresCase{"fractional ends", 0.5, 3.5, {1, 2, 3}, true},
                                         MetresCase{"from the stack", 0, 1000, {1, 1000}, false},
                                         MetresCase{"short, linear", 640, 700, {640, 700}, false},
                                         MetresCase{"one metre", 5, 5, {5}, true},
                                         MetresCase{"no whole metre", 10.2, 10.8, {}, true},
                                         MetresCase{"only the stack", 0, 0.5, {}, true}),
                         [](const testing::TestParamInfo<MetresCase>& info) {
                             std::string name = info.param.name;
                             std::replace_if(
                                 name.begin(), name.end(), [](char c) { return !std::isalnum(c); },
                                 '_');
                             return name;
                         });

struct ProfileCase {
    const char* name;
    AxisRange range;
};

void PrintTo(const ProfileCase& c, std::ostream* out)
{
    *out << c.name;
}

class AnalyseProfileTest : public testing::TestWithParam<ProfileCase> {};

// The greatest point of the curve is the maximum itself: a curve that missed
// the peak between two of its points would draw it lower than its label.
TEST_P(AnalyseProfileTest, CurvePeaksAtTheMaximum)
{
    const AxisRange& range = GetParam().range;
    const ProfileAnalysis analysis = AnalyseProfile(ReferenceStack(), range, 200);
    ASSERT_TRUE(analysis.maximum) << analysis.error;
    const Maximum expected = FindMaximum(ReferenceStack(), range.from, range.to, range.y, range.z);
    EXPECT_EQ(analysis.maximum->x, expected.x);
    EXPECT_EQ(analysis.maximum->concentration, expected.concentration);

    const auto peak = std::max_element(analysis.curve.begin(), analysis.curve.end(),
                                       [](const ProfilePoint& a, const ProfilePoint& b) {
                                           return a.outcome.concentration < b.outcome.concentration;
                                       });
    EXPECT_EQ(peak->x, expected.x);
    EXPECT_EQ(peak->outcome.concentration, expected.concentration);
    for (const ProfilePoint& point : analysis.curve) {
        const Outcome exact = ConcentrationAt(ReferenceStack(), point.x, range.y, range.z);
        EXPECT_EQ(point.outcome.concentration, exact.concentration) << point.x;
    }
    EXPECT_EQ(analysis.exceeded,
              Exceedances(ReferenceStack(), range.from, range.to, range.y, range.z, 200));
}

INSTANTIATE_TEST_SUITE_P(Ranges, AnalyseProfileTest,
                         testing::Values(ProfileCase{"default", {0, 0, 100, 50000}},
                                         ProfileCase{"off the axis", {120, 0, 100, 50000}},
                                         ProfileCase{"elevated", {0, 30, 100, 50000}},
                                         ProfileCase{"narrow", {0, 0, 1000, 1100}}),
                         [](const testing::TestParamInfo<ProfileCase>& info) {
                             std::string name = info.param.name;
                             std::replace(name.begin(), name.end(), ' ', '_');
                             return name;
                         });

TEST(WorkerThreads, OneCoreLeftForTheWindowAndAtLeastOneEvenWithoutACount)
{
    // 0: the system does not tell its cores.
    const std::pair<unsigned, unsigned> cases[] = {{0, 1}, {1, 1}, {2, 1}, {3, 2}, {64, 63}};
    for (const auto& [cores, threads] : cases)
        EXPECT_EQ(WorkerThreads(cores), threads) << cores << " cores";
}

TEST(AnalyseProfile, FaultEverywhereIsAnErrorAndNoValues)
{
    Scenario sunk = ReferenceStack();
    sunk.stackHeight = -50;
    const ProfileAnalysis analysis = AnalyseProfile(sunk, {0, 0, 100, 50000}, std::nullopt);
    EXPECT_FALSE(analysis.maximum);
    EXPECT_EQ(analysis.error,
              "модель даёт ошибку на всех расстояниях: Invalid floating point operation");
    ASSERT_FALSE(analysis.curve.empty());
    const FaultSummary faults = SummariseFaults(analysis.curve);
    EXPECT_EQ(faults.count, analysis.curve.size());
    EXPECT_EQ(faults.messages, std::vector<std::string>{"Invalid floating point operation"});
}

TEST(AnalyseWorst, EachClassCurveIsAtItsWorstWind)
{
    const std::vector<StabilityClass> classes{"A", "D", "F"};
    const AxisRange range{0, 0, 100, 50000};
    const WorstAnalysis analysis = AnalyseWorst(ReferenceStack(), classes, range, 300);
    ASSERT_EQ(analysis.curves.size(), classes.size());
    const std::vector<WeatherCase>& cases = analysis.weather.cases;
    for (std::size_t k = 0; k < classes.size(); ++k) {
        const WeatherCase& chosen = cases[analysis.curves[k].caseIndex];
        EXPECT_EQ(chosen.cls, classes[k]);
        for (const WeatherCase& other : cases)
            if (other.cls == classes[k]) {
                EXPECT_LE(other.maximum->concentration, chosen.maximum->concentration);
            }
        // The curve is the class's at that wind, through its maximum.
        Scenario weather = ReferenceStack();
        weather.cls = chosen.cls;
        weather.windSpeed = chosen.windSpeed;
        const auto at =
            std::find_if(analysis.curves[k].points.begin(), analysis.curves[k].points.end(),
                         [&](const ProfilePoint& p) { return p.x == chosen.maximum->x; });
        ASSERT_NE(at, analysis.curves[k].points.end());
        EXPECT_EQ(at->outcome.concentration, chosen.maximum->concentration);
    }
    ASSERT_TRUE(analysis.weather.worst);
    const WeatherCase& worst = cases[*analysis.weather.worst];
    ASSERT_TRUE(analysis.averages);
    EXPECT_EQ(analysis.averages->annual, ScaledAverages(worst.maximum->concentration).annual);
    Scenario weather = ReferenceStack();
    weather.cls = worst.cls;
    weather.windSpeed = worst.windSpeed;
    EXPECT_EQ(analysis.exceeded, Exceedances(weather, 100, 50000, 0, 0, 300));
}

TEST(AnalyseMap, FaultedCellsAreCountedAndTheyHoldNoPeak)
{
    // Upwind of the stack (x < 0) the model faults.
    const GridLayout layout{-500, 2000, 100, -200, 200, 100, 0};
    const MapAnalysis analysis = AnalyseMap(ReferenceStack(), layout, {10}, 250, {}, {});
    ASSERT_FALSE(analysis.grid->cancelled);
    EXPECT_EQ(analysis.faulted, 5u * 5u);
    EXPECT_EQ(analysis.faults, std::vector<std::string>{"Invalid floating point operation"});
    ASSERT_TRUE(analysis.peak);
    EXPECT_EQ(analysis.grid->fault[*analysis.peak], 0);
    for (std::size_t cell = 0; cell < analysis.grid->cells(); ++cell)
        if (analysis.grid->fault[cell] == 0) {
            EXPECT_LE(analysis.grid->concentration[cell],
                      analysis.grid->concentration[*analysis.peak]);
        }
    ASSERT_TRUE(analysis.above);
    EXPECT_EQ(analysis.above->cells, GridCellsAbove(*analysis.grid, layout, 250).cells);
}

TEST(AnalyseMap, StoppedBeforeItStartsIsCancelledAndNothingMore)
{
    std::stop_source stop;
    stop.request_stop();
    const MapAnalysis analysis =
        AnalyseMap(ReferenceStack(), {100, 5000, 10, -500, 500, 10, 0}, {}, 250, {},
                   stop.get_token());
    EXPECT_TRUE(analysis.grid->cancelled);
    EXPECT_FALSE(analysis.peak);
    EXPECT_FALSE(analysis.above);
}

} // namespace

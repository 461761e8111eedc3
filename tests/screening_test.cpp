// The screening functions against the calculator's own chain: every value
// they report is PlumeConcentration at its point, bit for bit, and every
// search finds what evaluating each whole metre finds.

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "model/plume.h"
#include "tests/referencestack.h"
#include "screening/screening.h"

namespace {

// h, d, v, ts, u, urban, t, class: a stack and its weather.
Scenario Stack(double h, double d, double v, double ts, double u, int urban, double t,
               const char* cls)
{
    return {.emission = 100,
            .stackHeight = h,
            .stackDiameter = d,
            .exitVelocity = v,
            .gasTemperature = ts,
            .windSpeed = u,
            .windHeight = 10,
            .urban = urban,
            .cls = cls,
            .airTemperature = t};
}

long double Chain(const Scenario& s, double x, double y, double z)
{
    return PlumeConcentration(ToPlumeInputs(s, x, y, z));
}

struct AxisCase {
    const char* name;
    Scenario scenario;
    double from;
    double to;
    double y;
    double z;
    double maximumAt; // where evaluating every metre puts the maximum
};

// Each row puts the maximum where a law of the model changes, or where the
// profile has more than one hump, or at an end of the range.
const AxisCase kAxisCases[] = {
    {"reference", ReferenceStack(), 100, 50000, 0, 0, 1428},
    {"class_A_lid", Stack(50, 1, 10, 150, 1, 1, 20, "A"), 100, 50000, 0, 0, 495},
    {"class_B", Stack(50, 1, 10, 150, 2, 1, 20, "B"), 100, 50000, 0, 0, 627},
    {"class_C_rural", Stack(50, 1, 10, 150, 5, 0, 20, "C"), 100, 50000, 0, 0, 0},
    {"class_E", Stack(50, 1, 10, 150, 2, 1, 20, "E"), 100, 50000, 0, 0, 4001},
    {"class_F_far", Stack(50, 1, 10, 150, 1, 1, 20, "F"), 100, 50000, 0, 0, 11774},
    {"momentum_cold_gas", Stack(30, 1.5, 12, 20, 4, 1, 20, "D"), 100, 50000, 0, 0, 0},
    {"band_300_jump", Stack(13, 2, 12.4, 221, 17.8, 1, -14, "D"), 100, 50000, 0, 0, 300},
    {"band_1000_kink", Stack(147, 0, 3.4, 168, 16.7, 0, -5, "D"), 100, 50000, 0, 100, 1000},
    {"band_4000_jump", Stack(14, 2.2, 21.5, 72, 3, 1, -2, "E"), 100, 50000, 0, 0, 4001},
    {"final_rise", Stack(62, 0.6, 28.7, 76, 2.7, 1, 10, "C"), 100, 50000, 0, 89, 130},
    {"final_rise_class_A", Stack(40, 3, 8.9, 393, 1.2, 1, -14, "A"), 100, 50000, 0, 53, 808},
    {"stable_rise_jump_E", Stack(79, 4.1, 18.6, 109, 2.1, 1, 12, "E"), 100, 50000, 0, 183, 274},
    {"stable_rise_jump_F", Stack(156, 1.5, 17, 333, 1.5, 1, 34, "F"), 100, 50000, 0, 215, 188},
    {"just_before_stable_rise", Stack(183, 3, 7.5, 223, 1.8, 0, 32, "E"), 100, 50000, 0, 252,
     361},
    {"start_of_range", Stack(6, 4.1, 28.8, 64, 2.3, 1, -25, "A"), 100, 50000, 0, 75, 100},
    {"end_of_range", Stack(145, 3.9, 27.2, 400, 3.1, 0, -3, "B"), 100, 5000, 416, 0, 5000},
    {"from_zero", Stack(20, 1, 5, 20, 3, 1, 20, "D"), 0, 2000, 0, 0, 0},
    {"crosswind_elevated", Stack(80, 2, 15, 200, 1, 1, 10, "A"), 100, 50000, 150, 30, 0},
    {"fractional_ends", ReferenceStack(), 99.5, 1200.7, 0, 0, 1200},
};

class AxisSearch : public testing::TestWithParam<AxisCase> {};

TEST_P(AxisSearch, MaximumIsTheEveryMetreMaximum)
{
    const AxisCase& c = GetParam();
    const Maximum scan = ScanMaximum(c.scenario, c.from, c.to, c.y, c.z);
    const Maximum found = FindMaximum(c.scenario, c.from, c.to, c.y, c.z);
    if (c.maximumAt != 0) {
        EXPECT_EQ(scan.x, c.maximumAt) << "the row no longer tests what it is named after";
    }
    EXPECT_EQ(found.x, scan.x);
    EXPECT_EQ(found.concentration, scan.concentration);
    EXPECT_EQ(found.concentration, Chain(c.scenario, found.x, c.y, c.z));
    EXPECT_EQ(found.faulted, scan.faulted);
    EXPECT_LE(found.work.total(), 2000u);
}

TEST_P(AxisSearch, ExceedancesAreThoseOfEveryMetre)
{
    const AxisCase& c = GetParam();
    const Maximum max = FindMaximum(c.scenario, c.from, c.to, c.y, c.z);
    // Limits below the maximum, and the maximum itself: a stretch of one metre.
    for (const long double fraction : {0.3L, 0.9L, 0.999L}) {
        const double limit = static_cast<double>(max.concentration * fraction);
        SCOPED_TRACE(limit);
        const auto expected = ScanExceedances(c.scenario, c.from, c.to, c.y, c.z, limit);
        const auto found = Exceedances(c.scenario, c.from, c.to, c.y, c.z, limit);
        ASSERT_EQ(found.size(), expected.size());
        for (std::size_t i = 0; i < found.size(); ++i) {
            EXPECT_EQ(found[i].from, expected[i].from);
            EXPECT_EQ(found[i].to, expected[i].to);
        }
    }
    const double atMaximum = std::nextafter(static_cast<double>(max.concentration), 0.0);
    const auto found = Exceedances(c.scenario, c.from, c.to, c.y, c.z, atMaximum);
    const auto expected = ScanExceedances(c.scenario, c.from, c.to, c.y, c.z, atMaximum);
    ASSERT_EQ(found.size(), expected.size());
    ASSERT_FALSE(found.empty());
    EXPECT_EQ(found.front().from, expected.front().from);
}

INSTANTIATE_TEST_SUITE_P(Scenarios, AxisSearch, testing::ValuesIn(kAxisCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(FindMaximum, ReferenceStackOverTheDefaultRange)
{
    const Maximum max = FindMaximum(ReferenceStack(), 100, 50000, 0, 0);
    EXPECT_EQ(max.x, 1428);
    EXPECT_NEAR(static_cast<double>(max.concentration), 335.0166491, 1e-6);
    EXPECT_EQ(max.faulted, 0u);
}

TEST(FindMaximum, RangeWithoutWholeMetreOrWhereEverythingFaults)
{
    EXPECT_THROW(FindMaximum(ReferenceStack(), 100.2, 100.8, 0, 0), NoValueError);
    // Gas at absolute zero divides the buoyancy flux by zero at every distance.
    Scenario frozen = ReferenceStack();
    frozen.gasTemperature = -273;
    frozen.airTemperature = -300;
    try {
        FindMaximum(frozen, 100, 50000, 0, 0);
        FAIL() << "no error";
    } catch (const NoValueError& error) {
        EXPECT_NE(std::string(error.what()).find("Floating point division by zero"),
                  std::string::npos);
    }
}

TEST(FindMaximum, TiesGoToTheNearestDistance)
{
    // Far off the axis every concentration underflows to 0: all tie.
    const Maximum max = FindMaximum(ReferenceStack(), 100, 50000, 1e6, 0);
    EXPECT_EQ(max.x, 100);
    EXPECT_EQ(max.concentration, 0);
    EXPECT_LT(max.work.total(), 2000u);
}

TEST(DefaultDistances, ScreeningArrayCutToTheRange)
{
    const std::vector<double> all = DefaultDistances(100, 50000);
    ASSERT_EQ(all.size(), 50u);
    EXPECT_EQ(all[29], 3000);
    EXPECT_EQ(all[30], 3500);
    EXPECT_EQ(all[43], 10000);
    EXPECT_EQ(all[44], 15000);
    EXPECT_EQ(all.back(), 50000);
    EXPECT_EQ(DefaultDistances(150, 420), (std::vector<double>{150, 200, 300, 400, 420}));
    EXPECT_EQ(DefaultDistances(700, 700), (std::vector<double>{700}));
}

TEST(Profile, EachDistanceIsTheChainOrItsOwnFault)
{
    const Scenario s = ReferenceStack();
    const std::vector<double> xs = {-10, 0, 100, 1000, 48000};
    const auto points = Profile(s, xs, 20, 1.5);
    ASSERT_EQ(points.size(), xs.size());
    // A hot gas at a negative distance raises its rise to a fractional power.
    ASSERT_FALSE(points[0].outcome.ok());
    EXPECT_EQ(*points[0].outcome.fault, FloatingPointFault::InvalidOperation);
    EXPECT_EQ(FaultMessage(*points[0].outcome.fault), "Invalid floating point operation");
    for (std::size_t i = 1; i < xs.size(); ++i) {
        ASSERT_TRUE(points[i].outcome.ok());
        EXPECT_EQ(points[i].outcome.concentration, Chain(s, xs[i], 20, 1.5));
    }
}

TEST(WorstWeather, ScreeningMeteorologyAndItsWorstCase)
{
    const std::vector<StabilityClass> classes = {"A", "B", "C", "D", "E", "F"};
    const WorstWeather worst = FindWorstWeather(ReferenceStack(), classes, {}, 100, 50000, 0, 0);
    // 5 winds for A, 9 for B, 11 for C, 13 for D, 9 for E, 7 for F.
    ASSERT_EQ(worst.cases.size(), 54u);
    EXPECT_EQ(worst.cases[4].cls, "A");
    EXPECT_EQ(worst.cases[4].windSpeed, 3);
    EXPECT_EQ(worst.cases[5].cls, "B");
    EXPECT_EQ(worst.cases.back().cls, "F");
    EXPECT_EQ(worst.cases.back().windSpeed, 4);
    ASSERT_TRUE(worst.worst);
    const WeatherCase& top = worst.cases[*worst.worst];
    for (const WeatherCase& c : worst.cases) {
        ASSERT_TRUE(c.maximum) << c.cls << " " << c.windSpeed;
        EXPECT_LE(c.maximum->concentration, top.maximum->concentration);
    }
    Scenario weather = ReferenceStack();
    weather.cls = top.cls;
    weather.windSpeed = top.windSpeed;
    EXPECT_EQ(top.maximum->concentration, Chain(weather, top.maximum->x, 0, 0));
    EXPECT_EQ(top.maximum->x, ScanMaximum(weather, 100, 50000, 0, 0).x);
}

TEST(WorstWeather, GivenWindsReplaceTheDefaultsForEveryClass)
{
    const std::vector<StabilityClass> classes = {"F", "A"};
    const std::vector<double> winds = {7, 2};
    const WorstWeather worst = FindWorstWeather(ReferenceStack(), classes, winds, 100, 5000, 0, 0);
    ASSERT_EQ(worst.cases.size(), 4u);
    EXPECT_EQ(worst.cases[0].cls, "F");
    EXPECT_EQ(worst.cases[1].windSpeed, 2);
    EXPECT_EQ(worst.cases[2].cls, "A");
}

TEST(ScaledAverages, ScreeningFactors)
{
    const Averages a = ScaledAverages(1000);
    EXPECT_EQ(a.oneHour, 1000);
    EXPECT_NEAR(static_cast<double>(a.threeHour), 900, 1e-9);
    EXPECT_NEAR(static_cast<double>(a.eightHour), 700, 1e-9);
    EXPECT_NEAR(static_cast<double>(a.day), 400, 1e-9);
    EXPECT_NEAR(static_cast<double>(a.annual), 80, 1e-9);
}

// A grid whose columns cover the stack itself, distances before it (where a
// hot gas faults) and ordinary ones.
GridLayout SmallGrid()
{
    return {.xFrom = -200, .xTo = 3000, .xStep = 100, .yFrom = -300, .yTo = 300, .yStep = 37.5, .z = 2};
}

TEST(ComputeGrid, EveryCellIsTheChainAtItsPoint)
{
    for (const char* cls : {"A", "D", "F"}) {
        Scenario s = ReferenceStack();
        s.cls = cls;
        const GridLayout layout = SmallGrid();
        const Grid grid = ComputeGrid(s, layout);
        ASSERT_EQ(grid.x.size(), 33u);
        ASSERT_EQ(grid.y.size(), 17u);
        EXPECT_EQ(grid.y.back(), 300);
        for (std::size_t j = 0; j < grid.y.size(); ++j) {
            for (std::size_t i = 0; i < grid.x.size(); ++i) {
                const Outcome cell = grid.at(i, j);
                const Outcome expected = ConcentrationAt(s, grid.x[i], grid.y[j], layout.z);
                ASSERT_EQ(cell.ok(), expected.ok()) << grid.x[i] << " " << grid.y[j];
                if (cell.ok())
                    ASSERT_EQ(cell.concentration, expected.concentration);
                else
                    ASSERT_EQ(*cell.fault, *expected.fault);
            }
        }
        EXPECT_FALSE(grid.at(0, 0).ok()); // x -200
        EXPECT_EQ(grid.at(2, 0).concentration, 0); // the stack itself
    }
}

TEST(ComputeGrid, ThreadsChangeNothingAndProgressReachesTheEnd)
{
    const GridLayout layout = {.xFrom = 50, .xTo = 5000, .xStep = 10, .yFrom = -500, .yTo = 500, .yStep = 10};
    std::size_t last = 0;
    const Grid one = ComputeGrid(ReferenceStack(), layout, {}, {}, 1);
    const Grid many = ComputeGrid(
        ReferenceStack(), layout, [&](std::size_t done, std::size_t total) {
            EXPECT_GE(done, last);
            EXPECT_EQ(total, one.x.size());
            last = done;
        },
        {}, 3);
    EXPECT_EQ(last, one.x.size());
    EXPECT_EQ(one.concentration, many.concentration);
    EXPECT_FALSE(many.cancelled);
}

TEST(ComputeGrid, NoMoreThreadsThanItsColumnsNeed)
{
    // A thread takes 16 columns at a time: the grid's 3 columns keep one
    // busy, whatever is asked, and starting the rest would exhaust the
    // system's threads and fail.
    const GridLayout layout = {.xFrom = 100, .xTo = 300, .xStep = 100, .yFrom = -100, .yTo = 100, .yStep = 50};
    const Grid one = ComputeGrid(ReferenceStack(), layout, {}, {}, 1);
    const Grid asked = ComputeGrid(ReferenceStack(), layout, {}, {}, std::numeric_limits<unsigned>::max());
    EXPECT_EQ(asked.concentration, one.concentration);
}

TEST(ComputeGrid, StopRequestEndsTheWork)
{
    std::stop_source source;
    std::atomic<int> calls{0};
    const GridLayout layout = {.xFrom = 10, .xTo = 8000, .xStep = 1, .yFrom = -250, .yTo = 250, .yStep = 1};
    const Grid grid = ComputeGrid(
        ReferenceStack(), layout, [&](std::size_t, std::size_t) {
            if (++calls == 3)
                source.request_stop();
        },
        source.get_token(), 2);
    EXPECT_TRUE(grid.cancelled);
    EXPECT_LT(static_cast<std::size_t>(calls.load()), grid.x.size() / 16);
}

TEST(ComputeGrid, LimitCountsCellsAndArea)
{
    const GridLayout layout = SmallGrid();
    const Grid grid = ComputeGrid(ReferenceStack(), layout);
    const GridExceedance above = GridCellsAbove(grid, layout, 100);
    std::size_t expected = 0;
    for (std::size_t j = 0; j < grid.y.size(); ++j) {
        for (std::size_t i = 0; i < grid.x.size(); ++i) {
            const Outcome c = ConcentrationAt(ReferenceStack(), grid.x[i], grid.y[j], layout.z);
            expected += c.ok() && c.concentration >= 100;
        }
    }
    EXPECT_GT(expected, 0u);
    EXPECT_EQ(above.cells, expected);
    EXPECT_EQ(above.area, static_cast<double>(expected) * 100 * 37.5);
}

struct BadGrid {
    const char* name;
    GridLayout layout;
    const char* message;
};

class GridLayoutErrors : public testing::TestWithParam<BadGrid> {};

TEST_P(GridLayoutErrors, RefusedBeforeAnyWork)
{
    try {
        ComputeGrid(ReferenceStack(), GetParam().layout);
        FAIL() << "no error";
    } catch (const GridLayoutError& error) {
        EXPECT_EQ(std::string(error.what()), GetParam().message);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Layouts, GridLayoutErrors,
    testing::Values(
        BadGrid{"zero_step", {100, 200, 0, 0, 10, 1}, "шаг по x должен быть больше 0"},
        BadGrid{"negative_step", {100, 200, 10, 0, 10, -1}, "шаг по y должен быть больше 0"},
        BadGrid{"from_above_to", {300, 200, 10, 0, 10, 1}, "начало по x больше конца"},
        BadGrid{"too_many_cells", {1, 20000, 1, -5000, 5000, 1},
                "в сетке больше 100000000 узлов"},
        BadGrid{"too_many_columns", {0, 1e12, 1, 0, 0, 1}, "по x больше 100000000 узлов"}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace

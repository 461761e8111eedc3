// The site run against hand computations on tiny weather vectors: the
// calculator's chain at hand-rotated distances for several sources, block
// averages with calms and missing hours against hand sums, ranks with ties
// and their dates, faulting sources, and the names of the statistics.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <numeric>
#include <stdexcept>
#include <string>
#include <vector>

#include "model/extended.h"
#include "tests/sitefixture.h"

namespace {

// --- Two sources, hand-rotated -------------------------------------------

// A term of the expected sum: the source's chain at downwind x, crosswind y.
struct Term {
    int source;
    double x;
    double y;
};

struct TwoSourceCase {
    const char* name;
    WeatherHour hour;
    UrbanFlag urban;
    double receptorX;
    double receptorY;
    std::vector<Term> terms; // upwind and less than 1 m downwind: none
};

// Stack "west" at the origin, "east" 500 m east of it, 30 m tall.
const TwoSourceCase kTwoSourceCases[] = {
    {"from_west_both_downwind", OkHour(270, 5, "D"), 1, 1500, 0, {{0, 1500, 0}, {1, 1000, 0}}},
    {"from_east_both_downwind", OkHour(90, 3, "B"), 1, -1000, 0, {{0, 1000, 0}, {1, 1500, 0}}},
    {"from_north_offset_crosswind", OkHour(0, 4, "C"), 0, 0, -1000,
     {{0, 1000, 0}, {1, 1000, 500}}},
    {"from_south_class_F", OkHour(180, 2, "F"), 1, 200, 3000, {{0, 3000, 200}, {1, 3000, 300}}},
    {"from_west_east_stack_upwind", OkHour(270, 5, "A"), 1, 300, 20, {{0, 300, 20}}},
    {"half_metre_downwind_gets_nothing", OkHour(270, 5, "D"), 1, 500.5, 0, {{0, 500.5, 0}}},
    {"wind_360_is_north", OkHour(360, 6, "E"), 0, 500, -800, {{0, 800, 500}, {1, 800, 0}}},
    {"from_southwest_diagonal", OkHour(225, 5, "D"), 1, 1000, 1000,
     {{0, 1000 * std::numbers::sqrt2, 0},
      {1, 750 * std::numbers::sqrt2, 250 * std::numbers::sqrt2}}},
};

void PrintTo(const TwoSourceCase& c, std::ostream* os) { *os << c.name; }

class TwoSources : public testing::TestWithParam<TwoSourceCase> {};

TEST_P(TwoSources, HourIsTheSumOfTheChainAtHandRotatedDistances)
{
    const TwoSourceCase& c = GetParam();
    Site site;
    site.urban = c.urban;
    site.sources = {Stack("west", 0, 0, 30), Stack("east", 500, 0, 30)};
    site.points = {{"r", c.receptorX, c.receptorY}};
    const std::vector<WeatherHour> weather = Dated({c.hour}, 12);

    double expected = 0;
    for (const Term& term : c.terms)
        expected += Chain(site.sources[term.source], c.hour, site, term.x, term.y);
    const auto hours = HourlyOf(site, weather);
    ASSERT_EQ(hours.size(), 1u);
    EXPECT_GT(expected, 0);
    EXPECT_NEAR(hours[0][0], expected, 1e-12 * expected);

    // The 1-hour maximum is that hour, and its shares are the terms.
    const SiteResults results = RunWhole(site, weather, Options({1}));
    ASSERT_FALSE(results.top.at(0).empty());
    EXPECT_EQ(results.top[0][0].concentration, hours[0][0]);
    EXPECT_EQ(results.top[0][0].end.hour, 12);
    std::vector<double> shares(2, 0);
    for (const Term& term : c.terms)
        shares[term.source] = Chain(site.sources[term.source], c.hour, site, term.x, term.y);
    ASSERT_EQ(results.contributions.at(0).size(), 2u);
    for (int s = 0; s < 2; ++s)
        EXPECT_NEAR(results.contributions[0][s], shares[s], 1e-12 * expected) << s;
}

INSTANTIATE_TEST_SUITE_P(Site, TwoSources, testing::ValuesIn(kTwoSourceCases),
                         [](const auto& info) { return std::string(info.param.name); });

// --- Blocks with calms and missing hours ---------------------------------

// One stack, one receptor 1 km east of it; the wind from the west at a speed
// that changes every hour, so that every ok hour has a value of its own.
Site OneReceptorSite()
{
    Site site;
    site.sources = {Stack("s", 0, 0)};
    site.points = {{"r", 1000, 0}};
    return site;
}

// Day 1 hour 5 to day 2 hour 3: ok hours but for calm 7, missing 10, calm
// 13 to 15 and calm 20; day 2 from hour 4 is not in the weather.
std::vector<WeatherHour> CalmsAndGaps()
{
    std::vector<WeatherHour> hours;
    for (int h = 5; h <= 27; ++h) {
        if (h == 7 || (h >= 13 && h <= 15) || h == 20)
            hours.push_back(StatusHour(HourStatus::Calm));
        else if (h == 10)
            hours.push_back(StatusHour(HourStatus::Missing));
        else
            hours.push_back(OkHour(270, 1 + 0.37 * h, "D"));
    }
    return Dated(hours, 5);
}

struct BlockCase {
    int period;
    CivilDate day;
    int endHour;
    std::vector<int> okHours; // hours of day 1 (25 to 27: day 2's 1 to 3)
    double divisor;
};

const BlockCase kBlockCases[] = {
    {3, kDay1, 3, {}, 3},                  // before the weather starts
    {3, kDay1, 6, {5, 6}, 3},              // half outside the weather
    {3, kDay1, 9, {8, 9}, 3},              // a calm
    {3, kDay1, 12, {11, 12}, 3},           // a missing hour
    {3, kDay1, 15, {}, 3},                 // all calm
    {3, kDay1, 18, {16, 17, 18}, 3},
    {3, kDay1, 24, {22, 23, 24}, 3},
    {3, kDay2, 3, {25, 26, 27}, 3},
    {3, kDay2, 6, {}, 3},                  // after the weather ends
    {3, kDay2, 24, {}, 3},
    {8, kDay1, 8, {5, 6, 8}, 6},           // 3 ok hours: divided by ceil(0.75 × 8)
    {8, kDay1, 16, {9, 11, 12, 16}, 6},
    {8, kDay1, 24, {17, 18, 19, 21, 22, 23, 24}, 7}, // 7 ok hours: by 7
    {8, kDay2, 8, {25, 26, 27}, 6},
    {8, kDay2, 16, {}, 6},
    {8, kDay2, 24, {}, 6},
    {24, kDay1, 24, {5, 6, 8, 9, 11, 12, 16, 17, 18, 19, 21, 22, 23, 24}, 18},
    {24, kDay2, 24, {25, 26, 27}, 18},
};

TEST(SiteBlocks, EveryBlockIsItsHandSumOverTheLargerOfItsOkHoursAndThreeQuarters)
{
    const Site site = OneReceptorSite();
    const std::vector<WeatherHour> weather = CalmsAndGaps();
    // Every ok hour's value alone, by the calculator's chain.
    std::vector<double> value(28, 0);
    for (std::size_t i = 0; i < weather.size(); ++i) {
        if (weather[i].status == HourStatus::Ok)
            value[i + 5] = Chain(site.sources[0], weather[i], site, 1000, 0);
    }
    // Ranks down to the last block: every block with its end.
    std::vector<int> ranks(16);
    std::iota(ranks.begin(), ranks.end(), 1);
    const SiteResults results = RunWhole(site, weather, Options({3, 8, 24, kWholePeriod}, ranks));
    const ReceptorStatistics& r = results.statistics.at(0);

    for (const BlockCase& c : kBlockCases) {
        double sum = 0;
        for (const int h : c.okHours)
            sum += value[h];
        const double expected = sum / c.divisor;
        const std::size_t p = c.period == 3 ? 0 : c.period == 8 ? 1 : 2;
        const auto found = std::ranges::find_if(r.periods[p].ranks, [&](const auto& ranked) {
            return ranked && ranked->end.date == c.day && ranked->end.hour == c.endHour;
        });
        ASSERT_NE(found, r.periods[p].ranks.end()) << c.period << "-hour ending " << c.endHour;
        EXPECT_NEAR((*found)->concentration, expected, 1e-12 * expected)
            << c.period << "-hour ending day " << c.day.day << " hour " << c.endHour;
    }
    // Two days of blocks, all of them counted, none more.
    EXPECT_TRUE(r.periods[0].ranks[15].has_value());
    EXPECT_TRUE(r.periods[1].ranks[5].has_value());
    EXPECT_FALSE(r.periods[1].ranks[6].has_value());
    EXPECT_FALSE(r.periods[2].ranks[2].has_value());

    double okSum = 0;
    for (const double v : value)
        okSum += v;
    EXPECT_NEAR(r.periods[3].mean, okSum / 17, 1e-12 * okSum);
}

TEST(SiteBlocks, OneHourBlocksAreTheHoursAndCalmOrMissingOnesAreZero)
{
    const Site site = OneReceptorSite();
    const std::vector<WeatherHour> weather = CalmsAndGaps();
    std::vector<int> ranks(48);
    std::iota(ranks.begin(), ranks.end(), 1);
    const SiteResults results = RunWhole(site, weather, Options({1}, ranks));
    const auto& ranked = results.statistics.at(0).periods.at(0).ranks;
    // 48 hours of the two days, 18 of them ok.
    std::size_t zeros = 0;
    for (const auto& entry : ranked) {
        ASSERT_TRUE(entry.has_value());
        zeros += entry->concentration == 0 ? 1 : 0;
    }
    EXPECT_EQ(zeros, 48u - 17u);
}

// --- Ranks: ties and dates -----------------------------------------------

TEST(SiteRanks, TiesGoToTheEarlierBlockAndMidnightIsHour24)
{
    const Site site = OneReceptorSite();
    // The same ok hour at day 1 hour 24 and day 2 hour 24, a weaker one at
    // day 2 hour 1, every other hour calm.
    std::vector<WeatherHour> hours(48, StatusHour(HourStatus::Calm));
    hours[23] = OkHour(270, 3, "D");
    hours[24] = OkHour(270, 9, "D");
    hours[47] = OkHour(270, 3, "D");
    const std::vector<WeatherHour> weather = Dated(hours, 1);
    const SiteResults results = RunWhole(site, weather, Options({1, 3, 24}, {1, 2, 3, 4}));
    const double strong = Chain(site.sources[0], hours[23], site, 1000, 0);
    const double weak = Chain(site.sources[0], hours[24], site, 1000, 0);
    ASSERT_GT(strong, weak);

    struct Expected {
        double concentration;
        CivilDate day;
        int hour;
    };
    const std::vector<std::vector<Expected>> expected = {
        {{strong, kDay1, 24}, {strong, kDay2, 24}, {weak, kDay2, 1}, {0, kDay1, 1}},
        {{strong / 3, kDay1, 24}, {strong / 3, kDay2, 24}, {weak / 3, kDay2, 3}, {0, kDay1, 3}},
        {{strong / 18, kDay1, 24}, {(weak + strong) / 18, kDay2, 24}},
    };
    const ReceptorStatistics& r = results.statistics.at(0);
    for (std::size_t p = 0; p < expected.size(); ++p) {
        std::vector<Expected> want = expected[p];
        // The 24-hour blocks: day 2 holds both hours.
        if (p == 2)
            std::swap(want[0], want[1]);
        for (std::size_t k = 0; k < want.size(); ++k) {
            const auto& got = r.periods[p].ranks.at(k);
            ASSERT_TRUE(got.has_value()) << p << " rank " << k + 1;
            EXPECT_NEAR(got->concentration, want[k].concentration, 1e-12 * want[k].concentration)
                << p << " rank " << k + 1;
            EXPECT_EQ(got->end.date, want[k].day) << p << " rank " << k + 1;
            EXPECT_EQ(got->end.hour, want[k].hour) << p << " rank " << k + 1;
        }
    }
    // Two days have two 24-hour blocks: no third or fourth rank.
    EXPECT_FALSE(r.periods[2].ranks[2].has_value());
    EXPECT_FALSE(r.periods[2].ranks[3].has_value());
}

// --- Faults -------------------------------------------------------------

TEST(SiteFaults, AFaultingSourceIsLeftOutOfItsHourAndCountedOncePerReceptorHour)
{
    Site site = OneReceptorSite();
    site.points.push_back({"upwind", -1000, 0});
    // A gas blown into the stack: a negative buoyancy flux, an invalid
    // operation at every receptor downwind.
    Source faulty = Stack("faulty", 900, 0);
    faulty.exitVelocity = -10;
    site.sources = {Stack("s", 0, 0), faulty, faulty};
    const std::vector<WeatherHour> weather = Dated(
        {OkHour(270, 5, "D"), StatusHour(HourStatus::Calm), OkHour(270, 3, "D"),
         OkHour(270, 4, "C")},
        1);
    for (const WeatherHour& hour : weather) {
        if (hour.status == HourStatus::Ok) {
            ASSERT_THROW(Chain(faulty, hour, site, 100, 0), FloatingPointError);
        }
    }
    const SiteResults results = RunWhole(site, weather, Options({1, kWholePeriod}, {1}));
    EXPECT_EQ(results.statistics.at(0).faults, 3u);
    EXPECT_EQ(results.statistics.at(1).faults, 0u);
    EXPECT_EQ(results.faults, 3u);
    double alone = 0;
    for (const WeatherHour& hour : weather) {
        if (hour.status == HourStatus::Ok)
            alone = std::max(alone, Chain(site.sources[0], hour, site, 1000, 0));
    }
    EXPECT_NEAR(results.statistics[0].periods[0].ranks[0]->concentration, alone, 1e-12 * alone);
}

// --- Names -------------------------------------------------------------

TEST(SiteNames, StatisticsInColumnOrderAndPeriodNames)
{
    SiteRunOptions options;
    options.ranks = {1, 2};
    options.percentiles = {{99.8, "99.8"}, {90, "90"}};
    options.limits = {{1, 350}, {kWholePeriod, 40}};
    options.periods = {1, 24, kWholePeriod};
    std::vector<std::string> names;
    for (const Statistic& statistic : SiteStatistics(options))
        names.push_back(statistic.name);
    EXPECT_EQ(names, (std::vector<std::string>{
                         "1-hour-rank1", "1-hour-rank2", "1-hour-p99.8", "1-hour-p90",
                         "1-hour-exceedances", "24-hour-rank1", "24-hour-rank2", "24-hour-p99.8",
                         "24-hour-p90", "period-mean", "period-exceedances"}));
    EXPECT_EQ(PeriodName(3), "3-hour");
    EXPECT_EQ(PeriodName(6), "6-hour");
    EXPECT_EQ(PeriodName(kWholePeriod), "period");
    EXPECT_THROW(PeriodName(5), std::invalid_argument);
}

// The receptor that the results, the reports, the maps and the window all
// name for a statistic's greatest value: the first of equal values, and none
// where no receptor has a value (a rank beyond the weather's blocks).
TEST(SiteNames, GreatestReceptorIsTheFirstOfEqualValuesAndNoneWithoutValues)
{
    const Statistic rank{"1-hour-rank1", 0, Statistic::Kind::Rank, 0};
    const Statistic mean{"period-mean", 0, Statistic::Kind::Mean, 0};
    struct Case {
        std::vector<std::optional<double>> ranked; // the rank at each receptor
        std::vector<double> means;
        std::optional<std::size_t> greatestRank;
        std::optional<std::size_t> greatestMean;
    };
    const std::vector<Case> cases = {
        {{std::nullopt, 3.0, 7.0, 7.0}, {5, 9, 9, 1}, 2, 1},
        {{std::nullopt, std::nullopt}, {0, 0}, std::nullopt, 0},
        {{std::nullopt, 0.0}, {2, 2}, 1, 0},
        {{}, {}, std::nullopt, std::nullopt},
    };
    for (const Case& c : cases) {
        SiteResults results;
        for (std::size_t i = 0; i < c.means.size(); ++i) {
            PeriodStatistics period;
            if (c.ranked[i])
                period.ranks.push_back(RankedValue{*c.ranked[i], {}});
            else
                period.ranks.push_back(std::nullopt);
            period.mean = c.means[i];
            results.statistics.push_back({{period}, 0});
        }
        EXPECT_EQ(GreatestReceptor(results, rank), c.greatestRank) << c.means.size() << " receptors";
        EXPECT_EQ(GreatestReceptor(results, mean), c.greatestMean) << c.means.size() << " receptors";
    }
}

} // namespace

// The site run against hand computations on tiny weather vectors: the
// calculator's chain at hand-rotated distances for several sources, block
// averages with calms and missing hours, ranks with their dates, and the
// percentiles, exceedances and site summary against a brute-force pass over
// every hour's values. Parts and threads change no bit of the results.

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <numbers>
#include <numeric>
#include <random>
#include <stdexcept>
#include <stop_token>
#include <string>
#include <vector>

#include "extended.h"
#include "plume.h"
#include "siterun.h"

namespace {

CivilDate AddDays(CivilDate date, int days)
{
    using namespace std::chrono;
    const sys_days day = year_month_day{year{date.year}, month{static_cast<unsigned>(date.month)},
                                        std::chrono::day{static_cast<unsigned>(date.day)}};
    const year_month_day next{day + std::chrono::days{days}};
    return {static_cast<int>(next.year()), static_cast<int>(static_cast<unsigned>(next.month())),
            static_cast<int>(static_cast<unsigned>(next.day()))};
}

constexpr CivilDate kDay1{1964, 1, 1};
constexpr CivilDate kDay2{1964, 1, 2};

WeatherHour OkHour(double direction, double speed, const char* cls, double temperature = 10)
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
                               CivilDate firstDay = kDay1)
{
    for (std::size_t i = 0; i < hours.size(); ++i) {
        const std::size_t h = static_cast<std::size_t>(firstHour - 1) + i;
        hours[i].date = AddDays(firstDay, static_cast<int>(h / 24));
        hours[i].hour = static_cast<int>(h % 24) + 1;
    }
    return hours;
}

Source Stack(const std::string& name, double x, double y, double height = 50)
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
    return static_cast<double>(PlumeConcentration({.q = source.emission,
                                                   .cls = hour.cls,
                                                   .x = x,
                                                   .y = y,
                                                   .z = site.receptorHeight,
                                                   .hStack = source.stackHeight,
                                                   .dStack = source.stackDiameter,
                                                   .vGas = source.exitVelocity,
                                                   .tGas = source.gasTemperature,
                                                   .uRef = hour.windSpeed,
                                                   .zRef = site.windHeight,
                                                   .urban = site.urban,
                                                   .tAmb = hour.airTemperature}));
}

SiteRunOptions Options(std::vector<int> periods, std::vector<int> ranks = {1, 2})
{
    SiteRunOptions options;
    options.periods = std::move(periods);
    options.ranks = std::move(ranks);
    options.threads = 1;
    return options;
}

SiteResults RunWhole(const Site& site, const std::vector<WeatherHour>& weather,
                     const SiteRunOptions& options, const HourlyValues& hourly = {})
{
    return RunSite(site, weather, options, {0, SiteReceptors(site).size()}, {}, hourly);
}

// Every hour's values as the run hands them out.
std::vector<std::vector<double>> HourlyOf(const Site& site, const std::vector<WeatherHour>& weather)
{
    std::vector<std::vector<double>> hours;
    RunWhole(site, weather, Options({1}),
        [&](const WeatherHour&, std::span<const double> values) {
            hours.emplace_back(values.begin(), values.end());
        });
    return hours;
}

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
     {{0, 1000 * std::numbers::sqrt2, 0}, {1, 750 * std::numbers::sqrt2, 250 * std::numbers::sqrt2}}},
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

// --- Random weather against a brute-force pass --------------------------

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

struct Block {
    double value;
    std::size_t index;
};

// Every block of a period at one receptor, from the hours' values by the
// calms rule, counted from hour 1 of the first day.
std::vector<Block> BruteBlocks(const std::vector<WeatherHour>& weather,
                               const std::vector<std::vector<double>>& hourly, std::size_t receptor,
                               int period)
{
    const std::size_t offset = static_cast<std::size_t>(weather.front().hour - 1);
    const std::size_t calendar = (offset + weather.size() + 23) / 24 * 24;
    std::vector<Block> blocks;
    for (std::size_t start = 0; start < calendar; start += static_cast<std::size_t>(period)) {
        double sum = 0;
        int ok = 0;
        for (std::size_t h = start; h < start + static_cast<std::size_t>(period); ++h) {
            if (h < offset || h - offset >= weather.size())
                continue;
            sum += hourly[h - offset][receptor];
            ok += weather[h - offset].status == HourStatus::Ok ? 1 : 0;
        }
        const double divisor = std::max<double>(ok, std::ceil(0.75 * period));
        blocks.push_back({sum / divisor, blocks.size()});
    }
    return blocks;
}

TEST(SiteStatisticsOfRandomWeather, RanksPercentilesExceedancesAndTopAgainstBruteForce)
{
    const Site site = RandomSite();
    const std::vector<WeatherHour> weather = RandomWeather(7, 12);
    const auto hourly = HourlyOf(site, weather);
    ASSERT_EQ(hourly.size(), weather.size());
    const std::size_t receptors = hourly[0].size();

    SiteRunOptions options = Options({1, 3, 8, 24, kWholePeriod}, {1, 2, 5});
    options.percentiles = {{90, "90"}, {99.5, "99.5"}, {95, "95"}};
    // Limits at values that blocks reach exactly, so that "at or above" shows.
    const auto probe = BruteBlocks(weather, hourly, 12, 3);
    options.limits = {{1, hourly[40][12]}, {3, probe[20].value}, {kWholePeriod, 1e-3}};
    const SiteResults results = RunWhole(site, weather, options);
    ASSERT_EQ(results.statistics.size(), receptors);

    for (std::size_t p = 0; p < options.periods.size(); ++p) {
        const int period = options.periods[p];
        std::vector<std::pair<Block, std::size_t>> everywhere;
        for (std::size_t r = 0; r < receptors; ++r) {
            const PeriodStatistics& got = results.statistics[r].periods[p];
            if (period == kWholePeriod) {
                double sum = 0;
                std::size_t ok = 0;
                for (std::size_t h = 0; h < weather.size(); ++h) {
                    sum += hourly[h][r];
                    ok += weather[h].status == HourStatus::Ok ? 1 : 0;
                }
                EXPECT_EQ(got.mean, sum / static_cast<double>(ok)) << r;
                EXPECT_EQ(got.exceedances, got.mean >= 1e-3 ? 1u : 0u) << r;
                everywhere.push_back({{got.mean, 0}, r});
                continue;
            }
            std::vector<Block> blocks = BruteBlocks(weather, hourly, r, period);
            for (const Block& block : blocks)
                everywhere.push_back({block, r});
            if (options.limits.contains(period)) {
                const double limit = options.limits.at(period);
                const auto count = std::ranges::count_if(
                    blocks, [&](const Block& block) { return block.value >= limit; });
                EXPECT_EQ(got.exceedances, static_cast<std::size_t>(count)) << period << " " << r;
            } else {
                EXPECT_FALSE(got.exceedances.has_value());
            }
            std::vector<double> ascending;
            for (const Block& block : blocks)
                ascending.push_back(block.value);
            std::ranges::sort(ascending);
            for (std::size_t i = 0; i < options.percentiles.size(); ++i) {
                const double rank = std::ceil(options.percentiles[i].value *
                                              static_cast<double>(ascending.size()) / 100);
                EXPECT_EQ(got.percentiles.at(i), ascending[static_cast<std::size_t>(rank) - 1])
                    << period << "-hour p" << options.percentiles[i].text << " at " << r;
            }
            std::ranges::stable_sort(blocks, [](const Block& a, const Block& b) {
                return a.value > b.value;
            });
            for (std::size_t k = 0; k < options.ranks.size(); ++k) {
                const Block& want = blocks.at(static_cast<std::size_t>(options.ranks[k]) - 1);
                ASSERT_TRUE(got.ranks.at(k).has_value());
                EXPECT_EQ(got.ranks[k]->concentration, want.value) << period << " " << r;
                const std::size_t last = (want.index + 1) * static_cast<std::size_t>(period) - 1;
                EXPECT_EQ(got.ranks[k]->end.date, AddDays(kDay1, static_cast<int>(last / 24)));
                EXPECT_EQ(got.ranks[k]->end.hour, static_cast<int>(last % 24) + 1);
            }
        }
        // The site's ten greatest: greater first, then the earlier block,
        // then the earlier receptor.
        std::ranges::stable_sort(everywhere, [](const auto& a, const auto& b) {
            return a.first.value > b.first.value ||
                   (a.first.value == b.first.value && a.first.index < b.first.index);
        });
        ASSERT_EQ(results.top.at(p).size(), 10u);
        for (std::size_t k = 0; k < 10; ++k) {
            EXPECT_EQ(results.top[p][k].concentration, everywhere[k].first.value) << p << " " << k;
            EXPECT_EQ(results.top[p][k].receptor, everywhere[k].second) << p << " " << k;
        }
        // The shares of the greatest add up to it.
        double shares = 0;
        for (const double share : results.contributions.at(p))
            shares += share;
        EXPECT_NEAR(shares, results.top[p][0].concentration, 1e-12 * shares) << p;
    }
}

// --- Parts, threads, cancellation ---------------------------------------

// Everything a receptor's row shows.
std::vector<double> Row(const ReceptorStatistics& receptor, const SiteRunOptions& options)
{
    std::vector<double> row;
    for (const Statistic& statistic : SiteStatistics(options)) {
        const auto value = StatisticValue(receptor, statistic);
        row.push_back(value.value_or(-1));
        if (statistic.kind == Statistic::Kind::Rank && value) {
            const BlockEnd& end = receptor.periods[statistic.period].ranks[statistic.index]->end;
            row.push_back(end.date.year * 10000 + end.date.month * 100 + end.date.day);
            row.push_back(end.hour);
        }
    }
    row.push_back(static_cast<double>(receptor.faults));
    return row;
}

// A dense grid round a stack whose emission overflows near it and not far
// off: receptors that fault beside ones that do not, within a few hundred.
Site PartlyFaultingSite()
{
    Site site = RandomSite();
    Source huge = Stack("huge", 10, 10, 5);
    huge.emission = 1e308;
    site.sources.push_back(huge);
    site.grid = GridLayout{-300, 300, 25, -300, 300, 25};
    return site;
}

TEST(SiteParts, PartsConcatenatedAndAnyThreadCountGiveTheWholeRunsBits)
{
    for (const Site& site : {RandomSite(), PartlyFaultingSite()}) {
        const std::vector<WeatherHour> weather = RandomWeather(11, 3);
        SiteRunOptions options;
        options.percentiles = {{99, "99"}};
        options.limits = {{24, 1}};
        options.threads = 1;
        const std::size_t count = SiteReceptors(site).size();
        const SiteResults whole = RunSite(site, weather, options, {0, count});
        SCOPED_TRACE(testing::Message() << count << " receptors, " << whole.faults << " faults");
        if (site.sources.size() == 4) {
            ASSERT_GT(whole.faults, 0u);
            ASSERT_LT(whole.faults, count * weather.size() / 2);
        }

        for (const std::size_t parts : {4u, 7u}) {
            std::vector<std::vector<double>> rows;
            for (std::size_t k = 1; k <= parts; ++k) {
                const SiteResults part = RunSite(site, weather, options, PartOf(count, k, parts));
                for (const ReceptorStatistics& receptor : part.statistics)
                    rows.push_back(Row(receptor, options));
            }
            ASSERT_EQ(rows.size(), count);
            for (std::size_t r = 0; r < count; ++r)
                ASSERT_EQ(rows[r], Row(whole.statistics[r], options)) << parts << " parts, " << r;
        }

        for (const unsigned threads : {2u, 3u, 7u}) {
            options.threads = threads;
            const SiteResults run = RunSite(site, weather, options, {0, count});
            for (std::size_t r = 0; r < count; ++r)
                ASSERT_EQ(Row(run.statistics[r], options), Row(whole.statistics[r], options))
                    << threads << " threads, receptor " << r;
            for (std::size_t p = 0; p < options.periods.size(); ++p) {
                ASSERT_EQ(run.top[p].size(), whole.top[p].size());
                for (std::size_t k = 0; k < run.top[p].size(); ++k) {
                    EXPECT_EQ(run.top[p][k].receptor, whole.top[p][k].receptor);
                    EXPECT_EQ(run.top[p][k].concentration, whole.top[p][k].concentration);
                }
                EXPECT_EQ(run.contributions[p], whole.contributions[p]);
            }
        }
    }
}

TEST(SiteParts, HourlyValuesComeOnceAnHourInOrderWhateverTheThreads)
{
    const Site site = RandomSite();
    const std::vector<WeatherHour> weather = RandomWeather(3, 2);
    const auto one = HourlyOf(site, weather);
    SiteRunOptions options = Options({1, 24});
    options.threads = 3;
    std::vector<std::vector<double>> three;
    std::vector<int> order;
    RunSite(site, weather, options, {0, SiteReceptors(site).size()}, {},
            [&](const WeatherHour& hour, std::span<const double> values) {
                order.push_back(hour.date.day * 100 + hour.hour);
                three.emplace_back(values.begin(), values.end());
            });
    EXPECT_EQ(three, one);
    ASSERT_EQ(order.size(), weather.size());
    for (std::size_t i = 0; i < weather.size(); ++i)
        EXPECT_EQ(order[i], weather[i].date.day * 100 + weather[i].hour);
}

TEST(SiteParts, AStopRequestEndsTheRunCancelled)
{
    const Site site = RandomSite();
    const std::vector<WeatherHour> weather = RandomWeather(5, 3);
    const ReceptorSlice all{0, SiteReceptors(site).size()};
    for (const unsigned threads : {1u, 2u}) {
        SiteRunOptions options = Options({1, kWholePeriod});
        options.threads = threads;
        // Stopped from the hourly values: no hour after the stop goes out.
        std::stop_source hourlyStop;
        std::size_t sent = 0;
        const SiteResults byHour = RunSite(
            site, weather, options, all, {},
            [&](const WeatherHour&, std::span<const double>) {
                if (++sent == 5)
                    hourlyStop.request_stop();
            },
            hourlyStop.get_token());
        EXPECT_TRUE(byHour.cancelled);
        EXPECT_EQ(sent, 5u);
        EXPECT_TRUE(byHour.statistics.empty());

        // Stopped from the progress report.
        std::stop_source progressStop;
        std::size_t reports = 0;
        const SiteResults byProgress = RunSite(
            site, weather, options, all,
            [&](std::size_t done, std::size_t total) {
                EXPECT_LE(done, total);
                ++reports;
                progressStop.request_stop();
            },
            {}, progressStop.get_token());
        EXPECT_TRUE(byProgress.cancelled) << threads;
        EXPECT_GE(reports, 1u);

        const SiteResults finished = RunSite(site, weather, options, all);
        EXPECT_FALSE(finished.cancelled);
        EXPECT_EQ(finished.statistics.size(), all.end);
    }
}

TEST(SiteParts, AFailureInTheHourlyValuesEndsEveryThreadAndIsThrownAgain)
{
    const Site site = RandomSite();
    const std::vector<WeatherHour> weather = RandomWeather(5, 2);
    for (const unsigned threads : {1u, 2u, 3u}) {
        SiteRunOptions options = Options({1});
        options.threads = threads;
        std::size_t sent = 0;
        EXPECT_THROW(RunSite(site, weather, options, {0, SiteReceptors(site).size()}, {},
                             [&](const WeatherHour&, std::span<const double>) {
                                 if (++sent == 3)
                                     throw std::runtime_error("disk full");
                             }),
                     std::runtime_error)
            << threads;
        EXPECT_EQ(sent, 3u) << threads;
    }
}

TEST(SiteParts, NoWeatherAndNoReceptorsGiveEmptyStatistics)
{
    const Site site = RandomSite();
    SiteRunOptions options;
    options.percentiles = {{95, "95"}};
    const SiteResults none = RunSite(site, {}, options, {0, 3});
    ASSERT_EQ(none.statistics.size(), 3u);
    const PeriodStatistics& hourly = none.statistics[0].periods[0];
    EXPECT_FALSE(hourly.ranks[0].has_value());
    EXPECT_EQ(hourly.percentiles, std::vector<double>{0});
    EXPECT_EQ(none.statistics[0].periods[4].mean, 0);
    EXPECT_TRUE(none.top[0].empty());

    std::size_t hours = 0;
    const std::vector<WeatherHour> weather = RandomWeather(5, 1);
    const SiteResults empty =
        RunSite(site, weather, options, {4, 4}, {},
                [&](const WeatherHour&, std::span<const double> values) {
                    EXPECT_TRUE(values.empty());
                    ++hours;
                });
    EXPECT_TRUE(empty.statistics.empty());
    EXPECT_EQ(hours, weather.size());
    EXPECT_TRUE(empty.top[0].empty());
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
        {OkHour(270, 5, "D"), StatusHour(HourStatus::Calm), OkHour(270, 3, "D"), OkHour(270, 4, "C")}, 1);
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

} // namespace

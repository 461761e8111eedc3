// The site run on random weather against a brute-force pass over every
// hour's values: ranks, percentiles, exceedances and the site's greatest
// values. Parts and threads change no bit of the results; stop requests and
// failures end every thread.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <stop_token>
#include <string>
#include <vector>

#include "site/sourcehour.h"
#include "tests/sitefixture.h"

namespace {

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

TEST(SiteTop, EqualValuesGoToTheEarlierBlockThenTheEarlierReceptorWhateverTheThreads)
{
    Site site;
    site.sources = {Stack("s", 0, 0)};
    // Mirror images across the plume's axis get the same value to the bit,
    // hour after hour of the same weather; the third gets less, and every
    // receptor 0 after the weather's six hours.
    site.points = {{"south", 1000, -50}, {"north", 1000, 50}, {"aside", 1000, 400}};
    const std::vector<WeatherHour> weather =
        Dated(std::vector<WeatherHour>(6, OkHour(270, 5, "D")), 1);
    struct Expected {
        std::size_t receptor;
        int hour; // the block's last, on the first day (the whole period: the weather's)
    };
    const std::vector<std::vector<Expected>> expected = {
        {{0, 1}, {1, 1}, {0, 2}, {1, 2}, {0, 3}, {1, 3}, {0, 4}, {1, 4}, {0, 5}, {1, 5}},
        {{0, 3}, {1, 3}, {0, 6}, {1, 6}, {2, 3}, {2, 6}, {0, 9}, {1, 9}, {2, 9}, {0, 12}},
        {{0, 6}, {1, 6}, {2, 6}},
    };
    for (const unsigned threads : {1u, 2u, 3u}) {
        SCOPED_TRACE(testing::Message() << threads << " threads");
        SiteRunOptions options = Options({1, 3, kWholePeriod}, {1});
        options.threads = threads;
        const SiteResults results = RunWhole(site, weather, options);
        ASSERT_EQ(results.statistics.at(0).periods[0].ranks[0]->concentration,
                  results.statistics.at(1).periods[0].ranks[0]->concentration);
        for (std::size_t p = 0; p < expected.size(); ++p) {
            ASSERT_EQ(results.top.at(p).size(), expected[p].size()) << p;
            for (std::size_t k = 0; k < expected[p].size(); ++k) {
                SCOPED_TRACE(testing::Message() << "period " << p << ", value " << k + 1);
                const TopValue& got = results.top[p][k];
                EXPECT_EQ(got.receptor, expected[p][k].receptor);
                EXPECT_EQ(got.end.date, kDay1);
                EXPECT_EQ(got.end.hour, expected[p][k].hour);
                const PeriodStatistics& at = results.statistics[got.receptor].periods[p];
                const double value = p == 2                 ? at.mean
                                     : got.end.hour <= 6 ? at.ranks[0]->concentration
                                                         : 0;
                EXPECT_EQ(got.concentration, value);
            }
        }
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
// The source-hour itself faults: its receptors all take the checked chain.
Site SourceHoursFaultingSite()
{
    Site site = RandomSite();
    Source huge = Stack("huge", 10, 10, 5);
    huge.emission = 1e308;
    site.sources.push_back(huge);
    site.grid = GridLayout{-300, 300, 30, -300, 300, 30};
    return site;
}

// Four points 10^307 m off, one each way: in the hours of class "B" those
// downwind have a sigma z beyond a double. Each faults alone in a block of
// the grid's receptors, which the kernel flags.
Site ReceptorsFaultingSite()
{
    Site site = RandomSite();
    for (const auto& [x, y] : {std::pair{1e307, 0.0}, {-1e307, 0.0}, {0.0, 1e307}, {0.0, -1e307}})
        site.points.push_back({"far", x, y});
    return site;
}

TEST(SiteParts, PartsConcatenatedAndAnyThreadCountGiveTheWholeRunsBits)
{
    enum class Faults { None, OfSourceHours, OfReceptors };
    struct Case {
        Site site;
        int days; // the checked chain, slow, does the faulting source-hours: fewer there
        Faults faults;
    };
    for (const Case& c : {Case{RandomSite(), 3, Faults::None},
                          Case{SourceHoursFaultingSite(), 2, Faults::OfSourceHours},
                          Case{ReceptorsFaultingSite(), 3, Faults::OfReceptors}}) {
        const Site& site = c.site;
        const std::vector<WeatherHour> weather = RandomWeather(11, c.days);
        std::size_t checkedOnly = 0;
        for (const WeatherHour& hour : weather) {
            for (const Source& source : site.sources) {
                if (hour.status == HourStatus::Ok)
                    checkedOnly += PrepareSourceHour(source, hour, site).checkedOnly ? 1 : 0;
            }
        }
        SiteRunOptions options;
        options.percentiles = {{99, "99"}};
        options.limits = {{24, 1}};
        options.threads = 1;
        const std::size_t count = SiteReceptors(site).size();
        const SiteResults whole = RunSite(site, weather, options, {0, count});
        SCOPED_TRACE(testing::Message() << count << " receptors, " << whole.faults
                                        << " faults, " << checkedOnly
                                        << " source-hours for the checked chain alone");
        ASSERT_EQ(checkedOnly > 0, c.faults == Faults::OfSourceHours);
        if (c.faults == Faults::None) {
            ASSERT_EQ(whole.faults, 0u);
        } else {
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

TEST(SiteParts, ProgressNeverStepsBackWhateverTheThreads)
{
    // A receptor a thread, many more threads than cores, so that the
    // threads are held up anywhere in their hours. A report that steps back
    // comes from a thread held up just before it, a matter of chance that
    // these runs meet only now and then.
    Site site = RandomSite();
    site.grid = GridLayout{-1000, 1000, 100, -1000, 1000, 100};
    site.sources.resize(1);
    // Under 200 hours, a report every hour.
    const std::vector<WeatherHour> weather = RandomWeather(7, 5);
    const std::size_t count = SiteReceptors(site).size();
    SiteRunOptions options = Options({1});
    options.threads = static_cast<unsigned>(count);
    for (int run = 0; run < 10; ++run) {
        std::vector<std::size_t> done;
        RunSite(site, weather, options, {0, count}, [&](std::size_t hours, std::size_t total) {
            EXPECT_EQ(total, weather.size());
            done.push_back(hours);
        });
        ASSERT_FALSE(done.empty());
        EXPECT_TRUE(std::ranges::is_sorted(done)) << "run " << run;
        EXPECT_EQ(done.back(), weather.size());
    }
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

} // namespace

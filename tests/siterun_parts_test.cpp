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
    site.grid = GridLayout{-300, 300, 30, -300, 300, 30};
    return site;
}

TEST(SiteParts, PartsConcatenatedAndAnyThreadCountGiveTheWholeRunsBits)
{
    for (const Site& site : {RandomSite(), PartlyFaultingSite()}) {
        // The checked chain, slow, does the faulting blocks: fewer hours there.
        const bool faulting = site.sources.size() == 4;
        const std::vector<WeatherHour> weather = RandomWeather(11, faulting ? 2 : 3);
        SiteRunOptions options;
        options.percentiles = {{99, "99"}};
        options.limits = {{24, 1}};
        options.threads = 1;
        const std::size_t count = SiteReceptors(site).size();
        const SiteResults whole = RunSite(site, weather, options, {0, count});
        SCOPED_TRACE(testing::Message() << count << " receptors, " << whole.faults << " faults");
        if (faulting) {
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

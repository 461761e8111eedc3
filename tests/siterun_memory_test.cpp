// The memory a site run is estimated to take before it starts, against what
// it takes: every block the run asks the allocator for is counted here, with
// what the allocator spends on it, and the peak of a run is compared with
// the estimate.

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <malloc.h>
#include <new>

#include "tests/sitefixture.h"

namespace {

std::atomic<std::size_t> gLive{0};
std::atomic<std::size_t> gPeak{0};

// What a block costs: what the allocator made usable, and its header.
// AddressSanitizer's allocator makes usable exactly what was asked and keeps
// its own red zones apart: there the block is costed as the system's
// allocator, which the estimate follows, would cost it (the request and its
// header rounded up to 16 bytes, at least 32).
std::size_t Cost(void* block)
{
#ifdef __SANITIZE_ADDRESS__
    return std::max<std::size_t>(32, (malloc_usable_size(block) + sizeof(std::size_t) + 15) & ~std::size_t{15});
#else
    return malloc_usable_size(block) + sizeof(std::size_t);
#endif
}

} // namespace

void* operator new(std::size_t size)
{
    void* block = std::malloc(size == 0 ? 1 : size);
    if (!block)
        throw std::bad_alloc();
    const std::size_t live = gLive += Cost(block);
    std::size_t peak = gPeak.load();
    while (live > peak && !gPeak.compare_exchange_weak(peak, live)) {
    }
    return block;
}

void operator delete(void* block) noexcept
{
    if (!block)
        return;
    gLive -= Cost(block);
    std::free(block);
}

void operator delete(void* block, std::size_t) noexcept
{
    operator delete(block);
}

namespace {

// The most the run took at once above what was taken before it, its
// results included.
std::size_t PeakOfRun(const Site& site, const std::vector<WeatherHour>& weather,
                      const SiteRunOptions& options)
{
    const std::size_t receptors = SiteReceptors(site).size();
    const std::size_t before = gLive;
    gPeak = before;
    const SiteResults results = RunSite(site, weather, options, {0, receptors});
    EXPECT_FALSE(results.statistics.empty());
    return gPeak - before;
}

// 2 000 receptors, what each keeps outweighing what a run keeps once, and
// one stack, for speed.
Site ManyReceptors()
{
    Site site = RandomSite();
    site.sources.resize(1);
    site.grid = GridLayout{-2000, 2000 - 100, 100, -2500, 2500 - 100, 100};
    site.points.clear();
    return site;
}

SiteRunOptions WithPercentiles(SiteRunOptions options, std::vector<Percentile> percentiles)
{
    options.percentiles = std::move(percentiles);
    return options;
}

TEST(SiteMemory, TheEstimateIsWhatTheRunTakesWithinAFewPercent)
{
    const Site site = ManyReceptors();
    const std::vector<WeatherHour> weather = RandomWeather(11, 30);
    const std::size_t receptors = SiteReceptors(site).size();
    ASSERT_EQ(receptors, 2000u);
    SiteRunOptions limited = Options({1, 3, 24, kWholePeriod}, {1, 4, 10});
    limited.limits = {{1, 50}, {kWholePeriod, 2}};
    const struct {
        const char* what;
        SiteRunOptions options;
    } cases[] = {
        {"the default statistics", Options({1, 3, 8, 24, kWholePeriod})},
        {"the percentile 99", WithPercentiles(Options({1, 3, 8, 24, kWholePeriod}), {{99, "99"}})},
        {"the percentiles 90 and 99.9",
         WithPercentiles(Options({1, 3, 8, 24, kWholePeriod}), {{90, "90"}, {99.9, "99.9"}})},
        {"more ranks, limits, no 8-hour", limited},
        {"the whole period alone", Options({kWholePeriod})},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const double estimate = static_cast<double>(SiteRunMemory(receptors, weather, c.options));
        const double peak = static_cast<double>(PeakOfRun(site, weather, c.options));
        EXPECT_GT(estimate, 0.95 * peak);
        EXPECT_LT(estimate, 1.05 * peak);
    }
}

TEST(SiteMemory, RanksBeyondTheWeathersBlocksCostNothing)
{
    // Two days: 48 blocks of an hour at most, so a rank of 100 000 keeps
    // what a rank of 48 does.
    const Site site = RandomSite();
    const std::vector<WeatherHour> weather = RandomWeather(5, 2);
    const std::size_t receptors = SiteReceptors(site).size();
    const SiteRunOptions beyond = Options({1, 3, 24}, {1, 100000});
    const SiteRunOptions within = Options({1, 3, 24}, {1, 48});
    EXPECT_EQ(SiteRunMemory(receptors, weather, beyond), SiteRunMemory(receptors, weather, within));
    EXPECT_LT(static_cast<double>(PeakOfRun(site, weather, beyond)),
              1.01 * static_cast<double>(PeakOfRun(site, weather, within)));
}

} // namespace

// The run's driver: the receptors split among threads, each walking every
// hour of the calendar over its own range with its own accumulators; the
// hours pass through, only the statistics stay.

#include "site/siterun.h"

#include <algorithm>
#include <atomic>
#include <barrier>
#include <exception>
#include <mutex>
#include <thread>

#include "site/blockcalendar.h"
#include "site/siteaccumulator.h"
#include "site/sourcehour.h"

namespace {

// Receptors per call of the kernel: the sums, positions and faults of a
// chunk stay in the first-level cache while every source adds to them.
constexpr std::size_t kChunk = 512;

// What the threads of one run share.
class Run {
public:
    Run(const Site& site, const SiteRunOptions& options, const BlockCalendar& calendar,
        std::span<const SiteReceptor> receptors, std::size_t weatherHours, unsigned threads,
        const SiteProgress& progress, const HourlyValues& hourly, std::stop_token stop)
        : site_(site), options_(options), calendar_(calendar), receptors_(receptors),
          weatherHours_(weatherHours), threads_(threads), progress_(progress), hourly_(hourly),
          stop_(std::move(stop)), values_(receptors.size(), 0),
          barrier_(static_cast<std::ptrdiff_t>(threads), Completion{this})
    {
        xs_.reserve(receptors.size());
        ys_.reserve(receptors.size());
        for (const SiteReceptor& receptor : receptors) {
            xs_.push_back(receptor.x);
            ys_.push_back(receptor.y);
        }
    }

    // Walks every hour over receptors [begin, end) of the slice, and leaves
    // the range's statistics in statistics and its greatest values in top.
    void Walk(std::size_t begin, std::size_t end, std::span<ReceptorStatistics> statistics,
              std::vector<std::vector<TopCandidate>>& top);

    // The threads from started on could not be started: the run fails with
    // failure, and those started, which would wait for them between hours,
    // stop.
    void Abandon(unsigned started, std::exception_ptr failure);

    bool Cancelled() const { return cancelled_; }
    // Rethrows the first failure of any thread.
    void Rethrow() const
    {
        if (failure_)
            std::rethrow_exception(failure_);
    }

private:
    // Between hours when the hourly values are wanted: every thread has
    // written its range, so the hour goes out whole, once, in order.
    struct Completion {
        Run* run;
        void operator()() noexcept { run->HourDone(); }
    };

    void HourDone() noexcept;
    void Fail(std::exception_ptr failure);
    void Report(std::size_t threadHours);
    bool Stopping() const;

    const Site& site_;
    const SiteRunOptions& options_;
    const BlockCalendar& calendar_;
    std::span<const SiteReceptor> receptors_;
    std::size_t weatherHours_;
    unsigned threads_;
    const SiteProgress& progress_;
    const HourlyValues& hourly_;
    std::stop_token stop_;
    std::vector<double> xs_;
    std::vector<double> ys_;
    std::vector<double> values_; // the current hour's, every receptor of the slice
    std::barrier<Completion> barrier_;
    std::size_t sent_ = 0; // weather hours the barrier's completion has sent
    std::atomic<bool> cancelled_ = false;
    std::atomic<bool> failed_ = false;
    std::mutex failureMutex_;
    std::exception_ptr failure_;
    std::atomic<std::size_t> threadHours_ = 0;
    std::mutex progressMutex_;
    std::size_t reported_ = 0; // the threadHours of the last report, under progressMutex_
};

void Run::Walk(std::size_t begin, std::size_t end, std::span<ReceptorStatistics> statistics,
               std::vector<std::vector<TopCandidate>>& top)
{
    const bool synchronised = static_cast<bool>(hourly_);
    try {
        const std::size_t count = end - begin;
        SiteAccumulator accumulator(options_, calendar_, begin, count);
        const std::span<double> values(values_.data() + begin, count);
        std::vector<std::uint8_t> faulted(count);
        std::vector<SourceHour> plumes;
        for (std::size_t h = 0; h < calendar_.hours(); ++h) {
            if (Stopping())
                break;
            const WeatherHour* hour = calendar_.At(h);
            std::ranges::fill(values, 0.0);
            if (hour && hour->status == HourStatus::Ok) {
                plumes.clear();
                for (const Source& source : site_.sources)
                    plumes.push_back(PrepareSourceHour(source, *hour, site_));
                std::ranges::fill(faulted, std::uint8_t{0});
                for (std::size_t at = 0; at < count; at += kChunk) {
                    const std::size_t size = std::min(kChunk, count - at);
                    const std::span<const double> x(xs_.data() + begin + at, size);
                    const std::span<const double> y(ys_.data() + begin + at, size);
                    for (const SourceHour& plume : plumes)
                        AddSourceHour(plume, x, y, values.subspan(at, size),
                                      std::span(faulted).subspan(at, size));
                }
                for (std::size_t r = 0; r < count; ++r) {
                    if (faulted[r] != 0)
                        ++statistics[r].faults;
                }
            }
            accumulator.AddHour(h, values);
            if (hour) {
                if (synchronised)
                    barrier_.arrive_and_wait();
                Report(++threadHours_);
            }
        }
        if (!Stopping()) {
            accumulator.Finish(statistics);
            top = accumulator.Top();
        }
    } catch (...) {
        Fail(std::current_exception());
    }
    // A thread that leaves before the others must not hold them at the
    // barrier.
    if (synchronised && Stopping())
        barrier_.arrive_and_drop();
}

void Run::HourDone() noexcept
{
    // Threads that leave early arrive once more, to let the others go: that
    // is no hour.
    if (failed_ || cancelled_)
        return;
    try {
        hourly_(*calendar_.At(calendar_.first() + sent_++), values_);
    } catch (...) {
        Fail(std::current_exception());
    }
    if (stop_.stop_requested())
        cancelled_ = true;
}

void Run::Abandon(unsigned started, std::exception_ptr failure)
{
    Fail(std::move(failure));
    if (hourly_) {
        for (unsigned t = started; t < threads_; ++t)
            barrier_.arrive_and_drop();
    }
}

void Run::Fail(std::exception_ptr failure)
{
    const std::lock_guard lock(failureMutex_);
    if (!failure_)
        failure_ = std::move(failure);
    failed_ = true;
}

bool Run::Stopping() const
{
    if (failed_ || cancelled_)
        return true;
    // With the hourly values every thread must stop after the same hour:
    // the barrier's completion looks at the token for all of them.
    return !hourly_ && stop_.stop_requested();
}

void Run::Report(std::size_t threadHours)
{
    if (!progress_)
        return;
    const std::size_t step = threads_ * std::max<std::size_t>(1, weatherHours_ / 100);
    if (threadHours % step != 0)
        return;
    // Another thread's report under way: this one is not needed. A thread
    // held up between its hour and here comes after a later report, and
    // must not take the progress back.
    const std::unique_lock lock(progressMutex_, std::try_to_lock);
    if (!lock.owns_lock() || threadHours <= reported_)
        return;
    reported_ = threadHours;
    progress_(threadHours / threads_, weatherHours_);
}

// Every source's share of block's value at one receptor: the block
// recomputed source by source, each divided as the block is.
std::vector<double> Contributions(const Site& site, const BlockCalendar& calendar, int period,
                                  std::size_t block, const SiteReceptor& receptor)
{
    std::size_t from = 0;
    std::size_t to = calendar.hours();
    if (period != kWholePeriod) {
        from = block * static_cast<std::size_t>(period);
        to = from + static_cast<std::size_t>(period);
    }
    const double divisor = calendar.Divisor(period, block);
    const double x[] = {receptor.x};
    const double y[] = {receptor.y};
    std::vector<double> shares;
    for (const Source& source : site.sources) {
        double sum[] = {0};
        std::uint8_t fault[] = {0};
        for (std::size_t h = from; h < to; ++h) {
            const WeatherHour* hour = calendar.At(h);
            if (hour && hour->status == HourStatus::Ok)
                AddSourceHour(PrepareSourceHour(source, *hour, site), x, y, sum, fault);
        }
        shares.push_back(sum[0] / divisor);
    }
    return shares;
}

// What the allocator adds to each block it hands out: glibc's header,
// rounded up to its 16-byte alignment.
constexpr std::size_t kAllocation = 16;

} // namespace

std::size_t SiteRunMemory(std::size_t receptors, const std::vector<WeatherHour>& weather,
                          const SiteRunOptions& options)
{
    const BlockCalendar calendar(weather);
    // Per receptor: the site's receptor and the slice's copy, its position
    // and hour's value for the kernel and its fault flag; then the results'
    // statistics, each period's ranks and percentiles in blocks of their own.
    std::size_t bytes = 2 * sizeof(SiteReceptor) + 3 * sizeof(double) + sizeof(std::uint8_t) +
                        sizeof(ReceptorStatistics) + kAllocation;
    for (const int hours : options.periods) {
        bytes += sizeof(PeriodStatistics);
        if (hours == kWholePeriod)
            continue;
        bytes += options.ranks.size() * sizeof(std::optional<RankedValue>) + kAllocation;
        if (!options.percentiles.empty())
            bytes += options.percentiles.size() * sizeof(double) + kAllocation;
    }
    return receptors * bytes + SiteAccumulator::Memory(options, calendar, receptors);
}

SiteResults RunSite(const Site& site, const std::vector<WeatherHour>& weather,
                    const SiteRunOptions& options, ReceptorSlice slice,
                    const SiteProgress& progress, const HourlyValues& hourly,
                    std::stop_token stop)
{
    SiteResults results;
    results.weather = Summarize(weather);
    results.slice = slice;
    const std::vector<SiteReceptor> all = SiteReceptors(site);
    results.receptors.assign(all.begin() + static_cast<std::ptrdiff_t>(slice.begin),
                             all.begin() + static_cast<std::ptrdiff_t>(slice.end));
    const std::size_t count = results.receptors.size();
    results.statistics.resize(count);

    const BlockCalendar calendar(weather);
    unsigned threads = options.threads != 0 ? options.threads : std::thread::hardware_concurrency();
    threads = static_cast<unsigned>(
        std::clamp<std::size_t>(threads, 1, std::max<std::size_t>(count, 1)));
    Run run(site, options, calendar, results.receptors, weather.size(), threads, progress, hourly,
            stop);
    std::vector<std::vector<std::vector<TopCandidate>>> tops(threads);
    {
        std::vector<std::jthread> workers;
        for (unsigned t = 0; t < threads; ++t) {
            const ReceptorSlice range = PartOf(count, t + 1, threads);
            const std::span<ReceptorStatistics> statistics(results.statistics.data() + range.begin,
                                                           range.end - range.begin);
            try {
                workers.emplace_back([&, range, statistics, t] {
                    run.Walk(range.begin, range.end, statistics, tops[t]);
                });
            } catch (...) {
                // A thread the system will not start (std::system_error).
                run.Abandon(t, std::current_exception());
                break;
            }
        }
    }
    run.Rethrow();
    if (run.Cancelled() || stop.stop_requested()) {
        results.statistics.clear();
        results.cancelled = true;
        return results;
    }

    for (const ReceptorStatistics& receptor : results.statistics)
        results.faults += receptor.faults;
    for (std::size_t p = 0; p < options.periods.size(); ++p) {
        const int period = options.periods[p];
        std::vector<TopCandidate> merged;
        for (const auto& top : tops)
            merged.insert(merged.end(), top[p].begin(), top[p].end());
        std::ranges::sort(merged, RanksBefore);
        merged.resize(std::min(merged.size(), kTopValues));
        std::vector<TopValue> top;
        for (const TopCandidate& candidate : merged)
            top.push_back(
                {candidate.receptor, calendar.End(period, candidate.block), candidate.value});
        results.top.push_back(std::move(top));
        if (merged.empty()) {
            results.contributions.emplace_back();
        } else {
            const TopCandidate& greatest = merged.front();
            results.contributions.push_back(Contributions(
                site, calendar, period, greatest.block, results.receptors[greatest.receptor]));
        }
    }
    if (progress)
        progress(weather.size(), weather.size());
    return results;
}

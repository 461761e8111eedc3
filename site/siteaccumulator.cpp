#include "site/siteaccumulator.h"

#include <algorithm>
#include <limits>

namespace {

std::size_t GreatestRank(const std::vector<int>& ranks)
{
    int greatest = 0;
    for (const int rank : ranks)
        greatest = std::max(greatest, rank);
    return static_cast<std::size_t>(greatest);
}

// The values a receptor keeps for the period's ranks: none for the whole
// period, and never more than the period has blocks.
std::size_t RanksKept(std::size_t greatest, const BlockCalendar& calendar, int hours)
{
    return hours == kWholePeriod ? 0 : std::min(greatest, calendar.Blocks(hours));
}

double SmallestPercentile(const std::vector<Percentile>& percentiles)
{
    double smallest = 100;
    for (const Percentile& percentile : percentiles)
        smallest = std::min(smallest, percentile.value);
    return smallest;
}

} // namespace

bool RanksBefore(const TopCandidate& a, const TopCandidate& b)
{
    if (a.value != b.value)
        return a.value > b.value;
    if (a.block != b.block)
        return a.block < b.block;
    return a.receptor < b.receptor;
}

SiteAccumulator::SiteAccumulator(const SiteRunOptions& options, const BlockCalendar& calendar,
                                 std::size_t first, std::size_t count)
    : options_(options), calendar_(calendar), first_(first), count_(count),
      top_(options.periods.size())
{
    const std::size_t keep = GreatestRank(options.ranks);
    const double smallest = SmallestPercentile(options.percentiles);
    for (const int hours : options.periods) {
        const bool blocks = hours != kWholePeriod;
        Period period{hours, std::vector<double>(hours == 1 ? 0 : count, 0),
                      RankedValues(count, RanksKept(keep, calendar, hours)), nullptr, {}, std::nullopt, {}};
        if (blocks && !options.percentiles.empty())
            period.percentiles =
                std::make_unique<PercentileHeaps>(count, calendar.Blocks(hours), smallest);
        period.floors.reserve(count);
        for (std::size_t r = 0; r < count; ++r)
            period.floors.push_back(Floor(period, r));
        if (const auto limit = options.limits.find(hours); limit != options.limits.end()) {
            period.limit = limit->second;
            period.exceedances.assign(count, 0);
        }
        periods_.push_back(std::move(period));
    }
}

std::size_t SiteAccumulator::Memory(const SiteRunOptions& options, const BlockCalendar& calendar,
                                    std::size_t count)
{
    // Per receptor and period, as the constructor sizes them: the ranks'
    // count and entries, the heaps' count and values, the open block's sum,
    // the floor and the exceedances.
    const std::size_t keep = GreatestRank(options.ranks);
    const double smallest = SmallestPercentile(options.percentiles);
    std::size_t bytes = 0;
    for (const int hours : options.periods) {
        const bool blocks = hours != kWholePeriod;
        bytes += sizeof(std::size_t) + RanksKept(keep, calendar, hours) * sizeof(RankedValues::Entry);
        if (blocks && !options.percentiles.empty())
            bytes += sizeof(std::size_t) +
                     PercentileHeaps::Kept(calendar.Blocks(hours), smallest) * sizeof(double);
        if (hours != 1)
            bytes += sizeof(double);
        bytes += sizeof(double);
        if (options.limits.contains(hours))
            bytes += sizeof(std::size_t);
    }
    return count * bytes;
}

double SiteAccumulator::Floor(const Period& period, std::size_t r)
{
    const double ranked = period.ranked.Floor(r);
    if (!period.percentiles)
        return ranked;
    return std::min(ranked, period.percentiles->Floor(r));
}

void SiteAccumulator::AddHour(std::size_t h, std::span<const double> values)
{
    const WeatherHour* hour = calendar_.At(h);
    // Calm and missing hours add nothing: their values are 0.
    const bool ok = hour && hour->status == HourStatus::Ok;
    for (std::size_t p = 0; p < periods_.size(); ++p) {
        Period& period = periods_[p];
        if (period.hours == 1) {
            CloseBlock(p, h, ok ? values : std::span<const double>());
            continue;
        }
        if (ok) {
            for (std::size_t r = 0; r < count_; ++r)
                period.sums[r] += values[r];
        }
        if (period.hours != kWholePeriod && (h + 1) % static_cast<std::size_t>(period.hours) == 0) {
            CloseBlock(p, h / static_cast<std::size_t>(period.hours), period.sums);
            std::ranges::fill(period.sums, 0.0);
        }
    }
}

void SiteAccumulator::CloseBlock(std::size_t p, std::size_t block, std::span<const double> values)
{
    Period& period = periods_[p];
    const double divisor = calendar_.Divisor(period.hours, block);
    // Blocks come in order and receptors in order within a block, so a
    // value equal to the least of a full list ranks after it: only a greater
    // one can enter.
    double least = top_[p].size() == kTopValues ? top_[p].back().value
                                                : -std::numeric_limits<double>::infinity();
    for (std::size_t r = 0; r < count_; ++r) {
        const double value = values.empty() ? 0 : values[r] / divisor;
        if (value > period.floors[r]) {
            period.ranked.Add(r, value, block);
            if (period.percentiles)
                period.percentiles->Add(r, value);
            period.floors[r] = Floor(period, r);
        }
        if (period.limit && value >= *period.limit)
            ++period.exceedances[r];
        if (value > least) {
            Offer(p, {value, block, first_ + r});
            if (top_[p].size() == kTopValues)
                least = top_[p].back().value;
        }
    }
}

void SiteAccumulator::Offer(std::size_t p, const TopCandidate& candidate)
{
    std::vector<TopCandidate>& top = top_[p];
    // Most values fall below the least of the list: one comparison each.
    if (top.size() == kTopValues && !RanksBefore(candidate, top.back()))
        return;
    if (top.size() == kTopValues)
        top.pop_back();
    top.insert(std::upper_bound(top.begin(), top.end(), candidate, RanksBefore), candidate);
}

void SiteAccumulator::Finish(std::span<ReceptorStatistics> out)
{
    for (Period& period : periods_) {
        if (period.percentiles)
            period.percentiles->Finish();
    }
    for (std::size_t r = 0; r < count_; ++r)
        out[r].periods.resize(periods_.size());
    for (std::size_t p = 0; p < periods_.size(); ++p) {
        Period& period = periods_[p];
        const bool whole = period.hours == kWholePeriod;
        const double wholeDivisor = calendar_.Divisor(kWholePeriod, 0);
        for (std::size_t r = 0; r < count_; ++r) {
            PeriodStatistics& statistics = out[r].periods[p];
            if (whole) {
                statistics.mean = period.sums[r] / wholeDivisor;
                if (period.limit)
                    statistics.exceedances = statistics.mean >= *period.limit ? 1 : 0;
                Offer(p, {statistics.mean, 0, first_ + r});
                continue;
            }
            // Reserved: grown one by one, they would take up to twice the
            // memory at a million receptors.
            statistics.ranks.reserve(options_.ranks.size());
            statistics.percentiles.reserve(options_.percentiles.size());
            for (const int rank : options_.ranks) {
                const auto entry = period.ranked.Rank(r, static_cast<std::size_t>(rank));
                if (entry)
                    statistics.ranks.push_back(
                        RankedValue{entry->value, calendar_.End(period.hours, entry->block)});
                else
                    statistics.ranks.push_back(std::nullopt);
            }
            for (const Percentile& percentile : options_.percentiles)
                statistics.percentiles.push_back(
                    period.percentiles->Percentile(r, percentile.value));
            if (period.limit)
                statistics.exceedances = period.exceedances[r];
        }
    }
}

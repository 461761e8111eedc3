// The names and values of the results' columns.

#include "site/siterun.h"

#include <stdexcept>

std::string PeriodName(int hours)
{
    if (hours == kWholePeriod)
        return "period";
    if (hours < 1 || 24 % hours != 0)
        throw std::invalid_argument("no averaging period of " + std::to_string(hours) + " hours");
    return std::to_string(hours) + "-hour";
}

std::vector<Statistic> SiteStatistics(const SiteRunOptions& options)
{
    std::vector<Statistic> statistics;
    for (std::size_t p = 0; p < options.periods.size(); ++p) {
        const int hours = options.periods[p];
        const std::string name = PeriodName(hours);
        if (hours == kWholePeriod) {
            statistics.push_back({name + "-mean", p, Statistic::Kind::Mean, 0});
        } else {
            for (std::size_t i = 0; i < options.ranks.size(); ++i)
                statistics.push_back({name + "-rank" + std::to_string(options.ranks[i]), p,
                                      Statistic::Kind::Rank, i});
            for (std::size_t i = 0; i < options.percentiles.size(); ++i)
                statistics.push_back({name + "-p" + options.percentiles[i].text, p,
                                      Statistic::Kind::Percentile, i});
        }
        if (options.limits.contains(hours))
            statistics.push_back({name + "-exceedances", p, Statistic::Kind::Exceedances, 0});
    }
    return statistics;
}

std::optional<double> StatisticValue(const ReceptorStatistics& receptor, const Statistic& statistic)
{
    const PeriodStatistics& period = receptor.periods.at(statistic.period);
    switch (statistic.kind) {
    case Statistic::Kind::Rank:
        if (const auto& ranked = period.ranks.at(statistic.index))
            return ranked->concentration;
        return std::nullopt;
    case Statistic::Kind::Percentile:
        return period.percentiles.at(statistic.index);
    case Statistic::Kind::Exceedances:
        if (period.exceedances)
            return static_cast<double>(*period.exceedances);
        return std::nullopt;
    case Statistic::Kind::Mean:
        return period.mean;
    }
    return std::nullopt;
}

std::optional<std::size_t> GreatestReceptor(const SiteResults& results, const Statistic& statistic)
{
    std::optional<std::size_t> greatest;
    double value = 0;
    for (std::size_t i = 0; i < results.statistics.size(); ++i) {
        const std::optional<double> here = StatisticValue(results.statistics[i], statistic);
        if (here && (!greatest || *here > value)) {
            greatest = i;
            value = *here;
        }
    }
    return greatest;
}

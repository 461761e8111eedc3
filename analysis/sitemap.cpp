#include "analysis/sitemap.h"

#include <QCoreApplication>

#include "analysis/sitetexts.h"
#include "charts/chartformat.h"
#include "charts/charts.h"
#include "formats/siteresults.h"

namespace {

// The map of a statistic of the run on the site's grid: the stacks named,
// the greatest value over every receptor marked, the isolines at the levels
// and at the limit of the statistic's period, and under the pointer the
// receptor's value with the end of its block.
MapPlotData SiteMapPlot(const std::shared_ptr<const SiteAnalysis>& run, std::size_t index,
                        std::shared_ptr<const Grid> grid, QChar separator)
{
    const SiteAnalysis& analysis = *run;
    const Statistic& statistic = analysis.statistics[index];
    MapPlotData data;
    data.title = StatisticWords(statistic, analysis.options, separator);
    data.counts = statistic.kind == Statistic::Kind::Exceedances;
    data.sharedGrid = grid;
    data.levels = analysis.levels;
    const auto limit = analysis.options.limits.find(analysis.options.periods[statistic.period]);
    if (limit != analysis.options.limits.end() && statistic.kind != Statistic::Kind::Exceedances)
        data.limit = limit->second;
    for (const Source& source : analysis.site.sources)
        data.sources.push_back({source.x, source.y, QString::fromStdString(source.name)});
    if (const std::optional<std::size_t> greatest = GreatestReceptor(analysis.results, statistic)) {
        const SiteReceptor& receptor = analysis.results.receptors[*greatest];
        const std::optional<double> value = StatisticValue(analysis.results.statistics[*greatest], statistic);
        data.greatest =
            MapMark{receptor.x, receptor.y,
                    data.counts ? QCoreApplication::translate("SiteTab", "Наибольшее число превышений %1")
                                      .arg(StatisticValueText(statistic, value, separator))
                                : QCoreApplication::translate("SiteTab", "Наибольшее %1 мкг/м3")
                                      .arg(FormatLevel(*value, separator))};
    }
    data.separator = separator;
    if (statistic.kind == Statistic::Kind::Rank) {
        data.cellNote = [run, statistic, grid](std::size_t i, std::size_t j) {
            const PeriodStatistics& period =
                run->results.statistics[GridReceptor(*grid, i, j)].periods[statistic.period];
            const std::optional<RankedValue>& ranked = period.ranks[statistic.index];
            return ranked ? QCoreApplication::translate("SiteTab", "блок до %1")
                                .arg(QString::fromStdString(BlockEndText(ranked->end)))
                          : QString();
        };
    }
    return data;
}

} // namespace

std::size_t FirstMapped(const std::vector<Statistic>& statistics, const SiteRunOptions& options)
{
    for (std::size_t s = 0; s < statistics.size(); ++s) {
        if (statistics[s].kind == Statistic::Kind::Rank && options.periods[statistics[s].period] == 24 &&
            options.ranks[statistics[s].index] == 1)
            return s;
    }
    for (std::size_t s = 0; s < statistics.size(); ++s) {
        if (statistics[s].kind != Statistic::Kind::Exceedances)
            return s;
    }
    return 0;
}

SiteMap BuildSiteMap(const std::shared_ptr<const SiteAnalysis>& run, std::size_t statistic, QChar separator)
{
    std::optional<Grid> values = StatisticGrid(run->site, run->results, run->statistics[statistic]);
    if (!values)
        return {};
    auto grid = std::make_shared<const Grid>(std::move(*values));
    return {grid, std::make_shared<const PreparedMap>(PrepareMap(SiteMapPlot(run, statistic, grid, separator)))};
}

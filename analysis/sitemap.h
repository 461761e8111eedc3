#ifndef VELTRANE_ANALYSIS_SITEMAP_H
#define VELTRANE_ANALYSIS_SITEMAP_H

// The map of a site's run: a statistic's values on the site's grid laid out
// as a chart with the stacks, the greatest value and the isolines, apart
// from the tab so that a worker can build it.

#include <QChar>
#include <cstddef>
#include <memory>
#include <vector>

#include "analysis/siteanalysis.h"

struct PreparedMap;

// The statistic the map shows first: the 24-hour highest when there is one
// (what a permit asks first), else the first concentration.
std::size_t FirstMapped(const std::vector<Statistic>& statistics, const SiteRunOptions& options);

// A statistic's values on the site's grid and its map made ready, on a
// worker; both none where the statistic has no values there (a rank beyond
// the weather's blocks, or no grid).
struct SiteMap {
    std::shared_ptr<const Grid> grid;
    std::shared_ptr<const PreparedMap> map;
};

// The map of run's statistic (an index into run->statistics), its numbers
// written with separator.
SiteMap BuildSiteMap(const std::shared_ptr<const SiteAnalysis>& run, std::size_t statistic, QChar separator);

#endif

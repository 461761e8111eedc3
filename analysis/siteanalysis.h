#ifndef VELTRANE_ANALYSIS_SITEANALYSIS_H
#define VELTRANE_ANALYSIS_SITEANALYSIS_H

// What the site tab computes, apart from any window: the weather read for a
// look before the run, and the run itself on the site engine, exactly as
// veltrane-cli site runs it, so that the tab's CSV and JSON are the
// command's bytes for the same site file, weather file and statistics.

#include <cstddef>
#include <memory>
#include <optional>
#include <stop_token>
#include <string>
#include <vector>

#include "screening/screening.h"
#include "site/site.h"
#include "site/siterun.h"
#include "weather/weatherhour.h"

// A weather file as the site reads it.
struct SiteWeather {
    std::string path;
    std::vector<WeatherHour> hours;
    WeatherSummary summary;
};

// The hours of the weather file at path, its format recognised from its
// start as veltrane-cli recognises it. Throws InputError with the reader's
// message ("w.csv:3:7: ...", "w.txt: формат файла погоды не распознан ...").
SiteWeather ReadSiteWeather(const std::string& path, const WeatherSite& site);

// A finished run with all it was run from.
struct SiteAnalysis {
    Site site;
    SiteRunOptions options;
    std::vector<double> levels;        // µg/m³, the map's isolines
    std::vector<Statistic> statistics; // SiteStatistics(options)
    SiteWeather weather;
    SiteResults results;               // cancelled: nothing else is set
};

// Reads the weather for the site and runs it over every receptor, on
// WorkerThreads(). Throws InputError for a weather file that cannot be read
// and, before the run, for one that would not fit in the machine's memory
// (CheckSiteMemory).
std::shared_ptr<const SiteAnalysis> AnalyseSite(Site site, const std::string& weatherPath,
                                                SiteRunOptions options, std::vector<double> levels,
                                                const SiteProgress& progress, std::stop_token stop);

// The receptor of grid cell (i, j) of the site's grid: the grid's receptors
// come first, row by row from the lowest y, x fastest.
inline std::size_t GridReceptor(const Grid& grid, std::size_t i, std::size_t j)
{
    return j * grid.x.size() + i;
}

#endif

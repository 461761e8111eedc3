#include "analysis/siteanalysis.h"

#include <algorithm>
#include <thread>

#include "formats/errors.h"
#include "weather/weatherfile.h"

SiteWeather ReadSiteWeather(const std::string& path, const WeatherSite& site)
{
    SiteWeather weather;
    weather.path = path;
    try {
        weather.hours = ReadWeather(path, std::nullopt, site);
    } catch (const WeatherError& error) {
        throw InputError(error.what());
    }
    weather.summary = Summarize(weather.hours);
    return weather;
}

std::shared_ptr<const SiteAnalysis> AnalyseSite(Site site, const std::string& weatherPath,
                                                SiteRunOptions options, std::vector<double> levels,
                                                const SiteProgress& progress, std::stop_token stop)
{
    auto analysis = std::make_shared<SiteAnalysis>();
    analysis->weather = ReadSiteWeather(weatherPath, site.weather);
    options.threads = std::max(2u, std::thread::hardware_concurrency()) - 1;
    analysis->statistics = SiteStatistics(options);
    const std::size_t receptors = SiteReceptors(site).size();
    analysis->results = RunSite(site, analysis->weather.hours, options, PartOf(receptors, 1, 1), progress,
                                {}, std::move(stop));
    analysis->site = std::move(site);
    analysis->options = std::move(options);
    analysis->levels = std::move(levels);
    return analysis;
}

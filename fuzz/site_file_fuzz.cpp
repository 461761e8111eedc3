// The site-file reader on arbitrary bytes. Every input must either give a
// site that keeps the file's promises (at least one source and one receptor,
// source names unique and not empty, every value in its range) or fail with
// an InputError whose message starts with the file's name, as every message
// about a file does.

#include <cmath>
#include <cstdint>
#include <set>
#include <string>
#include <string_view>

#include "fuzz/check.h"
#include "formats/errors.h"
#include "formats/sitefile.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    Site site;
    try {
        site = ParseSiteFile(text, "fuzz.toml");
    } catch (const InputError& error) {
        FUZZ_CHECK(std::string_view(error.what()).starts_with("fuzz.toml:"));
        return 0;
    }
    FUZZ_CHECK(!site.sources.empty());
    FUZZ_CHECK(site.grid || site.polar || !site.points.empty());
    FUZZ_CHECK(site.weather.urban == (site.urban == 1));
    FUZZ_CHECK(site.windHeight > 0 && site.receptorHeight >= 0);
    FUZZ_CHECK(site.weather.timeZone >= -12 && site.weather.timeZone <= 14);
    FUZZ_CHECK(!site.weather.latitude || std::fabs(*site.weather.latitude) <= 90);
    FUZZ_CHECK(!site.weather.longitude || std::fabs(*site.weather.longitude) <= 180);
    std::set<std::string> names;
    for (const Source& s : site.sources) {
        FUZZ_CHECK(!s.name.empty() && names.insert(s.name).second);
        FUZZ_CHECK(std::isfinite(s.x) && std::isfinite(s.y));
        FUZZ_CHECK(s.emission > 0 && std::isfinite(s.emission));
        FUZZ_CHECK(s.stackHeight >= 0 && s.stackDiameter >= 0 && s.exitVelocity >= 0);
        FUZZ_CHECK(s.gasTemperature > -273);
    }
    if (site.grid) {
        // The grid is one that veltrane-cli grid takes: these do not throw.
        const std::size_t nx = GridAxis(site.grid->xFrom, site.grid->xTo, site.grid->xStep, "x").size();
        const std::size_t ny = GridAxis(site.grid->yFrom, site.grid->yTo, site.grid->yStep, "y").size();
        FUZZ_CHECK(nx <= kMaxGridCells / ny);
    }
    if (site.polar) {
        FUZZ_CHECK(site.polar->directions >= 1 && !site.polar->distances.empty());
        for (const double d : site.polar->distances)
            FUZZ_CHECK(d > 0 && std::isfinite(d));
    }
    for (const NamedReceptor& p : site.points)
        FUZZ_CHECK(!p.name.empty() && std::isfinite(p.x) && std::isfinite(p.y));
    return 0;
}

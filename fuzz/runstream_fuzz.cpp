// The runstream reader on arbitrary bytes. Every input must either give a
// run that keeps the reader's promises (sources, groups, receptors and
// averaging times, every index within its list, every value in its range)
// or fail with an InputError that names the runstream, or the file an
// INCLUDED names by its path.

#include <cmath>
#include <cstdint>
#include <string>
#include <string_view>

#include "fuzz/check.h"
#include "formats/errors.h"
#include "formats/runstream.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    Runstream run;
    try {
        // A folder that is not there: INCLUDED files relative to it fail.
        run = ParseRunstream(text, "fuzz.inp", "/nonexistent-veltrane-fuzz");
    } catch (const InputError& error) {
        const std::string_view message(error.what());
        FUZZ_CHECK(message.starts_with("fuzz.inp:") || message.starts_with("/"));
        return 0;
    }
    FUZZ_CHECK(run.rural != run.urban);
    FUZZ_CHECK(!run.averagingTimes.empty() && !run.sources.empty() && !run.groups.empty());
    FUZZ_CHECK(!run.receptors.empty() && run.anemometerHeight > 0);
    for (const RunstreamSource& s : run.sources) {
        FUZZ_CHECK(!s.id.empty() && s.id.size() <= 8);
        FUZZ_CHECK(s.height >= 0 && s.velocity >= 0 && s.diameter >= 0);
    }
    for (const RunstreamGroup& g : run.groups) {
        FUZZ_CHECK(!g.sources.empty());
        for (const std::size_t index : g.sources)
            FUZZ_CHECK(index < run.sources.size());
    }
    for (const RunstreamReceptor& r : run.receptors)
        FUZZ_CHECK(std::isfinite(r.x) && std::isfinite(r.y) && r.flagpole >= 0);
    for (const RunstreamColumn& c : run.weatherColumns)
        FUZZ_CHECK(c.column >= 1 && c.width >= 1);
    for (const RunstreamRanks& table : run.rankTables) {
        FUZZ_CHECK(!table.ranks.empty() && table.ranks.front() >= 1 && table.ranks.back() <= 999);
        FUZZ_CHECK(table.hours != kPeriod);
    }
    for (const auto* files : {&run.maxiFiles, &run.postFiles, &run.plotFiles}) {
        for (const RunstreamFile& file : *files)
            FUZZ_CHECK(file.group < run.groups.size() && !file.path.empty());
    }
    return 0;
}

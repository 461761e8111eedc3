// The batch-file reader on arbitrary bytes, with every value also given as a
// default so that any header of known columns is complete. Every input must
// either be refused with an InputError whose message starts with the file's
// name, or hand out exactly the rows it counted, each with one value per
// column, and the same rows when read again.

#include <cstdint>
#include <sstream>
#include <string>
#include <string_view>

#include "formats/batchfile.h"
#include "fuzz/check.h"
#include "formats/errors.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    Scenario reference;
    reference.emission = 100;
    reference.stackHeight = 50;
    reference.stackDiameter = 1;
    reference.exitVelocity = 10;
    reference.gasTemperature = 150;
    reference.windSpeed = 5;
    reference.cls = "D";
    reference.airTemperature = 20;
    ScenarioValues defaults = ValuesOf(reference, Receptor{1000, 0, 0});
    for (const ScenarioKeyInfo& info : AllScenarioKeys())
        defaults[info.key]->origin = "--" + std::string(info.name);

    auto in = std::make_unique<std::istringstream>(
        std::string(reinterpret_cast<const char*>(data), size));
    try {
        BatchFile batch(std::move(in), "fuzz.csv", defaults, {.weather = true, .downwind = true});
        for (int pass = 0; pass < 2; ++pass) {
            std::size_t rows = 0;
            batch.ForEachRow([&](const BatchFile::Row& row) {
                FUZZ_CHECK(row.cells.size() == batch.columns().size());
                FUZZ_CHECK(row.line >= 2);
                ++rows;
                return true;
            });
            FUZZ_CHECK(rows == batch.rows());
        }
    } catch (const InputError& error) {
        FUZZ_CHECK(std::string_view(error.what()).starts_with("fuzz.csv"));
    }
    return 0;
}

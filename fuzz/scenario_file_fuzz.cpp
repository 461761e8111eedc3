// The scenario-file reader on arbitrary bytes. Every input must either give
// values that write back (ScenarioFileText) into a file that reads to the
// same values, bit for bit, or fail with an InputError whose message starts
// with the file's name, as every message about a file does. Checking the
// values into a scenario must not fail otherwise either.

#include <bit>
#include <cstdint>
#include <string>
#include <string_view>

#include "fuzz/check.h"
#include "formats/errors.h"
#include "formats/scenariofile.h"

namespace {

bool SameValue(const ScenarioValue& a, const ScenarioValue& b)
{
    if (a.index() != b.index())
        return false;
    if (const auto* x = std::get_if<double>(&a))
        return std::bit_cast<std::uint64_t>(*x) == std::bit_cast<std::uint64_t>(std::get<double>(b));
    return a == b;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    ScenarioValues values;
    try {
        values = ParseScenarioFile(text, "fuzz.toml");
    } catch (const InputError& error) {
        FUZZ_CHECK(std::string_view(error.what()).starts_with("fuzz.toml:"));
        return 0;
    }
    const ScenarioValues again = ParseScenarioFile(ScenarioFileText(values), "again.toml");
    for (const ScenarioKeyInfo& info : AllScenarioKeys()) {
        FUZZ_CHECK(values[info.key].has_value() == again[info.key].has_value());
        if (values[info.key])
            FUZZ_CHECK(SameValue(values[info.key]->value, again[info.key]->value));
    }
    for (const bool weather : {true, false}) {
        try {
            ToScenario(values, {.weather = weather, .downwind = true});
        } catch (const InputError&) {
        }
    }
    return 0;
}

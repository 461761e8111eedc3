#ifndef VELTRANE_FORMATS_SCENARIOVALUES_H
#define VELTRANE_FORMATS_SCENARIOVALUES_H

// The values of a scenario and its receptor as the user gives them (on the
// command line, in a scenario file, in a column of a batch file), each with
// where it came from, and their checking into a Scenario.
//
// Every source names a value the same way: the option without its dashes is
// the key of a scenario file and the column of a batch file ("--emission",
// "emission"). Numbers are read by the calculator's own reading, so "62,7"
// and "62.7" are the same number.

#include <array>
#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "formats/origin.h"
#include "screening/screening.h"

enum class ScenarioKey {
    Emission,
    StackHeight,
    StackDiameter,
    ExitVelocity,
    GasTemperature,
    WindSpeed,
    WindHeight,
    Terrain,
    Class,
    AirTemperature,
    Downwind,
    Crosswind,
    ReceptorHeight,
};
inline constexpr std::size_t kScenarioKeyCount = 13;

struct ScenarioKeyInfo {
    ScenarioKey key;
    std::string_view name;  // "emission", "stack-height", ...
    bool text;              // terrain and class are words, the rest numbers
    std::string_view what;  // for messages: "мощность выброса"
    std::string_view unit;  // "г/с"; empty for the words
};

// Every key, in the order of the calculator's fields: the source, the
// weather, then the receptor (downwind, crosswind, receptor-height).
std::span<const ScenarioKeyInfo, kScenarioKeyCount> AllScenarioKeys();
const ScenarioKeyInfo& InfoOf(ScenarioKey key);
// The key of a name, exactly as AllScenarioKeys spells it:
// FindScenarioKey("stack-height") is StackHeight; "Stack-Height", "stack_height"
// and "--stack-height" are no key.
std::optional<ScenarioKey> FindScenarioKey(std::string_view name);

using ScenarioValue = std::variant<double, std::string>;

// Whether value can stand for key, by the calculator's own tests: the
// emission above 0 (0 is what the calculator refuses with "Что-то же Вы
// должны выбрасывать."), the class exactly one of "A" to "F", the terrain
// exactly "urban" or "rural"; a number for a number key, a word for a word
// key. Throws InputError naming the origin, for example
//   "--emission: мощность выброса должна быть больше 0, а не 0"
//   "stacks.csv:4:9: класс стабильности должен быть одной из букв A, B, C, D,
//    E, F, а не «d»".
void CheckValue(ScenarioKey key, const ScenarioValue& value, const Origin& origin);

// The receptor point: downwind distance x, crosswind offset y and height z, m.
struct Receptor {
    double x = 0;
    double y = 0;
    double z = 0;
};

// Stores a value that CheckValue accepts into its place.
void AssignValue(ScenarioKey key, const ScenarioValue& value, Scenario& scenario,
                 Receptor& receptor);

// Which values a command needs. The worst-weather search supplies the class
// and the wind speed itself; only the commands at one receptor need x.
struct ScenarioNeeds {
    bool weather = true;
    bool downwind = false;
};

// The keys that have no default and that needs asks for, in the order of
// AllScenarioKeys. The defaults: wind-height 10, terrain urban, crosswind 0,
// receptor-height 0.
std::vector<ScenarioKey> RequiredKeys(const ScenarioNeeds& needs);

// The message for a required value that nobody gave:
// "не задано значение --emission (мощность выброса, г/с)".
std::string MissingValueMessage(ScenarioKey key);

struct GivenValue {
    ScenarioValue value;
    std::string origin; // Origin::text() of where it was given
};

// At most one value per key, as given; nothing is checked until ToScenario.
class ScenarioValues {
public:
    const std::optional<GivenValue>& operator[](ScenarioKey key) const
    {
        return values_[static_cast<std::size_t>(key)];
    }
    std::optional<GivenValue>& operator[](ScenarioKey key)
    {
        return values_[static_cast<std::size_t>(key)];
    }

    // Every value that over has replaces this one's: the command line
    // overrides the scenario file by file.Override(commandLine).
    void Override(const ScenarioValues& over);

private:
    std::array<std::optional<GivenValue>, kScenarioKeyCount> values_;
};

// The scenario and the receptor, every needed value present and accepted by
// CheckValue; absent values with a default take it. Values that needs does
// not ask for are not looked at: without weather the class is empty and the
// wind speed 0; without downwind x is 0 (or the value given).
// Throws InputError: MissingValueMessage for the first missing value in the
// order of AllScenarioKeys, or the first refusal of CheckValue.
struct CheckedScenario {
    Scenario scenario;
    Receptor receptor;
};
CheckedScenario ToScenario(const ScenarioValues& values, const ScenarioNeeds& needs);

// The values of a scenario and receptor, for saving them: every key, with an
// empty origin; reset the keys that should not be saved (a program that
// draws profiles has no single downwind distance).
ScenarioValues ValuesOf(const Scenario& scenario, const Receptor& receptor);

#endif

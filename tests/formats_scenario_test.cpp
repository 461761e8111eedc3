// Scenario values from the command line and from scenario files: reading them
// by the calculator's reading, the messages that name where a bad value came
// from, the checks that turn them into a scenario, and files that read back
// to the same doubles.

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <limits>

#include "formats/errors.h"
#include "tests/referencestack.h"
#include "formats/scenariofile.h"

namespace {

const std::string kKeys =
    "emission, stack-height, stack-diameter, exit-velocity, gas-temperature, wind-speed, "
    "wind-height, terrain, class, air-temperature, downwind, crosswind, receptor-height";

std::string InputMessage(const std::function<void()>& action)
{
    try {
        action();
    } catch (const InputError& error) {
        return error.what();
    }
    return "(no error)";
}

std::uint64_t Bits(double value)
{
    return std::bit_cast<std::uint64_t>(value);
}

TEST(ReadValue, ReadsAsTheCalculatorDoesAndNamesTheOriginOfABadText)
{
    EXPECT_EQ(ReadValue("62,7", {"--emission"}), 62.7);
    EXPECT_EQ(ReadValue("62.7", {"--emission"}), 62.7);
    EXPECT_EQ(ReadValue(" 12 ", {"--emission"}), 12);
    EXPECT_EQ(ReadValue("", {"--emission"}), 0);
    EXPECT_EQ(InputMessage([] { ReadValue("1x", {"--emission"}); }),
              "--emission: '1x' is not a valid floating point value");
    // The calculator quotes the text with its decimal mark normalised.
    EXPECT_EQ(InputMessage([] { ReadValue("1,5x", {"--limit"}); }),
              "--limit: '1.5x' is not a valid floating point value");
    EXPECT_EQ(InputMessage([] { ReadValue("1e999", {"b.csv", 3, 2}); }),
              "b.csv:3:2: Floating point overflow");
}

TEST(ScenarioFile, ReadsNumbersWordsAndWhereEachStands)
{
    const ScenarioValues values = ParseScenarioFile("emission = 100\n"
                                                    "stack-height = 62.5\n"
                                                    "stack-diameter = \"1,5\"\n"
                                                    "class = \"D\"\n"
                                                    "terrain = 'rural'\n"
                                                    "  air-temperature=-3\n",
                                                    "s.toml");
    struct Expected {
        ScenarioKey key;
        ScenarioValue value;
        std::string origin;
    };
    const Expected expected[] = {
        {ScenarioKey::Emission, 100.0, "s.toml:1:12"},
        {ScenarioKey::StackHeight, 62.5, "s.toml:2:16"},
        {ScenarioKey::StackDiameter, 1.5, "s.toml:3:18"},
        {ScenarioKey::Class, std::string("D"), "s.toml:4:9"},
        {ScenarioKey::Terrain, std::string("rural"), "s.toml:5:11"},
        {ScenarioKey::AirTemperature, -3.0, "s.toml:6:19"},
    };
    for (const Expected& e : expected) {
        SCOPED_TRACE(std::string(InfoOf(e.key).name));
        ASSERT_TRUE(values[e.key].has_value());
        EXPECT_EQ(values[e.key]->value, e.value);
        EXPECT_EQ(values[e.key]->origin, e.origin);
    }
    EXPECT_FALSE(values[ScenarioKey::WindSpeed].has_value());
}

TEST(ScenarioFile, RefusesWithTheLineAndColumn)
{
    const struct {
        const char* text;
        std::string message;
    } cases[] = {
        // TOML itself forbids a key given twice; its own words are kept.
        {"emission = 1\nemission = 2\n",
         "s.toml:2:12: Error while parsing key-value pair: cannot redefine existing integer "
         "'emission'"},
        {"emission = \n", "s.toml:1:12: Error while parsing key-value pair: expected value, saw '\\n'"},
        {"stack_height = 50\n", "s.toml:1:1: неизвестный ключ «stack_height»; ключи: " + kKeys},
        {"emission = 1\n[source]\nstack-height = 50\n",
         "s.toml:2:2: неизвестный ключ «source»; ключи: " + kKeys},
        {"emission = [1]\n", "s.toml:1:12: emission: нужно число или строка с числом"},
        {"stack-height = true\n", "s.toml:1:16: stack-height: нужно число или строка с числом"},
        {"class = 4\n", "s.toml:1:9: class: нужна строка"},
        {"terrain = 1\n", "s.toml:1:11: terrain: нужна строка"},
        {"emission = inf\n", "s.toml:1:12: emission: нужно конечное число"},
        {"emission = -nan\n", "s.toml:1:12: emission: нужно конечное число"},
        {"emission = \"1x\"\n", "s.toml:1:12: '1x' is not a valid floating point value"},
        {"downwind = \"1e999\"\n", "s.toml:1:12: Floating point overflow"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(InputMessage([&] { ParseScenarioFile(c.text, "s.toml"); }), c.message);
    }
}

TEST(ScenarioFile, WritesNumbersThatReadBackToTheSameDouble)
{
    const double numbers[] = {0.1, 100, -2.5, 288.78278, 5e-324, 2.2250738585072014e-308,
                              std::numeric_limits<double>::max(), 999999999999999,
                              // Too large for a TOML integer, or not exact in one.
                              1e15, 9007199254740993.0, 123456789012345680000.0, -1e300,
                              // TOML has no negative integer zero.
                              -0.0};
    for (const double number : numbers) {
        SCOPED_TRACE(number);
        ScenarioValues values;
        values[ScenarioKey::Emission] = GivenValue{number, {}};
        const ScenarioValues back = ParseScenarioFile(ScenarioFileText(values), "s.toml");
        ASSERT_TRUE(back[ScenarioKey::Emission].has_value());
        EXPECT_EQ(Bits(std::get<double>(back[ScenarioKey::Emission]->value)), Bits(number));
    }
}

TEST(ScenarioFile, WritesEveryValueInTheOrderOfTheFields)
{
    ScenarioValues values = ValuesOf(ReferenceStack(), Receptor{1000, -50.5, 1.5});
    values[ScenarioKey::Terrain]->value = std::string("rural");
    EXPECT_EQ(ScenarioFileText(values), "emission = 100\n"
                                        "stack-height = 50\n"
                                        "stack-diameter = 1\n"
                                        "exit-velocity = 10\n"
                                        "gas-temperature = 150\n"
                                        "wind-speed = 5\n"
                                        "wind-height = 10\n"
                                        "terrain = \"rural\"\n"
                                        "class = \"D\"\n"
                                        "air-temperature = 20\n"
                                        "downwind = 1000\n"
                                        "crosswind = -50.5\n"
                                        "receptor-height = 1.5\n");
    // A word with quotes, a backslash and a control character stays itself.
    values[ScenarioKey::Class]->value = std::string("\"D\\\x01");
    const ScenarioValues back = ParseScenarioFile(ScenarioFileText(values), "s.toml");
    EXPECT_EQ(back[ScenarioKey::Class]->value, values[ScenarioKey::Class]->value);
}

TEST(ScenarioFile, ReadsAFileAndNamesOneThatCannotBeRead)
{
    const std::filesystem::path dir = testing::TempDir() + "/formats_scenario_test";
    std::filesystem::create_directories(dir);
    const std::string path = (dir / "stack.toml").string();
    WriteScenarioFile(QString::fromStdString(path), ValuesOf(ReferenceStack(), {}));
    const CheckedScenario checked = ToScenario(ReadScenarioFile(path), {.weather = true});
    EXPECT_EQ(checked.scenario.emission, 100);
    EXPECT_EQ(checked.scenario.cls, "D");
    EXPECT_EQ(ReadScenarioFile(path)[ScenarioKey::Emission]->origin, path + ":1:12");

    const std::string missing = (dir / "missing.toml").string();
    EXPECT_EQ(InputMessage([&] { ReadScenarioFile(missing); }),
              missing + ": не удалось прочитать файл: нет такого файла или папки");
    EXPECT_EQ(InputMessage([&] { ReadScenarioFile(dir.string()); }),
              dir.string() + ": не удалось прочитать файл: это папка, а не файл");
}

TEST(ScenarioValues, NamesTheFirstMissingValueInTheOrderOfTheFields)
{
    const struct {
        ScenarioNeeds needs;
        std::vector<std::string> messages;
    } cases[] = {
        {{.weather = true, .downwind = true},
         {"не задано значение --emission (мощность выброса, г/с)",
          "не задано значение --stack-height (высота источника выброса, м)",
          "не задано значение --stack-diameter (диаметр источника выброса, м)",
          "не задано значение --exit-velocity (скорость газа в устье источника, м/с)",
          "не задано значение --gas-temperature (температура газов, °С)",
          "не задано значение --wind-speed (средняя скорость ветра, м/с)",
          "не задано значение --class (класс стабильности атмосферы)",
          "не задано значение --air-temperature (температура окружающей среды, °С)",
          "не задано значение --downwind (расстояние до проекции точки на ось факела, м)"}},
        {{.weather = false, .downwind = false},
         {"не задано значение --emission (мощность выброса, г/с)",
          "не задано значение --stack-height (высота источника выброса, м)",
          "не задано значение --stack-diameter (диаметр источника выброса, м)",
          "не задано значение --exit-velocity (скорость газа в устье источника, м/с)",
          "не задано значение --gas-temperature (температура газов, °С)",
          "не задано значение --air-temperature (температура окружающей среды, °С)"}},
    };
    const ScenarioValues all = ValuesOf(ReferenceStack(), Receptor{1000, 0, 0});
    for (const auto& c : cases) {
        const std::vector<ScenarioKey> required = RequiredKeys(c.needs);
        ASSERT_EQ(required.size(), c.messages.size());
        // Given the values before it, each required key is the one missing.
        ScenarioValues values;
        for (std::size_t i = 0; i < required.size(); ++i) {
            EXPECT_EQ(InputMessage([&] { ToScenario(values, c.needs); }), c.messages[i]);
            values[required[i]] = all[required[i]];
        }
        EXPECT_EQ(InputMessage([&] { ToScenario(values, c.needs); }), "(no error)");
    }
}

TEST(ScenarioValues, RefusesWhatTheCalculatorRefuses)
{
    const std::string classes = "класс стабильности атмосферы должен быть одной из букв A, B, C, "
                                "D, E, F, а не ";
    const std::string terrains =
        "тип местности должен быть urban (городской) или rural (сельский), а не ";
    const struct {
        ScenarioKey key;
        ScenarioValue value;
        std::string message; // empty: accepted
    } cases[] = {
        {ScenarioKey::Emission, 0.0, "--x: мощность выброса должна быть больше 0, а не 0"},
        {ScenarioKey::Emission, -0.0, "--x: мощность выброса должна быть больше 0, а не -0"},
        {ScenarioKey::Emission, -1.5, "--x: мощность выброса должна быть больше 0, а не -1.5"},
        {ScenarioKey::Emission, 5e-324, ""},
        {ScenarioKey::Emission, std::string("100"), "--x: мощность выброса: нужно число"},
        {ScenarioKey::Class, std::string("d"), "--x: " + classes + "«d»"},
        {ScenarioKey::Class, std::string("G"), "--x: " + classes + "«G»"},
        {ScenarioKey::Class, std::string("DD"), "--x: " + classes + "«DD»"},
        {ScenarioKey::Class, std::string(" D"), "--x: " + classes + "« D»"},
        {ScenarioKey::Class, std::string(""), "--x: " + classes + "«»"},
        {ScenarioKey::Class, 4.0, "--x: класс стабильности атмосферы: нужно слово"},
        {ScenarioKey::Class, std::string("A"), ""},
        {ScenarioKey::Class, std::string("F"), ""},
        {ScenarioKey::Terrain, std::string("Urban"), "--x: " + terrains + "«Urban»"},
        {ScenarioKey::Terrain, std::string("city"), "--x: " + terrains + "«city»"},
        {ScenarioKey::Terrain, std::string("rural"), ""},
        {ScenarioKey::StackHeight, -50.0, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.message);
        const std::string message =
            InputMessage([&] { CheckValue(c.key, c.value, Origin{"--x"}); });
        EXPECT_EQ(message, c.message.empty() ? "(no error)" : c.message);
    }
}

TEST(ScenarioValues, TheCommandLineOverridesTheFileAndDefaultsFillTheRest)
{
    ScenarioValues file = ParseScenarioFile("emission = 100\nstack-height = 50\n"
                                            "stack-diameter = 1\nexit-velocity = 10\n"
                                            "gas-temperature = 150\nwind-speed = 5\n"
                                            "class = \"D\"\nair-temperature = 20\n",
                                            "s.toml");
    ScenarioValues commandLine;
    commandLine[ScenarioKey::Emission] = GivenValue{0.0, "--emission"};
    ScenarioValues refused = file;
    refused.Override(commandLine);
    // The message names where the value that counts came from.
    EXPECT_EQ(InputMessage([&] { ToScenario(refused, {.weather = true}); }),
              "--emission: мощность выброса должна быть больше 0, а не 0");

    commandLine[ScenarioKey::Emission] = GivenValue{62.7, "--emission"};
    commandLine[ScenarioKey::Class] = GivenValue{std::string("F"), "--class"};
    file.Override(commandLine);
    const CheckedScenario checked = ToScenario(file, {.weather = true});
    EXPECT_EQ(checked.scenario.emission, 62.7);
    EXPECT_EQ(checked.scenario.cls, "F");
    EXPECT_EQ(checked.scenario.stackHeight, 50);
    EXPECT_EQ(checked.scenario.windHeight, 10);
    EXPECT_EQ(checked.scenario.urban, 1);
    EXPECT_EQ(checked.receptor.x, 0);
    EXPECT_EQ(checked.receptor.y, 0);
    EXPECT_EQ(checked.receptor.z, 0);
}

TEST(ScenarioValues, WhatACommandDoesNotNeedIsNotLookedAt)
{
    ScenarioValues values = ValuesOf(ReferenceStack(), {});
    values[ScenarioKey::Class] = GivenValue{std::string("G"), "s.toml:7:9"};
    values[ScenarioKey::WindSpeed].reset();
    const CheckedScenario checked = ToScenario(values, {.weather = false});
    EXPECT_EQ(checked.scenario.cls, "");
    EXPECT_EQ(checked.scenario.windSpeed, 0);
    EXPECT_EQ(InputMessage([&] { ToScenario(values, {.weather = true}); }),
              "не задано значение --wind-speed (средняя скорость ветра, м/с)");
}

} // namespace

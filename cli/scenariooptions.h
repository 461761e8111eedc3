#ifndef VELTRANE_CLI_SCENARIOOPTIONS_H
#define VELTRANE_CLI_SCENARIOOPTIONS_H

// The options of a scenario and its receptor, named as the keys of a scenario
// file (--emission, --stack-height, ..., -x/--downwind, -y/--crosswind,
// -z/--receptor-height), and --scenario FILE. What the command line gives
// overrides the file.

#include <CLI/CLI.hpp>
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "cli/numberoption.h"
#include "formats/scenariovalues.h"

class ScenarioOptions {
public:
    // Adds --scenario and an option for each of keys to command.
    ScenarioOptions(CLI::App& command, const std::vector<ScenarioKey>& keys);
    ScenarioOptions(const ScenarioOptions&) = delete;
    ScenarioOptions& operator=(const ScenarioOptions&) = delete;

    // Every key but those of except, in the order of AllScenarioKeys.
    static std::vector<ScenarioKey> AllBut(std::initializer_list<ScenarioKey> except);

    // The values of the scenario file, if one was named, with those of the
    // options given put over them. Throws InputError for an unreadable or
    // malformed file or an option that is no number.
    ScenarioValues Values() const;

private:
    std::string file_;
    std::array<std::unique_ptr<NumberOption>, kScenarioKeyCount> numbers_;
    std::array<std::string, kScenarioKeyCount> words_;
    std::array<CLI::Option*, kScenarioKeyCount> wordOptions_{};
};

#endif

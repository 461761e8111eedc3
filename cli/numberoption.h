#ifndef VELTRANE_CLI_NUMBEROPTION_H
#define VELTRANE_CLI_NUMBEROPTION_H

// Options whose values are numbers, read by the calculator's own reading
// (ReadValue: "," or "." as the decimal mark) once the command line is
// parsed, so that a bad number is reported as the calculator reports it:
// "--emission: '1x' is not a valid floating point value".
//
// CLI11 keeps the address of the text it fills in: these objects stay where
// they were made.

#include <CLI/CLI.hpp>
#include <optional>
#include <string>
#include <vector>

// One number: "--limit 500".
class NumberOption {
public:
    // names as CLI11 takes them: "--limit", "-x,--downwind".
    NumberOption(CLI::App& command, const std::string& names, const std::string& help);
    NumberOption(const NumberOption&) = delete;
    NumberOption& operator=(const NumberOption&) = delete;

    bool given() const { return option_->count() > 0; }
    // The long name: "--downwind".
    std::string name() const { return option_->get_name(); }
    // The number given. Throws InputError naming the option.
    double value() const;
    // The number given, or none.
    std::optional<double> optional() const;
    CLI::Option* option() const { return option_; }

private:
    std::string text_;
    CLI::Option* option_;
};

// Several numbers as separate words: "--levels 10 50 100".
class NumberListOption {
public:
    NumberListOption(CLI::App& command, const std::string& names, const std::string& help);
    NumberListOption(const NumberListOption&) = delete;
    NumberListOption& operator=(const NumberListOption&) = delete;

    bool given() const { return option_->count() > 0; }
    // The numbers in the order given, none when the option was not. Throws
    // InputError naming the option.
    std::vector<double> values() const;
    CLI::Option* option() const { return option_; }

private:
    std::vector<std::string> texts_;
    CLI::Option* option_;
};

#endif

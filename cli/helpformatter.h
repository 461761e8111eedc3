#ifndef VELTRANE_CLI_HELPFORMATTER_H
#define VELTRANE_CLI_HELPFORMATTER_H

// CLI11's help layout in Russian: its own words ("Usage", "OPTIONS") replaced,
// and the columns aligned by characters rather than bytes, since a Cyrillic
// letter takes two bytes of UTF-8.

#include <CLI/CLI.hpp>

class HelpFormatter : public CLI::Formatter {
public:
    HelpFormatter();

    std::string make_option(const CLI::Option* option, bool positional) const override;
    std::string make_subcommand(const CLI::App* command) const override;
};

#endif

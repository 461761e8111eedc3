#ifndef VELTRANE_CLI_HELPFORMATTER_H
#define VELTRANE_CLI_HELPFORMATTER_H

// CLI11's help in Russian, laid out for an 80-column terminal: CLI11's own
// words ("Usage", "OPTIONS") replaced, descriptions wrapped at word
// boundaries, columns aligned by characters rather than bytes (a Cyrillic
// letter takes two bytes of UTF-8), one empty line between the groups of
// options.
//
// A command's description may hold an empty line: the text before it is the
// summary listed in the program's help, the whole is the command's own help.

#include <CLI/CLI.hpp>

class HelpFormatter : public CLI::Formatter {
public:
    static constexpr std::size_t kLineWidth = 80;

    HelpFormatter();

    std::string make_help(const CLI::App* app, std::string name,
                          CLI::AppFormatMode mode) const override;
    std::string make_option(const CLI::Option* option, bool positional) const override;
    std::string make_subcommand(const CLI::App* command) const override;
};

// text wrapped into lines of at most width characters, breaking at spaces;
// a line break in text is kept, a word longer than width stands alone.
//   Wrap("раз два три", 7) == "раз два\nтри"
std::string Wrap(const std::string& text, std::size_t width);

#endif

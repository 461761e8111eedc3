#include "helpformatter.h"

#include <algorithm>

namespace {

// Characters of a UTF-8 text: every byte but the continuation bytes.
std::size_t Width(const std::string& text)
{
    return static_cast<std::size_t>(std::ranges::count_if(
        text, [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }));
}

// The name in the left column, the description in the right one (on a line
// of its own when the name fills the column), its later lines indented.
std::string HelpLine(const std::string& name, const std::string& description, std::size_t column)
{
    std::string line = "  " + name;
    const std::size_t width = Width(line);
    const std::string indent(column, ' ');
    if (!description.empty()) {
        line += width >= column ? "\n" + indent : std::string(column - width, ' ');
        for (const char c : description) {
            line += c;
            if (c == '\n')
                line += indent;
        }
    }
    return line + "\n";
}

} // namespace

HelpFormatter::HelpFormatter()
{
    label("Usage", "Запуск");
    label("OPTIONS", "ПАРАМЕТРЫ");
    label("SUBCOMMAND", "КОМАНДА");
    label("SUBCOMMANDS", "КОМАНДЫ");
    label("Positionals", "Аргументы");
    label("REQUIRED", "(обязательно)");
    column_width(32);
}

std::string HelpFormatter::make_option(const CLI::Option* option, bool positional) const
{
    return HelpLine(make_option_name(option, positional) + make_option_opts(option),
                    make_option_desc(option), get_column_width());
}

std::string HelpFormatter::make_subcommand(const CLI::App* command) const
{
    return HelpLine(command->get_display_name(true), command->get_description(), get_column_width());
}

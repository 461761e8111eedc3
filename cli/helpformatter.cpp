#include "cli/helpformatter.h"

#include <algorithm>
#include <sstream>

#include "text/text.h"

namespace {

// Characters of a UTF-8 text: every byte but the continuation bytes.
std::size_t Width(std::string_view text)
{
    return static_cast<std::size_t>(std::ranges::count_if(
        text, [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }));
}

// The name in the left column, the description wrapped in the right one (on
// a line of its own when the name fills the column).
std::string HelpLine(const std::string& name, const std::string& description, std::size_t column)
{
    std::string line = "  " + name;
    const std::size_t width = Width(line);
    const std::string indent(column, ' ');
    if (!description.empty()) {
        line += width >= column ? "\n" + indent : std::string(column - width, ' ');
        for (const char c : Wrap(description, HelpFormatter::kLineWidth - column)) {
            line += c;
            if (c == '\n')
                line += indent;
        }
    }
    return line + "\n";
}

std::string Summary(const std::string& description)
{
    return description.substr(0, description.find("\n\n"));
}

} // namespace

std::string Wrap(const std::string& text, std::size_t width)
{
    std::string result;
    std::istringstream paragraphs(text);
    std::string paragraph;
    bool firstParagraph = true;
    while (std::getline(paragraphs, paragraph)) {
        if (!firstParagraph)
            result += '\n';
        firstParagraph = false;
        std::istringstream words(paragraph);
        std::string word;
        std::size_t used = 0;
        while (words >> word) {
            const std::size_t w = Width(word);
            if (used > 0 && used + 1 + w > width) {
                result += '\n';
                used = 0;
            } else if (used > 0) {
                result += ' ';
                ++used;
            }
            result += word;
            used += w;
        }
    }
    return result;
}

HelpFormatter::HelpFormatter()
{
    label("Usage", Tr("cli", "Запуск"));
    label("OPTIONS", Tr("cli", "ПАРАМЕТРЫ"));
    label("SUBCOMMAND", Tr("cli", "КОМАНДА"));
    label("SUBCOMMANDS", Tr("cli", "КОМАНДЫ"));
    label("REQUIRED", Tr("cli", "(обязательно)"));
    column_width(32);
}

std::string HelpFormatter::make_help(const CLI::App* app, std::string name, CLI::AppFormatMode) const
{
    std::string help = Wrap(app->get_description(), kLineWidth) + "\n\n" + make_usage(app, name);
    const std::vector<const CLI::Option*> positionals =
        app->get_options([](const CLI::Option* option) { return option->get_positional(); });
    if (!positionals.empty()) {
        help += Tr("cli", "\nАргументы:\n");
        for (const CLI::Option* option : positionals)
            help += make_option(option, true);
    }
    for (const std::string& group : app->get_groups()) {
        const std::vector<const CLI::Option*> options =
            app->get_options([&](const CLI::Option* option) {
                return option->get_group() == group && option->nonpositional();
            });
        if (group.empty() || options.empty())
            continue;
        help += "\n" + group + ":\n";
        for (const CLI::Option* option : options)
            help += make_option(option, false);
    }
    const std::vector<const CLI::App*> commands = app->get_subcommands({});
    if (!commands.empty()) {
        help += "\n" + commands.front()->get_group() + ":\n";
        for (const CLI::App* command : commands)
            help += make_subcommand(command);
    }
    if (!app->get_footer().empty())
        help += "\n" + app->get_footer() + "\n";
    return help;
}

std::string HelpFormatter::make_option(const CLI::Option* option, bool positional) const
{
    return HelpLine(make_option_name(option, positional) + make_option_opts(option),
                    make_option_desc(option), get_column_width());
}

std::string HelpFormatter::make_subcommand(const CLI::App* command) const
{
    return HelpLine(command->get_name(), Summary(command->get_description()), get_column_width());
}

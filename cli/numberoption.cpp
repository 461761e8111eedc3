#include "cli/numberoption.h"

#include "formats/scenariovalues.h"
#include "text/text.h"

NumberOption::NumberOption(CLI::App& command, const std::string& names, const std::string& help)
    : option_(command.add_option(names, text_, help)->type_name(Tr("cli", "ЧИСЛО")))
{
}

double NumberOption::value() const
{
    const std::string option = name();
    return ReadValue(text_, Origin{option});
}

std::optional<double> NumberOption::optional() const
{
    return given() ? std::optional(value()) : std::nullopt;
}

NumberListOption::NumberListOption(CLI::App& command, const std::string& names, const std::string& help)
    : option_(command.add_option(names, texts_, help)->type_name(Tr("cli", "ЧИСЛО")))
{
}

std::vector<double> NumberListOption::values() const
{
    const std::string option = option_->get_name();
    std::vector<double> numbers;
    for (const std::string& text : texts_)
        numbers.push_back(ReadValue(text, Origin{option}));
    return numbers;
}

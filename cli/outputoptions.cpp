#include "cli/outputoptions.h"

#include <QFile>

#include "app/assistant.h"
#include "formats/errors.h"
#include "text/text.h"

OutputOptions::OutputOptions(CLI::App& command)
{
    command
        .add_option("--format", format_,
                    Tr("cli", "Вид результатов: table — таблица (по умолчанию), "
                              "csv или json"))
        ->type_name(Tr("cli", "ВИД"))
        ->group(Tr("cli", "Результаты"));
    command
        .add_option("-o,--output", path_,
                    Tr("cli", "Записать результаты в ФАЙЛ вместо стандартного вывода; "
                              "файл пишется целиком или не пишется вовсе"))
        ->type_name(Tr("cli", "ФАЙЛ"))
        ->group(Tr("cli", "Результаты"));
}

OutputStyle OutputOptions::Style() const
{
    const std::optional<OutputFormat> format = OutputFormatNamed(format_);
    if (!format)
        throw InputError("--format: " + Tr("cli", "нужно table, csv или json, а не «%1»").Arg(format_));
    return {*format, LocaleDecimalSeparator()};
}

QString OutputOptions::Path() const
{
    return QFile::decodeName(path_.c_str());
}

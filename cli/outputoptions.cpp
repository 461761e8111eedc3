#include "cli/outputoptions.h"

#include <QFile>

#include "app/assistant.h"
#include "formats/errors.h"

OutputOptions::OutputOptions(CLI::App& command)
{
    command.add_option("--format", format_,
                       "Вид результатов: table — таблица (по умолчанию), "
                       "csv или json")
        ->type_name("ВИД")
        ->group("Результаты");
    command.add_option("-o,--output", path_,
                       "Записать результаты в ФАЙЛ вместо стандартного вывода; "
                       "файл пишется целиком или не пишется вовсе")
        ->type_name("ФАЙЛ")
        ->group("Результаты");
}

OutputStyle OutputOptions::Style() const
{
    const std::optional<OutputFormat> format = OutputFormatNamed(format_);
    if (!format)
        throw InputError("--format: нужно table, csv или json, а не «" + format_ + "»");
    return {*format, LocaleDecimalSeparator()};
}

QString OutputOptions::Path() const
{
    return QFile::decodeName(path_.c_str());
}

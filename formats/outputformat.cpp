#include "formats/outputformat.h"

#include "app/assistant.h"
#include "formats/numbertext.h"

std::optional<OutputFormat> OutputFormatNamed(std::string_view name)
{
    if (name == "table")
        return OutputFormat::Table;
    if (name == "csv")
        return OutputFormat::Csv;
    if (name == "json")
        return OutputFormat::Json;
    return std::nullopt;
}

std::string CsvField(std::string_view text)
{
    if (text.find_first_of(",\"\r\n") == std::string_view::npos)
        return std::string(text);
    std::string quoted = "\"";
    for (const char c : text) {
        if (c == '"')
            quoted += '"';
        quoted += c;
    }
    return quoted + "\"";
}

std::string CsvConcentration(long double concentration)
{
    return ShortestText(static_cast<double>(concentration));
}

QString TableConcentration(long double concentration, QChar separator)
{
    return FormatResult(concentration, separator);
}

#ifndef VELTRANE_FORMATS_OUTPUTFORMAT_H
#define VELTRANE_FORMATS_OUTPUTFORMAT_H

// The three forms of every result: a table for people, CSV and JSON for
// programs. What the writers of every kind of result share.
//
// Concentrations are computed as long doubles; CSV and JSON give them rounded
// to double (the calculator's result, static_cast<double>, exactly), in the
// shortest text that reads back to that double. Tables give them in the
// calculator's result format (FormatResult) with the decimal mark asked for.

#include <QChar>
#include <QString>
#include <optional>
#include <string>
#include <string_view>

#include "text/text.h"

enum class OutputFormat { Table, Csv, Json };

// "table", "csv" or "json", exactly; anything else is none.
std::optional<OutputFormat> OutputFormatNamed(std::string_view name);

struct OutputStyle {
    OutputFormat format = OutputFormat::Table;
    QChar separator = u'.'; // the decimal mark of tables; CSV and JSON always use "."
};

// A CSV field: as it is, or in double quotes (inner quotes doubled) when it
// holds a comma, a quote or a line break.
//   CsvField("D") == "D"   CsvField("a,b") == "\"a,b\""
std::string CsvField(std::string_view text);

// A concentration for CSV: ShortestText(static_cast<double>(c)).
std::string CsvConcentration(long double concentration);

// A concentration for a table: FormatResult(c, separator), "288,7827800".
QString TableConcentration(long double concentration, QChar separator);

// The title of a table's column of concentrations, in the user's language.
inline QString ConcentrationTitle()
{
    return QString::fromStdString(Tr("formats", "Концентрация, мкг/м3"));
}

#endif

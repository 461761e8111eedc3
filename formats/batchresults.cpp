#include "formats/batchresults.h"

#include <nlohmann/json.hpp>

#include "formats/numbertext.h"
#include "text/text.h"

namespace {

std::vector<TableWriter::Column> TableColumns(const std::vector<ScenarioKey>& columns,
                                              bool withMaximum)
{
    std::vector<TableWriter::Column> titles;
    for (const ScenarioKey key : columns) {
        const ScenarioKeyInfo& info = InfoOf(key);
        QString title = QString::fromUtf8(info.name.data(), static_cast<qsizetype>(info.name.size()));
        if (!info.unit.empty())
            title += QStringLiteral(", ") +
                     QString::fromUtf8(info.unit.data(), static_cast<qsizetype>(info.unit.size()));
        titles.push_back({title, !info.text});
    }
    titles.push_back({ConcentrationTitle()});
    titles.push_back({QString::fromStdString(Tr("formats", "Ошибка")), false});
    if (withMaximum) {
        titles.push_back({QString::fromStdString(Tr("formats", "x максимума, м"))});
        titles.push_back({QString::fromStdString(Tr("formats", "Максимум, мкг/м3"))});
    }
    return titles;
}

} // namespace

BatchWriter::BatchWriter(std::ostream& out, const OutputStyle& style,
                         std::vector<ScenarioKey> columns, bool withMaximum)
    : out_(out), style_(style), columns_(std::move(columns)), withMaximum_(withMaximum)
{
    switch (style_.format) {
    case OutputFormat::Csv:
        for (const ScenarioKey key : columns_)
            out_ << InfoOf(key).name << ',';
        out_ << "concentration,error" << (withMaximum_ ? ",max-x,max-concentration" : "") << '\n';
        break;
    case OutputFormat::Json: out_ << '['; break;
    case OutputFormat::Table: table_.emplace(out_, TableColumns(columns_, withMaximum_)); break;
    }
}

void BatchWriter::Row(std::span<const ScenarioValue> cells, const BatchResult& result)
{
    const std::optional<Maximum>& maximum = result.maximum;
    if (style_.format == OutputFormat::Json) {
        nlohmann::ordered_json row;
        for (std::size_t i = 0; i < columns_.size(); ++i) {
            const std::string name(InfoOf(columns_[i]).name);
            std::visit([&](const auto& value) { row[name] = value; }, cells[i]);
        }
        if (result.concentration)
            row["concentration"] = static_cast<double>(*result.concentration);
        if (maximum) {
            row["max-x"] = maximum->x;
            row["max-concentration"] = static_cast<double>(maximum->concentration);
        }
        if (!result.error.empty())
            row["error"] = result.error;
        out_ << (first_ ? "\n  " : ",\n  ") << row.dump();
        first_ = false;
        return;
    }
    if (style_.format == OutputFormat::Csv) {
        for (const ScenarioValue& cell : cells) {
            if (const auto* number = std::get_if<double>(&cell))
                out_ << ShortestText(*number) << ',';
            else
                out_ << CsvField(std::get<std::string>(cell)) << ',';
        }
        if (result.concentration)
            out_ << CsvConcentration(*result.concentration);
        out_ << ',' << CsvField(result.error);
        if (withMaximum_) {
            out_ << ',';
            if (maximum)
                out_ << ShortestText(maximum->x) << ',' << CsvConcentration(maximum->concentration);
            else
                out_ << ',';
        }
        out_ << '\n';
        return;
    }
    const QChar sep = style_.separator;
    std::vector<QString> row;
    for (const ScenarioValue& cell : cells) {
        if (const auto* number = std::get_if<double>(&cell))
            row.push_back(ShortestText(*number, sep));
        else
            row.push_back(QString::fromStdString(std::get<std::string>(cell)));
    }
    row.push_back(result.concentration ? TableConcentration(*result.concentration, sep) : QString());
    row.push_back(QString::fromStdString(result.error));
    if (withMaximum_) {
        row.push_back(maximum ? ShortestText(maximum->x, sep) : QString());
        row.push_back(maximum ? TableConcentration(maximum->concentration, sep) : QString());
    }
    table_->Row(std::move(row));
}

void BatchWriter::Finish()
{
    if (style_.format == OutputFormat::Json)
        out_ << (first_ ? "]\n" : "\n]\n");
    else if (table_)
        table_->Finish();
}

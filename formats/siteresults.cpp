#include "formats/siteresults.h"

#include <cstdint>
#include <nlohmann/json.hpp>

#include "formats/numbertext.h"
#include "formats/tablewriter.h"
#include "formats/weatherlisting.h"
#include "text/text.h"

namespace {

// Keys in the order written, so that a reader sees "x" before "concentration".
using Json = nlohmann::ordered_json;

QString ReceptorTitle()
{
    return QString::fromStdString(Tr("formats", "Приёмник"));
}

QString XTitle()
{
    return QString::fromStdString(Tr("formats", "x, м"));
}

QString YTitle()
{
    return QString::fromStdString(Tr("formats", "y, м"));
}

bool IsCount(const Statistic& statistic)
{
    return statistic.kind == Statistic::Kind::Exceedances;
}

// The block that ends a rank's value; none for the other statistics and for a
// rank without a block.
std::optional<BlockEnd> EndOf(const ReceptorStatistics& receptor, const Statistic& statistic)
{
    if (statistic.kind != Statistic::Kind::Rank)
        return std::nullopt;
    const std::optional<RankedValue>& ranked = receptor.periods[statistic.period].ranks[statistic.index];
    if (!ranked)
        return std::nullopt;
    return ranked->end;
}

Json ValueJson(const Statistic& statistic, double value)
{
    if (IsCount(statistic))
        return static_cast<std::uint64_t>(value);
    return value;
}

std::string HourText(const std::optional<WeatherHour>& hour)
{
    return hour ? BlockEndText({hour->date, hour->hour}) : std::string();
}

Json HourJson(const std::optional<WeatherHour>& hour)
{
    return hour ? Json(HourText(hour)) : Json();
}

void WriteCsv(std::ostream& out, const SiteRunOptions& options, const SiteResults& results)
{
    const std::vector<Statistic> statistics = SiteStatistics(options);
    out << "receptor,x,y";
    for (const Statistic& statistic : statistics) {
        out << ',' << statistic.name;
        if (statistic.kind == Statistic::Kind::Rank)
            out << ',' << statistic.name << "-end";
    }
    out << ",faults\n";
    for (std::size_t i = 0; i < results.receptors.size(); ++i) {
        const SiteReceptor& receptor = results.receptors[i];
        const ReceptorStatistics& values = results.statistics[i];
        out << CsvField(receptor.name) << ',' << ShortestText(receptor.x) << ','
            << ShortestText(receptor.y);
        for (const Statistic& statistic : statistics) {
            const std::optional<double> value = StatisticValue(values, statistic);
            out << ',' << (value ? ShortestText(*value) : std::string());
            if (statistic.kind == Statistic::Kind::Rank) {
                const std::optional<BlockEnd> end = EndOf(values, statistic);
                out << ',' << (end ? BlockEndText(*end) : std::string());
            }
        }
        out << ',' << values.faults << '\n';
    }
}

Json ReceptorJson(const SiteReceptor& receptor)
{
    return {{"receptor", receptor.name}, {"x", receptor.x}, {"y", receptor.y}};
}

Json ReceptorObject(const SiteResults& results, std::size_t i,
                    const std::vector<Statistic>& statistics)
{
    const ReceptorStatistics& values = results.statistics[i];
    Json object = ReceptorJson(results.receptors[i]);
    for (const Statistic& statistic : statistics) {
        const std::optional<double> value = StatisticValue(values, statistic);
        object[statistic.name] = value ? ValueJson(statistic, *value) : Json();
        if (statistic.kind == Statistic::Kind::Rank) {
            const std::optional<BlockEnd> end = EndOf(values, statistic);
            object[statistic.name + "-end"] = end ? Json(BlockEndText(*end)) : Json();
        }
    }
    object["faults"] = values.faults;
    return object;
}

// JSON text nested depth spaces deep: each of its lines after the first
// indented by them.
std::string Indented(const std::string& text, std::size_t depth)
{
    std::string result;
    for (const char c : text) {
        result += c;
        if (c == '\n')
            result.append(depth, ' ');
    }
    return result;
}

void WriteJson(std::ostream& out, const Site& site, const SiteRunOptions& options,
               const SiteResults& results)
{
    const std::vector<Statistic> statistics = SiteStatistics(options);
    const WeatherSummary& w = results.weather;
    Json json;
    json["weather"] = {{"hours", w.hours},
                       {"calm", w.calm},
                       {"missing", w.missing},
                       {"first", HourJson(w.first)},
                       {"last", HourJson(w.last)}};

    Json maxima = Json::object();
    for (const Statistic& statistic : statistics) {
        const std::optional<std::size_t> best = GreatestReceptor(results, statistic);
        if (!best) {
            maxima[statistic.name] = nullptr;
            continue;
        }
        const SiteReceptor& receptor = results.receptors[*best];
        Json object = ReceptorJson(receptor);
        object[IsCount(statistic) ? "exceedances" : "concentration"] =
            ValueJson(statistic, *StatisticValue(results.statistics[*best], statistic));
        maxima[statistic.name] = std::move(object);
    }
    json["maxima"] = std::move(maxima);

    Json top = Json::object();
    Json contributions = Json::object();
    for (std::size_t p = 0; p < options.periods.size(); ++p) {
        const std::string period = PeriodName(options.periods[p]);
        const bool whole = options.periods[p] == kWholePeriod;
        Json list = Json::array();
        for (const TopValue& value : results.top[p]) {
            const SiteReceptor& receptor = results.receptors[value.receptor];
            Json object = ReceptorJson(receptor);
            object["end"] = whole ? Json() : Json(BlockEndText(value.end));
            object["concentration"] = value.concentration;
            list.push_back(std::move(object));
        }
        top[period] = std::move(list);
        const std::vector<double>& shares = results.contributions[p];
        if (shares.empty()) {
            contributions[period] = nullptr;
            continue;
        }
        Json object = Json::object();
        for (std::size_t s = 0; s < site.sources.size() && s < shares.size(); ++s)
            object[site.sources[s].name] = shares[s];
        contributions[period] = std::move(object);
    }
    json["top"] = std::move(top);
    json["contributions"] = std::move(contributions);

    // The text of json.dump(2) with "receptors" after "weather", written
    // receptor by receptor: a million receptors as one JSON value would take
    // gigabytes.
    out << "{\n  \"weather\": " << Indented(json["weather"].dump(2), 2) << ",\n  \"receptors\": [";
    for (std::size_t i = 0; i < results.receptors.size(); ++i)
        out << (i == 0 ? "\n    " : ",\n    ")
            << Indented(ReceptorObject(results, i, statistics).dump(2), 4);
    out << (results.receptors.empty() ? "]" : "\n  ]");
    for (const char* key : {"maxima", "top", "contributions"})
        out << ",\n  \"" << key << "\": " << Indented(json[key].dump(2), 2);
    out << "\n}\n";
}

QString Text(const std::string& text)
{
    return QString::fromStdString(text);
}

QString Number(double value, QChar separator)
{
    return ShortestText(value, separator);
}

QString ValueText(const Statistic& statistic, double value, QChar separator)
{
    if (IsCount(statistic))
        return QString::number(static_cast<qulonglong>(value));
    return TableConcentration(value, separator);
}

// The weather's hours, its calms and missing hours, and its first and last.
void WriteWeatherLine(std::ostream& out, const WeatherSummary& w)
{
    QString weather =
        QString::fromStdString(Tr("formats", "Погода: %1 ч, из них штиль %2 ч, без данных %3 ч"))
            .arg(w.hours)
            .arg(w.calm)
            .arg(w.missing);
    if (w.first && w.last)
        weather += QString::fromStdString(Tr("formats", ", с %1 по %2"))
                       .arg(Text(HourText(w.first)), Text(HourText(w.last)));
    out << weather.toStdString() << "\n\n";
}

// Each statistic's greatest value with its receptor.
void WriteMaximaTable(std::ostream& out, QChar sep, const std::vector<Statistic>& statistics,
                      const SiteResults& results)
{
    out << QString::fromStdString(Tr("formats", "Наибольшие значения (концентрации в мкг/м3)")).toStdString()
        << '\n';
    TableWriter maxima(out, {{QString::fromStdString(Tr("formats", "Показатель")), false},
                             {ReceptorTitle(), false},
                             {XTitle()},
                             {YTitle()},
                             {QString::fromStdString(Tr("formats", "Значение"))}});
    for (const Statistic& statistic : statistics) {
        const std::optional<std::size_t> best = GreatestReceptor(results, statistic);
        if (!best) {
            maxima.Row({Text(statistic.name), {}, {}, {}, {}});
            continue;
        }
        const SiteReceptor& r = results.receptors[*best];
        maxima.Row({Text(statistic.name), Text(r.name), Number(r.x, sep), Number(r.y, sep),
                    ValueText(statistic, *StatisticValue(results.statistics[*best], statistic), sep)});
    }
    maxima.Finish();
}

// The site's greatest values of period p, each with its receptor and the end
// of its block.
void WriteTopTable(std::ostream& out, QChar sep, const SiteRunOptions& options, const SiteResults& results,
                   std::size_t p)
{
    const bool whole = options.periods[p] == kWholePeriod;
    out << '\n'
        << QString::fromStdString(Tr("formats", "Наибольшие значения, %1"))
               .arg(Text(PeriodName(options.periods[p])))
               .toStdString()
        << '\n';
    std::vector<TableWriter::Column> columns = {
        {QString::fromStdString(Tr("formats", "№"))}, {ReceptorTitle(), false}, {XTitle()}, {YTitle()}};
    if (!whole)
        columns.push_back({QString::fromStdString(Tr("formats", "Конец")), false});
    columns.push_back({ConcentrationTitle()});
    TableWriter top(out, std::move(columns));
    for (std::size_t i = 0; i < results.top[p].size(); ++i) {
        const TopValue& value = results.top[p][i];
        const SiteReceptor& r = results.receptors[value.receptor];
        std::vector<QString> cells = {QString::number(i + 1), Text(r.name), Number(r.x, sep),
                                      Number(r.y, sep)};
        if (!whole)
            cells.push_back(Text(BlockEndText(value.end)));
        cells.push_back(TableConcentration(value.concentration, sep));
        top.Row(std::move(cells));
    }
    top.Finish();
}

// Each source's share of each period's greatest value.
void WriteSharesTable(std::ostream& out, QChar sep, const Site& site, const SiteRunOptions& options,
                      const SiteResults& results)
{
    out << '\n'
        << QString::fromStdString(Tr("formats", "Вклады источников в наибольшие значения, мкг/м3"))
               .toStdString()
        << '\n';
    std::vector<TableWriter::Column> columns = {{QString::fromStdString(Tr("formats", "Источник")), false}};
    for (const int period : options.periods)
        columns.push_back({Text(PeriodName(period))});
    TableWriter shares(out, std::move(columns));
    for (std::size_t s = 0; s < site.sources.size(); ++s) {
        std::vector<QString> cells = {Text(site.sources[s].name)};
        for (const std::vector<double>& period : results.contributions)
            cells.push_back(s < period.size() ? TableConcentration(period[s], sep) : QString());
        shares.Row(std::move(cells));
    }
    shares.Finish();
}

// Every statistic of every receptor, as the CSV has them.
void WriteReceptorTable(std::ostream& out, QChar sep, const std::vector<Statistic>& statistics,
                        const SiteResults& results)
{
    out << '\n'
        << QString::fromStdString(Tr("formats", "Приёмники (концентрации в мкг/м3)")).toStdString() << '\n';
    std::vector<TableWriter::Column> columns = {{ReceptorTitle(), false}, {XTitle()}, {YTitle()}};
    for (const Statistic& statistic : statistics) {
        columns.push_back({Text(statistic.name)});
        if (statistic.kind == Statistic::Kind::Rank)
            columns.push_back({Text(statistic.name + "-end"), false});
    }
    columns.push_back({QString::fromStdString(Tr("formats", "Ошибок"))});
    TableWriter receptors(out, std::move(columns));
    for (std::size_t i = 0; i < results.receptors.size(); ++i) {
        const SiteReceptor& r = results.receptors[i];
        const ReceptorStatistics& values = results.statistics[i];
        std::vector<QString> cells = {Text(r.name), Number(r.x, sep), Number(r.y, sep)};
        for (const Statistic& statistic : statistics) {
            const std::optional<double> value = StatisticValue(values, statistic);
            cells.push_back(value ? ValueText(statistic, *value, sep) : QString());
            if (statistic.kind == Statistic::Kind::Rank) {
                const std::optional<BlockEnd> end = EndOf(values, statistic);
                cells.push_back(end ? Text(BlockEndText(*end)) : QString());
            }
        }
        cells.push_back(QString::number(values.faults));
        receptors.Row(std::move(cells));
    }
    receptors.Finish();
}

void WriteTable(std::ostream& out, QChar sep, const Site& site, const SiteRunOptions& options,
                const SiteResults& results)
{
    const std::vector<Statistic> statistics = SiteStatistics(options);
    WriteWeatherLine(out, results.weather);
    WriteMaximaTable(out, sep, statistics, results);
    for (std::size_t p = 0; p < options.periods.size(); ++p)
        WriteTopTable(out, sep, options, results, p);
    WriteSharesTable(out, sep, site, options, results);
    WriteReceptorTable(out, sep, statistics, results);
}

} // namespace

std::string BlockEndText(const BlockEnd& end)
{
    return DateHourText(end.date, end.hour);
}

void WriteSiteResults(std::ostream& out, const OutputStyle& style, const Site& site,
                      const SiteRunOptions& options, const SiteResults& results)
{
    switch (style.format) {
    case OutputFormat::Csv:
        WriteCsv(out, options, results);
        break;
    case OutputFormat::Json:
        WriteJson(out, site, options, results);
        break;
    case OutputFormat::Table:
        WriteTable(out, style.separator, site, options, results);
        break;
    }
}

std::optional<Grid> StatisticGrid(const Site& site, const SiteResults& results,
                                  const Statistic& statistic)
{
    if (!site.grid)
        return std::nullopt;
    const GridLayout& layout = *site.grid;
    Grid grid;
    grid.x = GridAxis(layout.xFrom, layout.xTo, layout.xStep, "x");
    grid.y = GridAxis(layout.yFrom, layout.yTo, layout.yStep, "y");
    const std::size_t cells = grid.x.size() * grid.y.size();
    if (results.slice.begin != 0 || results.receptors.size() < cells)
        return std::nullopt;
    if (!StatisticValue(results.statistics[0], statistic))
        return std::nullopt;
    // The run's order is the grid's: row by row from the lowest y, x fastest.
    grid.concentration.resize(cells);
    grid.fault.assign(cells, 0);
    for (std::size_t i = 0; i < cells; ++i)
        grid.concentration[i] = StatisticValue(results.statistics[i], statistic).value_or(0);
    return grid;
}

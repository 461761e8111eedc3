#include "formats/weatherlisting.h"

#include <algorithm>
#include <cstdio>
#include <nlohmann/json.hpp>

#include "formats/numbertext.h"
#include "formats/tablewriter.h"
#include "text/text.h"

namespace {

using Json = nlohmann::ordered_json;

constexpr const char* kClasses[] = {"A", "B", "C", "D", "E", "F"};

const char* StatusName(HourStatus status)
{
    switch (status) {
    case HourStatus::Ok:
        return "ok";
    case HourStatus::Calm:
        return "calm";
    case HourStatus::Missing:
        break;
    }
    return "missing";
}

// The cells of an hour after its date and hour, none where the hour has no
// value: a missing hour has none of its weather.
struct HourCells {
    std::optional<double> direction, speed, temperature;
    std::optional<std::string> cls;
    std::optional<double> mixingHeight, sunElevation;
};

HourCells CellsOf(const WeatherHour& hour)
{
    if (hour.status == HourStatus::Missing)
        return {};
    HourCells cells{hour.windDirection, hour.windSpeed, hour.airTemperature, std::nullopt,
                    hour.mixingHeight, hour.sunElevation};
    if (!hour.cls.empty())
        cells.cls = hour.cls;
    return cells;
}

std::string CsvNumber(const std::optional<double>& value)
{
    return value ? ShortestText(*value) : std::string();
}

Json JsonNumber(const std::optional<double>& value)
{
    return value ? Json(*value) : Json();
}

QString TableNumber(const std::optional<double>& value, QChar separator)
{
    return value ? ShortestText(*value, separator) : QString();
}

void WriteCsv(std::ostream& out, const std::vector<WeatherHour>& hours, bool sun,
              const WeatherSummary& summary)
{
    out << "date,hour,wind-direction,wind-speed,air-temperature,class,mixing-height,"
        << (sun ? "sun-elevation," : "") << "status\n";
    for (const WeatherHour& hour : hours) {
        const HourCells c = CellsOf(hour);
        out << DateText(hour.date) << ',' << hour.hour << ',' << CsvNumber(c.direction) << ','
            << CsvNumber(c.speed) << ',' << CsvNumber(c.temperature) << ','
            << CsvField(c.cls.value_or("")) << ',' << CsvNumber(c.mixingHeight) << ',';
        if (sun)
            out << CsvNumber(c.sunElevation) << ',';
        out << StatusName(hour.status) << '\n';
    }
    out << "\nhours,calm,missing,A,B,C,D,E,F\n" << summary.hours << ',' << summary.calm << ','
        << summary.missing;
    for (const std::size_t count : summary.classHours)
        out << ',' << count;
    out << '\n';
}

void WriteJson(std::ostream& out, const std::vector<WeatherHour>& hours, bool sun,
               const WeatherSummary& summary)
{
    Json list = Json::array();
    for (const WeatherHour& hour : hours) {
        const HourCells c = CellsOf(hour);
        Json object = {{"date", DateText(hour.date)},
                       {"hour", hour.hour},
                       {"wind-direction", JsonNumber(c.direction)},
                       {"wind-speed", JsonNumber(c.speed)},
                       {"air-temperature", JsonNumber(c.temperature)},
                       {"class", c.cls ? Json(*c.cls) : Json()},
                       {"mixing-height", JsonNumber(c.mixingHeight)}};
        if (sun)
            object["sun-elevation"] = JsonNumber(c.sunElevation);
        object["status"] = StatusName(hour.status);
        list.push_back(std::move(object));
    }
    Json classes = Json::object();
    for (std::size_t i = 0; i < summary.classHours.size(); ++i)
        classes[kClasses[i]] = summary.classHours[i];
    const auto when = [](const std::optional<WeatherHour>& hour) {
        return hour ? Json(DateHourText(hour->date, hour->hour)) : Json();
    };
    const Json json = {{"hours", std::move(list)},
                       {"summary",
                        {{"hours", summary.hours},
                         {"calm", summary.calm},
                         {"missing", summary.missing},
                         {"first", when(summary.first)},
                         {"last", when(summary.last)},
                         {"classes", std::move(classes)}}}};
    out << json.dump(2) << '\n';
}

void WriteTable(std::ostream& out, QChar sep, const std::vector<WeatherHour>& hours, bool sun,
                const WeatherSummary& summary)
{
    std::vector<TableWriter::Column> columns = {
        {QString::fromStdString(Tr("formats", "Дата")), false},
        {QString::fromStdString(Tr("formats", "Час"))},
        {QString::fromStdString(Tr("formats", "Направление ветра, °"))},
        {QString::fromStdString(Tr("formats", "Скорость ветра, м/с"))},
        {QString::fromStdString(Tr("formats", "Температура воздуха, °С"))},
        {QString::fromStdString(Tr("formats", "Класс")), false},
        {QString::fromStdString(Tr("formats", "Слой перемешивания, м"))}};
    if (sun)
        columns.push_back({QString::fromStdString(Tr("formats", "Высота солнца, °"))});
    columns.push_back({QString::fromStdString(Tr("formats", "Состояние")), false});
    TableWriter table(out, std::move(columns));
    for (const WeatherHour& hour : hours) {
        const HourCells c = CellsOf(hour);
        std::vector<QString> cells = {QString::fromStdString(DateText(hour.date)),
                                      QString::number(hour.hour),
                                      TableNumber(c.direction, sep),
                                      TableNumber(c.speed, sep),
                                      TableNumber(c.temperature, sep),
                                      QString::fromStdString(c.cls.value_or("")),
                                      TableNumber(c.mixingHeight, sep)};
        if (sun)
            cells.push_back(TableNumber(c.sunElevation, sep));
        // Ok hours need no word: the exceptions stand out.
        cells.push_back(hour.status == HourStatus::Calm ? QString::fromStdString(Tr("formats", "штиль"))
                        : hour.status == HourStatus::Missing
                            ? QString::fromStdString(Tr("formats", "нет данных"))
                            : QString());
        table.Row(std::move(cells));
    }
    table.Finish();

    out << '\n' << WeatherSummaryText(summary).toStdString() << '\n';
}

} // namespace

std::string DateText(const CivilDate& date)
{
    char text[32];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d", date.year, date.month, date.day);
    return text;
}

std::string DateHourText(const CivilDate& date, int hour)
{
    char text[8];
    std::snprintf(text, sizeof text, " %02d", hour);
    return DateText(date) + text;
}

void WriteWeatherListing(std::ostream& out, const OutputStyle& style,
                         const std::vector<WeatherHour>& hours)
{
    const WeatherSummary summary = Summarize(hours);
    const bool sun = std::ranges::any_of(hours, [](const WeatherHour& h) {
        return h.sunElevation.has_value();
    });
    switch (style.format) {
    case OutputFormat::Csv:
        WriteCsv(out, hours, sun, summary);
        break;
    case OutputFormat::Json:
        WriteJson(out, hours, sun, summary);
        break;
    case OutputFormat::Table:
        WriteTable(out, style.separator, hours, sun, summary);
        break;
    }
}

QString WeatherSummaryText(const WeatherSummary& summary)
{
    QString text = QString::fromStdString(Tr("formats", "Часов: %1, из них штиль %2, без данных %3"))
                       .arg(summary.hours)
                       .arg(summary.calm)
                       .arg(summary.missing);
    if (summary.first && summary.last)
        text += QString::fromStdString(Tr("formats", ", с %1 по %2"))
                    .arg(QString::fromStdString(DateHourText(summary.first->date, summary.first->hour)),
                         QString::fromStdString(DateHourText(summary.last->date, summary.last->hour)));
    text += QString::fromStdString(Tr("formats", "\nЧасов по классам:"));
    for (std::size_t i = 0; i < summary.classHours.size(); ++i)
        text += QStringLiteral(" %1 %2%3")
                    .arg(QLatin1String(kClasses[i]))
                    .arg(summary.classHours[i])
                    .arg(i + 1 < summary.classHours.size() ? QStringLiteral(",") : QString());
    return text;
}

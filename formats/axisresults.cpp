#include "formats/axisresults.h"

#include <QtGlobal>
#include <nlohmann/json.hpp>

#include "formats/numbertext.h"
#include "formats/tablewriter.h"
#include "text/text.h"

namespace {

// Keys in the order written, so that a reader sees "x" before "concentration".
using Json = nlohmann::ordered_json;

void WriteJson(std::ostream& out, const Json& json)
{
    out << json.dump(2) << '\n';
}

Json StretchesJson(const std::vector<Stretch>& stretches)
{
    Json list = Json::array();
    for (const Stretch& s : stretches)
        list.push_back({{"from", s.from}, {"to", s.to}});
    return list;
}

// After the main rows: an empty line, then the stretches.
void WriteStretches(std::ostream& out, const OutputStyle& style, const AxisExceedance& exceeded)
{
    out << '\n';
    if (style.format == OutputFormat::Csv) {
        out << "from,to\n";
        for (const Stretch& s : exceeded.stretches)
            out << ShortestText(s.from) << ',' << ShortestText(s.to) << '\n';
        return;
    }
    const QString limit = ShortestText(exceeded.limit, style.separator);
    if (exceeded.stretches.empty()) {
        out << QString::fromStdString(Tr("formats", "Концентрация нигде не достигает %1 мкг/м3"))
                   .arg(limit)
                   .toStdString()
            << '\n';
        return;
    }
    out << QString::fromStdString(Tr("formats", "Концентрация не ниже %1 мкг/м3:")).arg(limit).toStdString()
        << '\n';
    TableWriter table(out, {{QString::fromStdString(Tr("formats", "От x, м"))},
                            {QString::fromStdString(Tr("formats", "До x, м"))}});
    for (const Stretch& s : exceeded.stretches)
        table.Row({ShortestText(s.from, style.separator), ShortestText(s.to, style.separator)});
    table.Finish();
}

// The greatest concentration of the points, the first of equals.
const ProfilePoint* Highest(std::span<const ProfilePoint> points)
{
    const ProfilePoint* best = nullptr;
    for (const ProfilePoint& p : points) {
        if (p.outcome.ok() && (!best || p.outcome.concentration > best->outcome.concentration))
            best = &p;
    }
    return best;
}

Json PointJson(double x, long double concentration)
{
    return {{"x", x}, {"concentration", static_cast<double>(concentration)}};
}

QString ClassText(const StabilityClass& cls)
{
    return QString::fromStdString(cls);
}

// The table's lines after the cases: the worst of them and its averages.
void WriteWorstCase(std::ostream& out, const WeatherCase& worst, const Averages& averages, QChar sep)
{
    out << '\n'
        << QString::fromStdString(Tr("formats",
                                     "Наихудшие условия: класс %1, скорость ветра %2 м/с, %3 мкг/м3 на "
                                     "расстоянии %4 м"))
               .arg(ClassText(worst.cls), ShortestText(worst.windSpeed, sep),
                    TableConcentration(worst.maximum->concentration, sep),
                    ShortestText(worst.maximum->x, sep))
               .toStdString()
        << "\n\n";
    TableWriter scaled(out, {{QString::fromStdString(Tr("formats", "Осреднение")), false},
                             {QString::fromStdString(Tr("formats", "Множитель"))},
                             {ConcentrationTitle()}});
    const std::pair<const char*, long double> rows[] = {
        {QT_TRANSLATE_NOOP("formats", "1 час"), averages.oneHour},
        {QT_TRANSLATE_NOOP("formats", "3 часа"), averages.threeHour},
        {QT_TRANSLATE_NOOP("formats", "8 часов"), averages.eightHour},
        {QT_TRANSLATE_NOOP("formats", "24 часа"), averages.day},
        {QT_TRANSLATE_NOOP("formats", "год"), averages.annual}};
    const char* factors[] = {"1", "0.9", "0.7", "0.4", "0.08"};
    for (std::size_t i = 0; i < std::size(rows); ++i)
        scaled.Row({QString::fromStdString(Tr("formats", rows[i].first)),
                    QString::fromLatin1(factors[i]).replace(u'.', sep),
                    TableConcentration(rows[i].second, sep)});
    scaled.Finish();
}

} // namespace

void WritePoint(std::ostream& out, const OutputStyle& style, long double concentration)
{
    switch (style.format) {
    case OutputFormat::Csv:
        out << "concentration\n" << CsvConcentration(concentration) << '\n';
        break;
    case OutputFormat::Json:
        WriteJson(out, {{"concentration", static_cast<double>(concentration)}});
        break;
    case OutputFormat::Table: {
        TableWriter table(out, {{ConcentrationTitle()}});
        table.Row({TableConcentration(concentration, style.separator)});
        table.Finish();
        break;
    }
    }
}

void WriteProfile(std::ostream& out, const OutputStyle& style, std::span<const ProfilePoint> points,
                  const std::optional<AxisExceedance>& exceeded)
{
    if (style.format == OutputFormat::Json) {
        Json profile = Json::array();
        for (const ProfilePoint& p : points) {
            if (p.outcome.ok())
                profile.push_back(PointJson(p.x, p.outcome.concentration));
            else
                profile.push_back({{"x", p.x}, {"error", FaultMessage(*p.outcome.fault)}});
        }
        const ProfilePoint* best = Highest(points);
        Json json = {{"profile", std::move(profile)},
                     {"max", best ? PointJson(best->x, best->outcome.concentration) : Json()}};
        if (exceeded)
            json["exceeded"] = StretchesJson(exceeded->stretches);
        WriteJson(out, json);
        return;
    }
    if (style.format == OutputFormat::Csv) {
        out << "x,concentration,error\n";
        for (const ProfilePoint& p : points) {
            out << ShortestText(p.x) << ',';
            if (p.outcome.ok())
                out << CsvConcentration(p.outcome.concentration) << ",\n";
            else
                out << ',' << CsvField(FaultMessage(*p.outcome.fault)) << '\n';
        }
    } else {
        TableWriter table(out, {{QString::fromStdString(Tr("formats", "x, м"))},
                                {ConcentrationTitle()},
                                {QString::fromStdString(Tr("formats", "Ошибка")), false}});
        for (const ProfilePoint& p : points) {
            const QString x = ShortestText(p.x, style.separator);
            if (p.outcome.ok())
                table.Row({x, TableConcentration(p.outcome.concentration, style.separator), {}});
            else
                table.Row({x, {}, QString::fromStdString(FaultMessage(*p.outcome.fault))});
        }
        table.Finish();
        if (const ProfilePoint* best = Highest(points)) {
            out << '\n'
                << QString::fromStdString(
                       Tr("formats", "Наибольшая концентрация %1 мкг/м3 на расстоянии %2 м"))
                       .arg(TableConcentration(best->outcome.concentration, style.separator),
                            ShortestText(best->x, style.separator))
                       .toStdString()
                << '\n';
        }
    }
    if (exceeded)
        WriteStretches(out, style, *exceeded);
}

void WriteMaximum(std::ostream& out, const OutputStyle& style, const Maximum& maximum,
                  const std::optional<AxisExceedance>& exceeded)
{
    switch (style.format) {
    case OutputFormat::Json: {
        Json json = PointJson(maximum.x, maximum.concentration);
        if (exceeded)
            json["exceeded"] = StretchesJson(exceeded->stretches);
        WriteJson(out, json);
        return;
    }
    case OutputFormat::Csv:
        out << "x,concentration\n"
            << ShortestText(maximum.x) << ',' << CsvConcentration(maximum.concentration) << '\n';
        break;
    case OutputFormat::Table: {
        TableWriter table(out, {{QString::fromStdString(Tr("formats", "x, м"))}, {ConcentrationTitle()}});
        table.Row({ShortestText(maximum.x, style.separator),
                   TableConcentration(maximum.concentration, style.separator)});
        table.Finish();
        break;
    }
    }
    if (exceeded)
        WriteStretches(out, style, *exceeded);
}

void WriteWorstWeather(std::ostream& out, const OutputStyle& style, const WorstWeather& weather,
                       const std::optional<AxisExceedance>& exceeded)
{
    const WeatherCase* worst = weather.worst ? &weather.cases[*weather.worst] : nullptr;
    const Averages averages = ScaledAverages(worst ? worst->maximum->concentration : 0);
    if (style.format == OutputFormat::Json) {
        auto caseJson = [](const WeatherCase& c) {
            Json json = {{"class", c.cls}, {"wind-speed", c.windSpeed}};
            if (c.maximum) {
                json["x"] = c.maximum->x;
                json["concentration"] = static_cast<double>(c.maximum->concentration);
            } else {
                json["error"] = c.error;
            }
            return json;
        };
        Json cases = Json::array();
        for (const WeatherCase& c : weather.cases)
            cases.push_back(caseJson(c));
        Json json = {{"cases", std::move(cases)}, {"worst", nullptr}, {"averages", nullptr}};
        if (worst) {
            json["worst"] = caseJson(*worst);
            json["averages"] = {{"1-hour", static_cast<double>(averages.oneHour)},
                                {"3-hour", static_cast<double>(averages.threeHour)},
                                {"8-hour", static_cast<double>(averages.eightHour)},
                                {"24-hour", static_cast<double>(averages.day)},
                                {"annual", static_cast<double>(averages.annual)}};
        }
        if (exceeded)
            json["exceeded"] = StretchesJson(exceeded->stretches);
        WriteJson(out, json);
        return;
    }
    if (style.format == OutputFormat::Csv) {
        out << "class,wind-speed,x,concentration,error\n";
        for (const WeatherCase& c : weather.cases) {
            out << CsvField(c.cls) << ',' << ShortestText(c.windSpeed) << ',';
            if (c.maximum)
                out << ShortestText(c.maximum->x) << ','
                    << CsvConcentration(c.maximum->concentration) << ",\n";
            else
                out << ",," << CsvField(c.error) << '\n';
        }
        if (exceeded)
            WriteStretches(out, style, *exceeded);
        return;
    }
    const QChar sep = style.separator;
    TableWriter table(out, {{QString::fromStdString(Tr("formats", "Класс")), false},
                            {QString::fromStdString(Tr("formats", "Скорость ветра, м/с"))},
                            {QString::fromStdString(Tr("formats", "x, м"))},
                            {ConcentrationTitle()},
                            {QString::fromStdString(Tr("formats", "Ошибка")), false}});
    for (const WeatherCase& c : weather.cases) {
        if (c.maximum)
            table.Row({ClassText(c.cls), ShortestText(c.windSpeed, sep),
                       ShortestText(c.maximum->x, sep),
                       TableConcentration(c.maximum->concentration, sep), {}});
        else
            table.Row({ClassText(c.cls), ShortestText(c.windSpeed, sep), {}, {},
                       QString::fromStdString(c.error)});
    }
    table.Finish();
    if (worst)
        WriteWorstCase(out, *worst, averages, sep);
    if (exceeded)
        WriteStretches(out, style, *exceeded);
}

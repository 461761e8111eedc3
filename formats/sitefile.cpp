#include "formats/sitefile.h"

#include <QtGlobal>
#include <algorithm>
#include <initializer_list>
#include <map>

#include "formats/errors.h"
#include "formats/sitechecks.h"
#include "formats/tomlvalue.h"
#include "text/messages.h"
#include "text/text.h"

namespace {

// Reads one table of the file: its keys checked against the ones it may
// hold, each value at its place.
class TableReader {
public:
    TableReader(const toml::table& table, std::string_view file,
                std::initializer_list<std::string_view> keys)
        : table_(table), file_(file)
    {
        for (auto&& [key, node] : table) {
            if (std::ranges::find(keys, key.str()) != keys.end())
                continue;
            std::string list;
            for (const std::string_view k : keys)
                list += (list.empty() ? "" : ", ") + std::string(k);
            Refuse(TomlOrigin(file_, key.source().begin),
                   Tr("formats", "неизвестный ключ %1; ключи: %2").Arg(Quoted(key.str())).Arg(list));
        }
    }

    // The table's own place; the file's start for the file's own keys,
    // which toml++ gives no place.
    Origin Place() const
    {
        const toml::source_position begin = table_.source().begin;
        return begin.line == 0 ? Origin{file_, 1, 1} : TomlOrigin(file_, begin);
    }

    Origin At(const toml::node& node) const { return TomlOrigin(file_, node.source().begin); }

    const toml::node* Find(std::string_view key) const { return table_.get(key); }

    // The node of a key that must be given; what names it in the message.
    const toml::node& Required(std::string_view key, std::string_view what) const
    {
        if (const toml::node* node = Find(key))
            return *node;
        Refuse(Place(), Tr("formats", "нет ключа %1 (%2)").Arg(Quoted(key)).Arg(Tr("formats", what.data())));
    }

    double Number(std::string_view key, std::string_view what) const
    {
        const toml::node& node = Required(key, what);
        return TomlNumber(node, key, At(node));
    }

    std::optional<double> OptionalNumber(std::string_view key) const
    {
        const toml::node* node = Find(key);
        if (!node)
            return std::nullopt;
        return TomlNumber(*node, key, At(*node));
    }

    std::string Text(const toml::node& node, std::string_view key) const
    {
        if (const auto* text = node.as_string())
            return text->get();
        Refuse(At(node), std::string(key) + ": " + Tr("formats", "нужна строка").str());
    }

    // Refuses the key's value, which must be given, for its fault if any.
    void Check(std::string_view key, const std::string& fault) const
    {
        if (!fault.empty())
            Refuse(At(*Find(key)), std::string(key) + ": " + fault);
    }

    // A number that must be given, checked.
    double Checked(std::string_view key, std::string_view what) const
    {
        const double value = Number(key, what);
        Check(key, SiteValueFault(key, value));
        return value;
    }

    // A number that may be given, checked when it is.
    std::optional<double> OptionalChecked(std::string_view key) const
    {
        const std::optional<double> value = OptionalNumber(key);
        if (value)
            Check(key, SiteValueFault(key, *value));
        return value;
    }

private:
    const toml::table& table_;
    std::string_view file_;
};

// The tables of an array of tables such as [[source]].
std::vector<const toml::table*> TablesOf(const TableReader& root, std::string_view key)
{
    std::vector<const toml::table*> tables;
    const toml::node* node = root.Find(key);
    if (!node)
        return tables;
    const std::string message = Tr("formats", "%1: нужен массив таблиц [[%1]]").Arg(key);
    const toml::array* array = node->as_array();
    if (!array)
        Refuse(root.At(*node), message);
    for (const toml::node& element : *array) {
        const toml::table* table = element.as_table();
        if (!table)
            Refuse(root.At(element), message);
        tables.push_back(table);
    }
    return tables;
}

const toml::table* TableOf(const TableReader& root, std::string_view key)
{
    const toml::node* node = root.Find(key);
    if (!node)
        return nullptr;
    const toml::table* table = node->as_table();
    if (!table)
        Refuse(root.At(*node), Tr("formats", "%1: нужна таблица [%1]").Arg(key));
    return table;
}

Source ReadSource(const toml::table& table, std::string_view file)
{
    const TableReader r(table, file,
                        {"name", "x", "y", "emission", "stack-height", "stack-diameter",
                         "exit-velocity", "gas-temperature"});
    Source s;
    s.name = r.Text(r.Required("name", QT_TRANSLATE_NOOP("formats", "имя источника")), "name");
    r.Check("name", s.name.empty() ? EmptyNameFault("source") : "");
    // Every number read before any is checked, so that a missing key is
    // told before another key's range.
    s.x = r.Number("x", QT_TRANSLATE_NOOP("formats", "координата x источника, м"));
    s.y = r.Number("y", QT_TRANSLATE_NOOP("formats", "координата y источника, м"));
    s.emission = r.Number("emission", QT_TRANSLATE_NOOP("formats", "мощность выброса, г/с"));
    s.stackHeight = r.Number("stack-height", QT_TRANSLATE_NOOP("formats", "высота источника выброса, м"));
    s.stackDiameter =
        r.Number("stack-diameter", QT_TRANSLATE_NOOP("formats", "диаметр источника выброса, м"));
    s.exitVelocity =
        r.Number("exit-velocity", QT_TRANSLATE_NOOP("formats", "скорость газа в устье источника, м/с"));
    s.gasTemperature = r.Number("gas-temperature", QT_TRANSLATE_NOOP("formats", "температура газов, °С"));
    for (const auto& [key, value] : {std::pair<std::string_view, double>{"emission", s.emission},
                                     {"stack-height", s.stackHeight},
                                     {"stack-diameter", s.stackDiameter},
                                     {"exit-velocity", s.exitVelocity},
                                     {"gas-temperature", s.gasTemperature}})
        r.Check(key, SiteValueFault(key, value));
    return s;
}

// As veltrane-cli grid checks a grid: GridAxis's refusal, at the step when
// the step is at fault, else at the axis's end.
GridLayout ReadGrid(const toml::table& table, std::string_view file, double z)
{
    const TableReader r(table, file, {"x-from", "x-to", "x-step", "y-from", "y-to", "y-step"});
    GridLayout g{r.Number("x-from", QT_TRANSLATE_NOOP("formats", "начало сетки по x, м")),
                 r.Number("x-to", QT_TRANSLATE_NOOP("formats", "конец сетки по x, м")),
                 r.Number("x-step", QT_TRANSLATE_NOOP("formats", "шаг сетки по x, м")),
                 r.Number("y-from", QT_TRANSLATE_NOOP("formats", "начало сетки по y, м")),
                 r.Number("y-to", QT_TRANSLATE_NOOP("formats", "конец сетки по y, м")),
                 r.Number("y-step", QT_TRANSLATE_NOOP("formats", "шаг сетки по y, м")),
                 z};
    if (const std::optional<SiteFault> fault = GridFault(g))
        Refuse(fault->key.empty() ? r.Place() : r.At(*r.Find(fault->key)), fault->message);
    return g;
}

PolarNetwork ReadPolar(const toml::table& table, std::string_view file)
{
    const TableReader r(table, file, {"x", "y", "directions", "distances"});
    PolarNetwork p;
    p.x = r.Number("x", QT_TRANSLATE_NOOP("formats", "координата x центра, м"));
    p.y = r.Number("y", QT_TRANSLATE_NOOP("formats", "координата y центра, м"));
    const double directions = r.Checked("directions", QT_TRANSLATE_NOOP("formats", "число направлений"));
    p.directions = static_cast<int>(directions);
    const toml::node& list = r.Required("distances", QT_TRANSLATE_NOOP("formats", "расстояния от центра, м"));
    const toml::array* array = list.as_array();
    if (!array || array->empty())
        Refuse(r.At(list), "distances: " + Tr("formats", "нужен непустой список чисел").str());
    for (const toml::node& element : *array) {
        const double distance = TomlNumber(element, "distances", r.At(element));
        if (const std::string fault = SiteValueFault("distances", distance); !fault.empty())
            Refuse(r.At(element), "distances: " + fault);
        p.distances.push_back(distance);
    }
    if (const std::string fault = PolarCountFault(p.directions, p.distances.size()); !fault.empty())
        Refuse(r.Place(), fault);
    return p;
}

NamedReceptor ReadReceptor(const toml::table& table, std::string_view file)
{
    const TableReader r(table, file, {"name", "x", "y"});
    NamedReceptor p;
    p.name = r.Text(r.Required("name", QT_TRANSLATE_NOOP("formats", "имя приёмника")), "name");
    r.Check("name", p.name.empty() ? EmptyNameFault("receptor") : "");
    p.x = r.Number("x", QT_TRANSLATE_NOOP("formats", "координата x приёмника, м"));
    p.y = r.Number("y", QT_TRANSLATE_NOOP("formats", "координата y приёмника, м"));
    return p;
}

} // namespace

Site ParseSiteFile(std::string_view text, std::string_view name)
{
    toml::table table;
    try {
        table = toml::parse(text, name);
    } catch (const toml::parse_error& error) {
        Refuse(TomlOrigin(name, error.source().begin), std::string(error.description()));
    }
    const TableReader r(table, name,
                        {"terrain", "wind-height", "receptor-height", "latitude", "longitude",
                         "time-zone", "source", "grid", "polar", "receptor"});
    Site site;
    if (const toml::node* terrain = r.Find("terrain")) {
        const std::string word = r.Text(*terrain, "terrain");
        r.Check("terrain", word == "urban" || word == "rural"
                               ? ""
                               : Tr("formats", "тип местности должен быть urban (городской) или rural "
                                               "(сельский), а не %1")
                                     .Arg(Quoted(word))
                                     .str());
        site.urban = word == "urban" ? 1 : 0;
    }
    // Each optional number checked only when given: the defaults hold.
    site.windHeight = r.OptionalChecked("wind-height").value_or(10);
    site.receptorHeight = r.OptionalChecked("receptor-height").value_or(0);
    site.weather.urban = site.urban == 1;
    site.weather.latitude = r.OptionalChecked("latitude");
    site.weather.longitude = r.OptionalChecked("longitude");
    site.weather.timeZone = r.OptionalChecked("time-zone").value_or(0);

    std::map<std::string, std::size_t> lines; // source name -> its line
    for (const toml::table* source : TablesOf(r, "source")) {
        site.sources.push_back(ReadSource(*source, name));
        const toml::node& nameNode = *source->get("name");
        const auto [at, added] = lines.emplace(site.sources.back().name, nameNode.source().begin.line);
        if (!added)
            Refuse(r.At(nameNode),
                   DuplicateSourceFault(at->first, Tr("formats", "строка %1").Arg(at->second).str()));
    }
    if (site.sources.empty())
        Refuse(r.Place(), Tr("formats", "нет ни одного источника: нужна таблица [[source]]"));

    if (const toml::table* grid = TableOf(r, "grid"))
        site.grid = ReadGrid(*grid, name, site.receptorHeight);
    if (const toml::table* polar = TableOf(r, "polar"))
        site.polar = ReadPolar(*polar, name);
    for (const toml::table* point : TablesOf(r, "receptor"))
        site.points.push_back(ReadReceptor(*point, name));
    if (!site.grid && !site.polar && site.points.empty())
        Refuse(r.Place(),
               Tr("formats", "нет ни одного приёмника: нужна таблица [grid], [polar] или [[receptor]]"));
    return site;
}

Site ReadSiteFile(const std::string& path)
{
    return ParseSiteFile(TomlFileText(path), path);
}

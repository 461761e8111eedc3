// Site files and the results of site runs: every key of a site file and
// every fault at its place; the results' CSV and JSON read back with real
// readers (libcsv, nlohmann) against hand-made results; the parts' CSV rows
// under one header are the whole run's CSV; ESRI grids of a statistic run
// from north to south; the hourly CSV and the weather listing.

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <nlohmann/json.hpp>
#include <sstream>

#include "formats/errors.h"
#include "tests/formats_csvrows.h"
#include "formats/gridresults.h"
#include "formats/hourlyresults.h"
#include "formats/numbertext.h"
#include "formats/sitefile.h"
#include "formats/sitememory.h"
#include "formats/siteresults.h"
#include "formats/weatherlisting.h"

namespace {

// Keys in the order read: the writers' order is part of what scripts see.
using Json = nlohmann::ordered_json;
using Rows = std::vector<std::vector<std::string>>;

std::string InputMessage(const std::function<void()>& action)
{
    try {
        action();
    } catch (const InputError& error) {
        return error.what();
    }
    return "(no error)";
}

template <typename Write>
std::string Written(Write write)
{
    std::ostringstream out;
    write(out);
    return out.str();
}

std::vector<std::string> Keys(const Json& object)
{
    std::vector<std::string> keys;
    for (const auto& [key, value] : object.items())
        keys.push_back(key);
    return keys;
}

const std::string kSource = "[[source]]\nname = \"boiler\"\nx = 0\ny = 0\nemission = 100\n"
                            "stack-height = 50\nstack-diameter = 1\nexit-velocity = 10\n"
                            "gas-temperature = 150\n";
const std::string kPoint = "[[receptor]]\nname = \"school\"\nx = 350\ny = -120\n";

TEST(SiteFile, DefaultsHoldWhereTheFileIsSilent)
{
    const Site site = ParseSiteFile(kSource + kPoint, "plant.toml");
    EXPECT_EQ(site.urban, 1);
    EXPECT_TRUE(site.weather.urban);
    EXPECT_EQ(site.windHeight, 10);
    EXPECT_EQ(site.receptorHeight, 0);
    EXPECT_FALSE(site.weather.latitude);
    EXPECT_FALSE(site.weather.longitude);
    EXPECT_EQ(site.weather.timeZone, 0);
    EXPECT_FALSE(site.grid);
    EXPECT_FALSE(site.polar);
    ASSERT_EQ(site.sources.size(), 1u);
    ASSERT_EQ(site.points.size(), 1u);
    EXPECT_EQ(site.points[0].name, "school");
    EXPECT_EQ(site.points[0].x, 350);
    EXPECT_EQ(site.points[0].y, -120);
}

TEST(SiteFile, ReadsEveryKeyInEitherDecimalMark)
{
    const std::string text = "terrain = \"rural\"\nwind-height = \"7,5\"\nreceptor-height = 1.5\n"
                             "latitude = 40.5\nlongitude = \"-80,25\"\ntime-zone = -5\n" +
                             kSource +
                             "[[source]]\nname = \"dryer\"\nx = -120.5\ny = 40\nemission = "
                             "\"2,5\"\nstack-height = 0\nstack-diameter = 0\nexit-velocity = 0\n"
                             "gas-temperature = -272\n"
                             "[grid]\nx-from = -100\nx-to = 100\nx-step = 50\n"
                             "y-from = 0\ny-to = 20\ny-step = 10\n"
                             "[polar]\nx = 5\ny = -5\ndirections = 8\ndistances = [100, \"250,5\"]\n" +
                             kPoint + "[[receptor]]\nname = \"farm\"\nx = 1\ny = 2\n";
    const Site site = ParseSiteFile(text, "plant.toml");
    EXPECT_EQ(site.urban, 0);
    EXPECT_FALSE(site.weather.urban);
    EXPECT_EQ(site.windHeight, 7.5);
    EXPECT_EQ(site.receptorHeight, 1.5);
    EXPECT_EQ(site.weather.latitude, 40.5);
    EXPECT_EQ(site.weather.longitude, -80.25);
    EXPECT_EQ(site.weather.timeZone, -5);
    ASSERT_EQ(site.sources.size(), 2u);
    const Source& boiler = site.sources[0];
    EXPECT_EQ(boiler.name, "boiler");
    EXPECT_EQ(boiler.emission, 100);
    EXPECT_EQ(boiler.stackHeight, 50);
    EXPECT_EQ(boiler.stackDiameter, 1);
    EXPECT_EQ(boiler.exitVelocity, 10);
    EXPECT_EQ(boiler.gasTemperature, 150);
    const Source& dryer = site.sources[1];
    EXPECT_EQ(dryer.name, "dryer");
    EXPECT_EQ(dryer.x, -120.5);
    EXPECT_EQ(dryer.y, 40);
    EXPECT_EQ(dryer.emission, 2.5);
    EXPECT_EQ(dryer.gasTemperature, -272);
    ASSERT_TRUE(site.grid);
    EXPECT_EQ(site.grid->xFrom, -100);
    EXPECT_EQ(site.grid->xTo, 100);
    EXPECT_EQ(site.grid->xStep, 50);
    EXPECT_EQ(site.grid->yFrom, 0);
    EXPECT_EQ(site.grid->yTo, 20);
    EXPECT_EQ(site.grid->yStep, 10);
    EXPECT_EQ(site.grid->z, 1.5);
    ASSERT_TRUE(site.polar);
    EXPECT_EQ(site.polar->x, 5);
    EXPECT_EQ(site.polar->y, -5);
    EXPECT_EQ(site.polar->directions, 8);
    EXPECT_EQ(site.polar->distances, (std::vector<double>{100, 250.5}));
    ASSERT_EQ(site.points.size(), 2u);
    EXPECT_EQ(site.points[1].name, "farm");
    EXPECT_EQ(SiteReceptors(site).size(), 5u * 3 + 8 * 2 + 2);
}

// Source fields replaced one at a time: "KEY = VALUE" in place of the key's
// line of kSource.
std::string SourceWith(const std::string& key, const std::string& line)
{
    std::string text = kSource;
    const std::size_t at = text.find("\n" + key + " = ") + 1;
    text.replace(at, text.find('\n', at) - at, line);
    return text;
}

TEST(SiteFile, NamesEveryFaultAtItsPlace)
{
    const std::string sourceKeys =
        "name, x, y, emission, stack-height, stack-diameter, exit-velocity, gas-temperature";
    const std::string siteKeys = "terrain, wind-height, receptor-height, latitude, longitude, "
                                 "time-zone, source, grid, polar, receptor";
    const std::string grid = "[grid]\nx-from = 0\nx-to = 100\nx-step = 10\n"
                             "y-from = 0\ny-to = 100\ny-step = 10\n";
    auto gridWith = [&](const std::string& key, const std::string& line) {
        std::string text = grid;
        const std::size_t at = text.find("\n" + key + " = ") + 1;
        text.replace(at, text.find('\n', at) - at, line);
        return kSource + text;
    };
    const struct {
        std::string text;
        std::string message;
    } cases[] = {
        {"terrain = ", "s.toml:1:11: Error while parsing key-value pair: encountered end-of-file"},
        {"stack_height = 50\n" + kSource + kPoint,
         "s.toml:1:1: неизвестный ключ «stack_height»; ключи: " + siteKeys},
        {SourceWith("emission", "emision = 100") + kPoint,
         "s.toml:5:1: неизвестный ключ «emision»; ключи: " + sourceKeys},
        {"terrain = 1\n" + kSource + kPoint, "s.toml:1:11: terrain: нужна строка"},
        {"terrain = \"Urban\"\n" + kSource + kPoint,
         "s.toml:1:11: terrain: тип местности должен быть urban (городской) или rural "
         "(сельский), а не «Urban»"},
        {"wind-height = 0\n" + kSource + kPoint,
         "s.toml:1:15: wind-height: высота измерения скорости ветра должна быть больше 0, а не 0"},
        {"receptor-height = -1\n" + kSource + kPoint,
         "s.toml:1:19: receptor-height: высота приёмников не может быть меньше 0, а не -1"},
        {"latitude = 90.5\n" + kSource + kPoint,
         "s.toml:1:12: latitude: широта должна быть от -90 до 90, а не 90.5"},
        {"longitude = \"-180,5\"\n" + kSource + kPoint,
         "s.toml:1:13: longitude: долгота должна быть от -180 до 180, а не -180.5"},
        {"time-zone = 15\n" + kSource + kPoint,
         "s.toml:1:13: time-zone: часовой пояс должен быть от -12 до 14 ч, а не 15"},
        {"time-zone = true\n" + kSource + kPoint,
         "s.toml:1:13: time-zone: нужно число или строка с числом"},
        {SourceWith("x", "x = nan") + kPoint, "s.toml:3:5: x: нужно конечное число"},
        {SourceWith("y", "y = \"1x\"") + kPoint,
         "s.toml:4:5: '1x' is not a valid floating point value"},
        {SourceWith("emission", "emission = 0") + kPoint,
         "s.toml:5:12: emission: мощность выброса должна быть больше 0, а не 0"},
        {SourceWith("stack-height", "stack-height = -1") + kPoint,
         "s.toml:6:16: stack-height: высота источника не может быть меньше 0, а не -1"},
        {SourceWith("stack-diameter", "stack-diameter = -0.5") + kPoint,
         "s.toml:7:18: stack-diameter: диаметр источника не может быть меньше 0, а не -0.5"},
        {SourceWith("exit-velocity", "exit-velocity = -2") + kPoint,
         "s.toml:8:17: exit-velocity: скорость газа в устье не может быть меньше 0, а не -2"},
        {SourceWith("gas-temperature", "gas-temperature = -273") + kPoint,
         "s.toml:9:19: gas-temperature: температура газов должна быть выше -273 °С, а не -273"},
        // A missing key is named at its table.
        {SourceWith("emission", "") + kPoint,
         "s.toml:1:1: нет ключа «emission» (мощность выброса, г/с)"},
        {"terrain = \"urban\"\n" + SourceWith("name", "") + kPoint,
         "s.toml:2:1: нет ключа «name» (имя источника)"},
        {SourceWith("name", "name = \"\"") + kPoint,
         "s.toml:2:8: name: имя источника не может быть пустым"},
        {kSource + kSource + kPoint, "s.toml:11:8: источник «boiler» уже есть (строка 2)"},
        {"[source]\nname = \"boiler\"\n" + kPoint,
         "s.toml:1:1: source: нужен массив таблиц [[source]]"},
        {"source = [1]\n" + kPoint, "s.toml:1:11: source: нужен массив таблиц [[source]]"},
        {kPoint, "s.toml:1:1: нет ни одного источника: нужна таблица [[source]]"},
        {kSource, "s.toml:1:1: нет ни одного приёмника: нужна таблица [grid], [polar] или "
                  "[[receptor]]"},
        {"grid = 5\n" + kSource, "s.toml:1:8: grid: нужна таблица [grid]"},
        {gridWith("x-step", "x-step = 0"), "s.toml:13:10: x-step: шаг по x должен быть больше 0"},
        {gridWith("y-to", "y-to = -1"), "s.toml:15:8: y-to: начало по y больше конца"},
        {gridWith("y-step", "y-step = 1e-6"), "s.toml:15:8: y-to: по y больше 100000000 узлов"},
        {kSource + "[grid]\nx-from = 0\nx-to = 100\nx-step = 0.01\ny-from = 0\ny-to = 100\n"
                   "y-step = 0.01\n",
         "s.toml:10:1: сетка: в сетке больше 100000000 узлов"},
        {gridWith("y-to", ""), "s.toml:10:1: нет ключа «y-to» (конец сетки по y, м)"},
        {kSource + "[grid]\nx-from = 0\nz = 1\n",
         "s.toml:12:1: неизвестный ключ «z»; ключи: x-from, x-to, x-step, y-from, y-to, y-step"},
        {kSource + "[polar]\nx = 0\ny = 0\ndirections = 2.5\ndistances = [100]\n",
         "s.toml:13:14: directions: число направлений должно быть целым, от 1 до 100000000, "
         "а не 2.5"},
        {kSource + "[polar]\nx = 0\ny = 0\ndirections = 0\ndistances = [100]\n",
         "s.toml:13:14: directions: число направлений должно быть целым, от 1 до 100000000, "
         "а не 0"},
        {kSource + "[polar]\nx = 0\ny = 0\ndirections = 8\ndistances = []\n",
         "s.toml:14:13: distances: нужен непустой список чисел"},
        {kSource + "[polar]\nx = 0\ny = 0\ndirections = 8\ndistances = 100\n",
         "s.toml:14:13: distances: нужен непустой список чисел"},
        {kSource + "[polar]\nx = 0\ny = 0\ndirections = 8\ndistances = [100, -5]\n",
         "s.toml:14:19: distances: расстояние должно быть больше 0, а не -5"},
        {kSource + "[polar]\nx = 0\ny = 0\ndirections = 8\ndistances = [100, true]\n",
         "s.toml:14:19: distances: нужно число или строка с числом"},
        {kSource + "[polar]\nx = 0\ny = 0\ndirections = 100000000\ndistances = [100, 200]\n",
         "s.toml:10:1: polar: больше 100000000 приёмников"},
        {kSource + "[polar]\nx = 0\ndirections = 8\ndistances = [100]\n",
         "s.toml:10:1: нет ключа «y» (координата y центра, м)"},
        {kSource + "[[receptor]]\nname = \"\"\nx = 1\ny = 2\n",
         "s.toml:11:8: name: имя приёмника не может быть пустым"},
        {kSource + "[[receptor]]\nx = 1\ny = 2\n",
         "s.toml:10:1: нет ключа «name» (имя приёмника)"},
        {kSource + "[[receptor]]\nname = 5\nx = 1\ny = 2\n", "s.toml:11:8: name: нужна строка"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(InputMessage([&] { ParseSiteFile(c.text, "s.toml"); }), c.message) << c.text;
}

TEST(SiteFile, NamesAFileThatCannotBeRead)
{
    const std::string path =
        (std::filesystem::temp_directory_path() / "veltrane-no-such-site.toml").string();
    EXPECT_EQ(InputMessage([&] { ReadSiteFile(path); }),
              path + ": не удалось прочитать файл: нет такого файла или папки");
}

// Results made by hand: three receptors, periods 1-hour, 24-hour and the
// whole period, ranks 1 and 2, the 99.8th percentile, limits for the hour
// and the whole period. The weather has a single day: no second 24-hour
// block.
struct HandResults {
    Site site;
    SiteRunOptions options;
    SiteResults results;

    HandResults()
    {
        site.sources = {{.name = "boiler"}, {.name = "dryer"}};
        options.periods = {1, 24, kWholePeriod};
        options.ranks = {1, 2};
        options.percentiles = {{99.8, "99.8"}};
        options.limits = {{1, 350}, {kWholePeriod, 40}};
        results.weather.hours = 24;
        results.weather.calm = 2;
        results.weather.missing = 1;
        WeatherHour first;
        first.date = {1964, 1, 1};
        first.hour = 1;
        WeatherHour last = first;
        last.hour = 24;
        results.weather.first = first;
        results.weather.last = last;
        results.receptors = {{"", -100, 0.1}, {"школа, корпус 2", 350, -120}, {"farm", 0, 5e-324}};
        for (std::size_t i = 0; i < results.receptors.size(); ++i) {
            const double k = static_cast<double>(i + 1);
            ReceptorStatistics s;
            PeriodStatistics hour;
            hour.ranks = {RankedValue{100 * k + 0.1, {{1964, 1, 1}, 13}},
                          RankedValue{90 * k, {{1964, 1, 1}, 24}}};
            hour.percentiles = {80 * k};
            hour.exceedances = i;
            PeriodStatistics day;
            day.ranks = {RankedValue{10 * k / 3, {{1964, 1, 1}, 24}}, std::nullopt};
            day.percentiles = {10 * k / 3};
            PeriodStatistics whole;
            whole.mean = 5 * k;
            whole.exceedances = 0;
            s.periods = {hour, day, whole};
            s.faults = i == 1 ? 3 : 0;
            results.statistics.push_back(s);
        }
        results.slice = {0, results.receptors.size()};
        results.top = {{{2, {{1964, 1, 1}, 13}, 300.1}, {1, {{1964, 1, 1}, 13}, 200.1}},
                       {{2, {{1964, 1, 1}, 24}, 10}},
                       {{2, {}, 15}}};
        results.contributions = {{250, 50.1}, {9, 1}, {}};
    }
};

const std::vector<std::string> kHeader = {
    "receptor", "x", "y", "1-hour-rank1", "1-hour-rank1-end", "1-hour-rank2",
    "1-hour-rank2-end", "1-hour-p99.8", "1-hour-exceedances", "24-hour-rank1",
    "24-hour-rank1-end", "24-hour-rank2", "24-hour-rank2-end", "24-hour-p99.8", "period-mean",
    "period-exceedances", "faults"};

TEST(SiteResults, CsvNamesEveryStatisticAndGivesEachReceptorsValues)
{
    const HandResults h;
    const std::string text = Written([&](std::ostream& out) {
        WriteSiteResults(out, {OutputFormat::Csv}, h.site, h.options, h.results);
    });
    const Rows rows = CsvRows(text);
    ASSERT_EQ(rows.size(), 4u);
    EXPECT_EQ(rows[0], kHeader);
    EXPECT_EQ(rows[1], (std::vector<std::string>{"", "-100", "0.1", "100.1", "1964-01-01 13", "90",
                                                 "1964-01-01 24", "80", "0", ShortestText(10.0 / 3),
                                                 "1964-01-01 24", "", "", ShortestText(10.0 / 3),
                                                 "5", "0", "0"}));
    EXPECT_EQ(rows[2][0], "школа, корпус 2");
    EXPECT_EQ(rows[2][3], "200.1");
    EXPECT_EQ(rows[2][8], "1");
    EXPECT_EQ(rows[2][16], "3");
    EXPECT_EQ(rows[3][2], "5e-324");
    EXPECT_EQ(rows[3][9], ShortestText(30.0 / 3));
}

TEST(SiteResults, JsonHoldsTheWeatherReceptorsMaximaTopValuesAndContributions)
{
    HandResults h;
    const auto write = [&] {
        return Written([&](std::ostream& out) {
            WriteSiteResults(out, {OutputFormat::Json}, h.site, h.options, h.results);
        });
    };
    const std::string text = write();
    const Json json = Json::parse(text);
    // Written receptor by receptor, laid out as the other commands' JSON.
    EXPECT_EQ(json.dump(2) + "\n", text);
    EXPECT_EQ(Keys(json), (std::vector<std::string>{"weather", "receptors", "maxima", "top",
                                                    "contributions"}));
    EXPECT_EQ(json["weather"], Json::parse(R"({"hours": 24, "calm": 2, "missing": 1,
        "first": "1964-01-01 01", "last": "1964-01-01 24"})"));

    const Json& receptors = json["receptors"];
    ASSERT_EQ(receptors.size(), 3u);
    EXPECT_EQ(Keys(receptors[0]), kHeader);
    EXPECT_EQ(receptors[0]["receptor"], "");
    EXPECT_EQ(receptors[0]["y"].get<double>(), 0.1);
    EXPECT_EQ(receptors[0]["24-hour-rank1"].get<double>(), 10.0 / 3);
    EXPECT_EQ(receptors[0]["24-hour-rank1-end"], "1964-01-01 24");
    EXPECT_TRUE(receptors[0]["24-hour-rank2"].is_null());
    EXPECT_TRUE(receptors[0]["24-hour-rank2-end"].is_null());
    EXPECT_TRUE(receptors[1]["1-hour-exceedances"].is_number_integer());
    EXPECT_EQ(receptors[1]["1-hour-exceedances"], 1);
    EXPECT_EQ(receptors[1]["faults"], 3);
    EXPECT_EQ(receptors[2]["y"].get<double>(), 5e-324);

    const Json& maxima = json["maxima"];
    EXPECT_EQ(Keys(maxima), (std::vector<std::string>{
                                "1-hour-rank1", "1-hour-rank2", "1-hour-p99.8",
                                "1-hour-exceedances", "24-hour-rank1", "24-hour-rank2",
                                "24-hour-p99.8", "period-mean", "period-exceedances"}));
    EXPECT_EQ(maxima["1-hour-rank1"], Json::parse(R"({"receptor": "farm", "x": 0, "y": 5e-324,
        "concentration": 300.1})"));
    EXPECT_EQ(maxima["1-hour-exceedances"]["exceedances"], 2);
    EXPECT_TRUE(maxima["24-hour-rank2"].is_null());
    // Equal values: the first receptor.
    EXPECT_EQ(maxima["period-exceedances"]["receptor"], "");

    EXPECT_EQ(Keys(json["top"]), (std::vector<std::string>{"1-hour", "24-hour", "period"}));
    EXPECT_EQ(json["top"]["1-hour"][1], Json::parse(R"({"receptor": "школа, корпус 2",
        "x": 350, "y": -120, "end": "1964-01-01 13", "concentration": 200.1})"));
    EXPECT_TRUE(json["top"]["period"][0]["end"].is_null());
    EXPECT_EQ(json["contributions"]["1-hour"], Json::parse(R"({"boiler": 250, "dryer": 50.1})"));
    EXPECT_TRUE(json["contributions"]["period"].is_null());

    h.results.receptors.clear();
    h.results.statistics.clear();
    h.results.top = {{}, {}, {}};
    const std::string empty = write();
    EXPECT_EQ(Json::parse(empty).dump(2) + "\n", empty);
    EXPECT_TRUE(Json::parse(empty)["receptors"].empty());
}

TEST(SiteResults, TableGivesTheSummaryThenTheReceptorsInTheCalculatorsFormat)
{
    const HandResults h;
    const std::string text = Written([&](std::ostream& out) {
        WriteSiteResults(out, {OutputFormat::Table, u','}, h.site, h.options, h.results);
    });
    const std::string concentration = TableConcentration(300.1, u',').toStdString();
    EXPECT_NE(text.find("Погода: 24 ч, из них штиль 2 ч, без данных 1 ч, с 1964-01-01 01 по "
                        "1964-01-01 24\n"),
              std::string::npos);
    // The maximum, the first of the top values and the farm's own row.
    std::size_t count = 0;
    for (std::size_t at = text.find(concentration); at != std::string::npos;
         at = text.find(concentration, at + 1))
        ++count;
    EXPECT_EQ(count, 3u) << text;
    EXPECT_NE(text.find("школа, корпус 2"), std::string::npos);
    EXPECT_EQ(text.find("300.1"), std::string::npos) << "the decimal mark asked for";
}

// The receptors' slices as the parts of a run would give them: each part's
// summary (top values and contributions) is its own, unlike the whole's.
SiteResults PartOfResults(const SiteResults& whole, ReceptorSlice slice)
{
    SiteResults part = whole;
    part.slice = slice;
    part.receptors.assign(whole.receptors.begin() + static_cast<std::ptrdiff_t>(slice.begin),
                          whole.receptors.begin() + static_cast<std::ptrdiff_t>(slice.end));
    part.statistics.assign(whole.statistics.begin() + static_cast<std::ptrdiff_t>(slice.begin),
                           whole.statistics.begin() + static_cast<std::ptrdiff_t>(slice.end));
    part.top = {{}, {}, {}};
    part.contributions = {{1, 2}, {}, {}};
    return part;
}

TEST(SiteResults, PartsRowsUnderOneHeaderAreTheWholeRunsCsv)
{
    HandResults h;
    const std::string whole = Written([&](std::ostream& out) {
        WriteSiteResults(out, {OutputFormat::Csv}, h.site, h.options, h.results);
    });
    for (const std::size_t n : {1u, 2u, 3u}) {
        std::string joined;
        for (std::size_t k = 1; k <= n; ++k) {
            const SiteResults part = PartOfResults(h.results, PartOf(h.results.receptors.size(), k, n));
            const std::string text = Written([&](std::ostream& out) {
                WriteSiteResults(out, {OutputFormat::Csv}, h.site, h.options, part);
            });
            const std::size_t header = text.find('\n') + 1;
            if (k == 1)
                joined = text.substr(0, header);
            EXPECT_EQ(text.substr(0, header), joined.substr(0, header));
            joined += text.substr(header);
        }
        EXPECT_EQ(joined, whole) << n << " parts";
    }
}

TEST(SiteResults, StatisticGridRunsFromNorthToSouthInTheEsriFile)
{
    Site site;
    site.grid = GridLayout{0, 200, 100, 0, 50, 50};
    SiteRunOptions options;
    options.periods = {1};
    options.ranks = {1, 2};
    SiteResults results;
    results.receptors = SiteReceptors(site);
    ASSERT_EQ(results.receptors.size(), 6u);
    for (std::size_t i = 0; i < results.receptors.size(); ++i) {
        ReceptorStatistics s;
        PeriodStatistics hour;
        // Receptor i's value is its x plus a thousandth of its y: where a
        // value lands shows which receptor it came from.
        hour.ranks = {RankedValue{results.receptors[i].x + results.receptors[i].y / 1000, {}},
                      std::nullopt};
        s.periods = {hour};
        results.statistics.push_back(s);
    }
    results.slice = {0, 6};
    const std::vector<Statistic> statistics = SiteStatistics(options);
    const std::optional<Grid> grid = StatisticGrid(site, results, statistics[0]);
    ASSERT_TRUE(grid);
    const std::string text = Written([&](std::ostream& out) { WriteEsriGrid(out, *grid, 100, 50); });
    EXPECT_EQ(text, "ncols 3\nnrows 2\nxllcenter 0\nyllcenter 0\ndx 100\ndy 50\n"
                    "NODATA_value -9999\n0.05 100.05 200.05\n0 100 200\n");

    // No map: a rank beyond the weather's blocks, a part without the whole
    // grid, a site without a grid.
    EXPECT_FALSE(StatisticGrid(site, results, statistics[1]));
    SiteResults part = results;
    part.slice = {1, 6};
    part.receptors.erase(part.receptors.begin());
    part.statistics.erase(part.statistics.begin());
    EXPECT_FALSE(StatisticGrid(site, part, statistics[0]));
    part = results;
    part.slice = {0, 5};
    part.receptors.pop_back();
    part.statistics.pop_back();
    EXPECT_FALSE(StatisticGrid(site, part, statistics[0]));
    EXPECT_FALSE(StatisticGrid(Site{}, results, statistics[0]));
}

WeatherHour Hour(CivilDate date, int hour, HourStatus status)
{
    WeatherHour h;
    h.date = date;
    h.hour = hour;
    h.status = status;
    h.windDirection = 270;
    h.windSpeed = status == HourStatus::Calm ? 0 : 3.5;
    h.airTemperature = -1.25;
    h.cls = "D";
    return h;
}

TEST(HourlyResults, GiveEveryReceptorsValueEveryHour)
{
    const std::vector<SiteReceptor> receptors = {{"", 0, 100}, {"a,b", -5.5, 0}};
    const std::string text = Written([&](std::ostream& out) {
        HourlyResults hourly(out, receptors);
        hourly.Hour(Hour({1964, 1, 1}, 1, HourStatus::Ok), std::vector<double>{0.1, 12});
        hourly.Hour(Hour({1964, 1, 1}, 24, HourStatus::Calm), std::vector<double>{0, 0});
    });
    EXPECT_EQ(CsvRows(text), (Rows{{"date", "hour", "receptor", "x", "y", "concentration"},
                                   {"1964-01-01", "1", "", "0", "100", "0.1"},
                                   {"1964-01-01", "1", "a,b", "-5.5", "0", "12"},
                                   {"1964-01-01", "24", "", "0", "100", "0"},
                                   {"1964-01-01", "24", "a,b", "-5.5", "0", "0"}}));
}

TEST(WeatherListing, ListsTheHoursAsTheRunUsesThemAndTheirSummary)
{
    std::vector<WeatherHour> hours = {Hour({2019, 12, 31}, 23, HourStatus::Ok),
                                      Hour({2019, 12, 31}, 24, HourStatus::Calm),
                                      Hour({2020, 1, 1}, 1, HourStatus::Missing)};
    hours[0].mixingHeight = 850.5;
    const std::string csv = Written([&](std::ostream& out) {
        WriteWeatherListing(out, {OutputFormat::Csv}, hours);
    });
    const std::vector<std::string> header = {"date", "hour", "wind-direction", "wind-speed",
                                             "air-temperature", "class", "mixing-height", "status"};
    EXPECT_EQ(CsvRows(csv), (Rows{header,
                                  {"2019-12-31", "23", "270", "3.5", "-1.25", "D", "850.5", "ok"},
                                  {"2019-12-31", "24", "270", "0", "-1.25", "D", "", "calm"},
                                  {"2020-01-01", "1", "", "", "", "", "", "missing"},
                                  {"hours", "calm", "missing", "A", "B", "C", "D", "E", "F"},
                                  {"3", "1", "1", "0", "0", "0", "1", "0", "0"}}));

    // Estimated classes bring their sun's elevation.
    hours[1].sunElevation = -12.5;
    const Json json = Json::parse(Written([&](std::ostream& out) {
        WriteWeatherListing(out, {OutputFormat::Json}, hours);
    }));
    ASSERT_EQ(json["hours"].size(), 3u);
    EXPECT_EQ(Keys(json["hours"][0]),
              (std::vector<std::string>{"date", "hour", "wind-direction", "wind-speed",
                                        "air-temperature", "class", "mixing-height",
                                        "sun-elevation", "status"}));
    EXPECT_TRUE(json["hours"][0]["sun-elevation"].is_null());
    EXPECT_EQ(json["hours"][1]["sun-elevation"], -12.5);
    EXPECT_TRUE(json["hours"][2]["wind-speed"].is_null());
    EXPECT_EQ(json["hours"][2]["status"], "missing");
    EXPECT_EQ(json["summary"], Json::parse(R"({"hours": 3, "calm": 1, "missing": 1,
        "first": "2019-12-31 23", "last": "2020-01-01 01",
        "classes": {"A": 0, "B": 0, "C": 0, "D": 1, "E": 0, "F": 0}})"));

    const std::string table = Written([&](std::ostream& out) {
        WriteWeatherListing(out, {OutputFormat::Table, u','}, hours);
    });
    EXPECT_NE(table.find("-1,25"), std::string::npos);
    EXPECT_NE(table.find("штиль"), std::string::npos);
    EXPECT_NE(table.find("Часов: 3, из них штиль 1, без данных 1, с 2019-12-31 23 по 2020-01-01 01"),
              std::string::npos);
}

} // namespace

TEST(SiteMemory, FiguresInGibibytesWithADecimalComma)
{
    const std::size_t gib = std::size_t(1) << 30;
    EXPECT_EQ(MemoryText(0), "0,0 ГБ");
    EXPECT_EQ(MemoryText(gib), "1,0 ГБ");
    EXPECT_EQ(MemoryText(gib * 21 / 2), "10,5 ГБ");
    EXPECT_EQ(MemoryText(gib * 5 / 4 + gib / 100), "1,3 ГБ");
    EXPECT_EQ(MemoryText(gib * 1500), "1500,0 ГБ");
}

TEST(SiteMemory, ARunLargerThanTheMemoryIsRefusedWithBothFiguresAndWhatToChange)
{
    // A year of hours: 8 760 blocks of an hour.
    std::vector<WeatherHour> year(8760);
    year.front().hour = 1;
    SiteRunOptions p90;
    p90.percentiles = {{90, "90"}};
    SiteRunOptions ranked;
    ranked.ranks = {1, 1000};
    const std::size_t gib8 = std::size_t(8) << 30;
    const std::string start = "расчёту площадки нужно около ";
    const struct {
        std::size_t receptors;
        SiteRunOptions options;
        std::string parts;
        std::string message;
    } cases[] = {
        {1'000'000, p90, "--part K/N",
         start + "10,9 ГБ памяти, а у компьютера её 8,0 ГБ: возьмите меньше приёмников (или считайте их "
                 "частями: --part K/N), процентили выше или меньше периодов осреднения (процентиль P "
                 "хранит в каждом приёмнике (100 − P) % блоков каждого периода) или погоду за более "
                 "короткий срок"},
        {100'000'000, {}, "", start + "101,4 ГБ памяти, а у компьютера её 8,0 ГБ: возьмите меньше приёмников"},
        {1'000'000, ranked, "",
         start + "51,0 ГБ памяти, а у компьютера её 8,0 ГБ: возьмите меньше приёмников или ранги меньше "
                 "(каждый приёмник хранит столько значений каждого периода, каков наибольший ранг)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.message);
        EXPECT_EQ(InputMessage([&] { CheckSiteMemory(c.receptors, year, c.options, c.parts, gib8); }),
                  c.message);
        // What fits to the byte runs.
        const std::size_t needed = SiteRunMemory(c.receptors, year, c.options);
        EXPECT_NO_THROW(CheckSiteMemory(c.receptors, year, c.options, c.parts, needed));
        EXPECT_THROW(CheckSiteMemory(c.receptors, year, c.options, c.parts, needed - 1), InputError);
    }
}

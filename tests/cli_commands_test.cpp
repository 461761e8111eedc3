// veltrane-cli end to end: each command's CSV and JSON read back with a real
// reader, every concentration equal to the calculator's own
// (PlumeConcentration, through ConcentrationAt, FindMaximum and the rest of
// the screening library) at its point, under the names scripts rely on.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "tests/cli_run.h"
#include "tests/formats_csvrows.h"
#include "tests/referencestack.h"
#include "packaging/veltraneversion.h"
#include "screening/screening.h"

namespace {

using Json = nlohmann::json;

double Calculator(const Scenario& s, double x, double y, double z)
{
    return static_cast<double>(PlumeConcentration(ToPlumeInputs(s, x, y, z)));
}

double Number(const std::string& text)
{
    char* end = nullptr;
    const double value = std::strtod(text.c_str(), &end);
    EXPECT_TRUE(!text.empty() && *end == '\0') << "'" << text << "'";
    return value;
}

std::vector<std::string> With(std::vector<std::string> command, const std::vector<std::string>& more)
{
    command.insert(command.end(), more.begin(), more.end());
    return command;
}

// options without the option name and its value.
std::vector<std::string> Without(std::vector<std::string> options, const std::string& name)
{
    const auto at = std::find(options.begin(), options.end(), name);
    EXPECT_NE(at, options.end()) << name;
    options.erase(at, at + 2);
    return options;
}

// The reference stack's command with more options.
std::vector<std::string> Reference(const std::string& command, const std::vector<std::string>& more)
{
    return With(With({command}, ReferenceOptions()), more);
}

// A run that computed everything and said nothing.
CliRun Computed(const std::vector<std::string>& args, const std::vector<std::string>& environment = {})
{
    CliRun run = RunCli(args, environment);
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.err, "");
    return run;
}

std::vector<std::string> Keys(const Json& object)
{
    std::vector<std::string> keys;
    for (const auto& [key, value] : object.items())
        keys.push_back(key);
    return keys;
}

TEST(CliPoint, GivesTheCalculatorsConcentrationInEachFormat)
{
    const double expected = Calculator(ReferenceStack(), 1000, 20, 1.5);
    const std::vector<std::string> point = Reference("point", {"-x", "1000", "-y", "20", "-z", "1,5"});
    const auto rows = CsvRows(Computed(With(point, {"--format", "csv"})).out);
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0], (std::vector<std::string>{"concentration"}));
    EXPECT_EQ(Number(rows[1][0]), expected);

    const Json json = Json::parse(Computed(With(point, {"--format", "json"})).out);
    EXPECT_EQ(Keys(json), (std::vector<std::string>{"concentration"}));
    EXPECT_EQ(json["concentration"].get<double>(), expected);

    // The table is the main window's result field, with the locale's mark.
    EXPECT_EQ(Computed(Reference("point", {"-x", "1000"})).out,
              "Концентрация, мкг/м3\n         288.7827800\n");
    EXPECT_EQ(Computed(Reference("point", {"-x", "1000"}), {"LC_ALL=ru_RU.UTF-8"}).out,
              "Концентрация, мкг/м3\n         288,7827800\n");
}

TEST(CliProfile, GivesTheDefaultDistancesAndTheirMaximum)
{
    const std::vector<double> distances = DefaultDistances(100, 50000);
    const auto rows = CsvRows(Computed(Reference("profile", {"--format", "csv"})).out);
    ASSERT_EQ(rows.size(), 1 + distances.size());
    EXPECT_EQ(rows[0], (std::vector<std::string>{"x", "concentration", "error"}));
    for (std::size_t i = 0; i < distances.size(); ++i) {
        EXPECT_EQ(Number(rows[1 + i][0]), distances[i]);
        EXPECT_EQ(Number(rows[1 + i][1]), Calculator(ReferenceStack(), distances[i], 0, 0));
        EXPECT_EQ(rows[1 + i][2], "");
    }

    const Json json = Json::parse(
        Computed(Reference("profile", {"--from", "150", "--to", "420", "--format", "json", "-y", "30"})).out);
    const std::vector<double> cut = {150, 200, 300, 400, 420};
    ASSERT_EQ(json["profile"].size(), cut.size());
    double best = 0;
    double bestX = 0;
    for (std::size_t i = 0; i < cut.size(); ++i) {
        const double c = Calculator(ReferenceStack(), cut[i], 30, 0);
        EXPECT_EQ(json["profile"][i]["x"].get<double>(), cut[i]);
        EXPECT_EQ(json["profile"][i]["concentration"].get<double>(), c);
        if (c > best) {
            best = c;
            bestX = cut[i];
        }
    }
    EXPECT_EQ(json["max"], (Json{{"x", bestX}, {"concentration", best}}));
}

TEST(CliProfile, AFaultAtOneDistanceIsThatDistancesError)
{
    // Behind the stack the buoyant rise takes a root of a negative distance.
    const CliRun run = RunCli(Reference("profile", {"--distances", "-5", "1000", "--format", "csv"}));
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.err, "veltrane-cli: модель дала ошибку на 1 из 2 расстояний; её сообщение — в их "
                       "строках (error)\n");
    const auto rows = CsvRows(run.out);
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[1], (std::vector<std::string>{"-5", "", "Invalid floating point operation"}));
    EXPECT_EQ(Number(rows[2][1]), Calculator(ReferenceStack(), 1000, 0, 0));
}

TEST(CliMax, IsTheMaximumOverEveryMetreAndItsStretchesAboveTheLimit)
{
    const Maximum maximum = FindMaximum(ReferenceStack(), 100, 50000, 0, 0);
    const Json json = Json::parse(Computed(Reference("max", {"--format", "json"})).out);
    EXPECT_EQ(Keys(json), (std::vector<std::string>{"concentration", "x"}));
    EXPECT_EQ(json["x"].get<double>(), maximum.x);
    EXPECT_EQ(json["concentration"].get<double>(), Calculator(ReferenceStack(), maximum.x, 0, 0));

    const std::vector<Stretch> stretches = Exceedances(ReferenceStack(), 200, 30000, 0, 2, 250);
    ASSERT_FALSE(stretches.empty());
    const Maximum high = FindMaximum(ReferenceStack(), 200, 30000, 0, 2);
    const auto rows = CsvRows(Computed(Reference("max", {"--from", "200", "--to", "30000", "-z", "2",
                                                         "--limit", "250", "--format", "csv"}))
                                  .out);
    ASSERT_EQ(rows.size(), 3 + stretches.size());
    EXPECT_EQ(rows[0], (std::vector<std::string>{"x", "concentration"}));
    EXPECT_EQ(Number(rows[1][0]), high.x);
    EXPECT_EQ(Number(rows[1][1]), Calculator(ReferenceStack(), high.x, 0, 2));
    EXPECT_EQ(rows[2], (std::vector<std::string>{"from", "to"}));
    for (std::size_t i = 0; i < stretches.size(); ++i) {
        EXPECT_EQ(Number(rows[3 + i][0]), stretches[i].from);
        EXPECT_EQ(Number(rows[3 + i][1]), stretches[i].to);
    }
}

TEST(CliWorst, HasEveryClassAndWindTheWorstAndItsAverages)
{
    const StabilityClass classes[] = {"A", "B", "C", "D", "E", "F"};
    const WorstWeather expected = FindWorstWeather(ReferenceStack(), classes, {}, 100, 50000, 0, 0);
    // Neither the class nor the wind speed is an option of worst.
    const std::vector<std::string> options = Without(Without(ReferenceOptions(), "--wind-speed"), "--class");
    const Json json = Json::parse(Computed(With(With({"worst"}, options), {"--format", "json"})).out);
    EXPECT_EQ(Keys(json), (std::vector<std::string>{"averages", "cases", "worst"}));
    ASSERT_EQ(json["cases"].size(), expected.cases.size());
    ASSERT_EQ(expected.cases.size(), 54u);
    for (std::size_t i = 0; i < expected.cases.size(); ++i) {
        const WeatherCase& c = expected.cases[i];
        Scenario s = ReferenceStack();
        s.cls = c.cls;
        s.windSpeed = c.windSpeed;
        const Json& j = json["cases"][i];
        EXPECT_EQ(j["class"], c.cls);
        EXPECT_EQ(j["wind-speed"].get<double>(), c.windSpeed);
        EXPECT_EQ(j["x"].get<double>(), c.maximum->x);
        EXPECT_EQ(j["concentration"].get<double>(), Calculator(s, c.maximum->x, 0, 0));
    }
    const WeatherCase& worst = expected.cases[*expected.worst];
    EXPECT_EQ(json["worst"], json["cases"][*expected.worst]);
    const Averages a = ScaledAverages(worst.maximum->concentration);
    EXPECT_EQ(json["averages"], (Json{{"1-hour", static_cast<double>(a.oneHour)},
                                      {"3-hour", static_cast<double>(a.threeHour)},
                                      {"8-hour", static_cast<double>(a.eightHour)},
                                      {"24-hour", static_cast<double>(a.day)},
                                      {"annual", static_cast<double>(a.annual)}}));

    // Classes and winds narrowed, in the order given.
    const auto rows = CsvRows(Computed(With(With({"worst"}, options),
                                            {"--classes", "F", "B", "--wind-speeds", "2,5", "8", "--format", "csv"}))
                                  .out);
    ASSERT_EQ(rows.size(), 5u);
    EXPECT_EQ(rows[0], (std::vector<std::string>{"class", "wind-speed", "x", "concentration", "error"}));
    const std::vector<std::pair<std::string, double>> cases = {{"F", 2.5}, {"F", 8}, {"B", 2.5}, {"B", 8}};
    for (std::size_t i = 0; i < cases.size(); ++i) {
        Scenario s = ReferenceStack();
        s.cls = cases[i].first;
        s.windSpeed = cases[i].second;
        const Maximum m = FindMaximum(s, 100, 50000, 0, 0);
        EXPECT_EQ(rows[1 + i], (std::vector<std::string>{cases[i].first, rows[1 + i][1], rows[1 + i][2],
                                                         rows[1 + i][3], ""}));
        EXPECT_EQ(Number(rows[1 + i][1]), cases[i].second);
        EXPECT_EQ(Number(rows[1 + i][2]), m.x);
        EXPECT_EQ(Number(rows[1 + i][3]), static_cast<double>(m.concentration));
    }
}

TEST(CliGrid, EveryCellIsTheCalculatorsValueInEachFormat)
{
    const std::string dir = ScratchFolder("cli_grid");
    const std::vector<std::string> grid =
        Reference("grid", {"--x-from", "-100", "--x-to", "2000", "--x-step", "700", "--y-from", "-60",
                           "--y-to", "60", "--y-step", "40", "-z", "2", "--asc", dir + "/map.asc"});
    CliRun run = RunCli(With(grid, {"--format", "csv"}));
    // The column behind the stack faults.
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.err, "veltrane-cli: модель дала ошибку в 4 из 16 узлов сетки; её сообщение — в их "
                       "строках (error)\n");
    const std::vector<double> xs = {-100, 600, 1300, 2000};
    const std::vector<double> ys = {-60, -20, 20, 60};
    const auto rows = CsvRows(run.out);
    ASSERT_EQ(rows.size(), 1 + xs.size() * ys.size());
    EXPECT_EQ(rows[0], (std::vector<std::string>{"x", "y", "concentration", "error"}));
    std::size_t row = 1;
    for (const double y : ys) {
        for (const double x : xs) {
            EXPECT_EQ(Number(rows[row][0]), x);
            EXPECT_EQ(Number(rows[row][1]), y);
            if (x < 0)
                EXPECT_EQ(rows[row][3], "Invalid floating point operation");
            else
                EXPECT_EQ(Number(rows[row][2]), Calculator(ReferenceStack(), x, y, 2));
            ++row;
        }
    }

    const std::string asc = FileText(dir + "/map.asc");
    EXPECT_TRUE(asc.starts_with("ncols 4\nnrows 4\nxllcenter -100\nyllcenter -60\ndx 700\ndy 40\n"
                                "NODATA_value -9999\n-9999 "))
        << asc;

    const Json json = Json::parse(RunCli(With(grid, {"--format", "json", "--limit", "100"})).out);
    EXPECT_EQ(Keys(json), (std::vector<std::string>{"concentration", "exceeded", "x", "y"}));
    std::size_t above = 0;
    for (std::size_t j = 0; j < ys.size(); ++j) {
        EXPECT_TRUE(json["concentration"][j][0].is_null());
        for (std::size_t i = 1; i < xs.size(); ++i) {
            const double c = Calculator(ReferenceStack(), xs[i], ys[j], 2);
            EXPECT_EQ(json["concentration"][j][i].get<double>(), c);
            above += c >= 100;
        }
    }
    EXPECT_EQ(json["exceeded"], (Json{{"cells", above}, {"area", above * 700.0 * 40.0}}));
}

TEST(CliBatch, EachRowGetsItsConcentrationOrItsErrorAndItsMaximum)
{
    const std::string dir = ScratchFolder("cli_batch");
    std::ofstream(dir + "/stacks.csv") << "emission,class,downwind,receptor-height\n"
                                          "100,D,1000,0\n"
                                          "\"62,7\",F,2500,1.5\n"
                                          "100,D,-5,0\n";
    // The rest of the scenario from the command line.
    const CliRun run = RunCli(
        With(With({"batch", dir + "/stacks.csv"}, ReferenceOptions()), {"--max", "--format", "csv"}));
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.err, "veltrane-cli: в 1 из 3 строк модель дала ошибку; её сообщение — в их столбце "
                       "error\n");
    const auto rows = CsvRows(run.out);
    ASSERT_EQ(rows.size(), 4u);
    EXPECT_EQ(rows[0], (std::vector<std::string>{"emission", "class", "downwind", "receptor-height",
                                                 "concentration", "error", "max-x", "max-concentration"}));
    struct Row {
        double emission;
        std::string cls;
        double x;
        double z;
    };
    const Row expected[] = {{100, "D", 1000, 0}, {62.7, "F", 2500, 1.5}, {100, "D", -5, 0}};
    for (std::size_t i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        const std::vector<std::string>& r = rows[1 + i];
        Scenario s = ReferenceStack();
        s.emission = expected[i].emission;
        s.cls = expected[i].cls;
        EXPECT_EQ(Number(r[0]), expected[i].emission);
        EXPECT_EQ(r[1], expected[i].cls);
        EXPECT_EQ(Number(r[2]), expected[i].x);
        if (expected[i].x < 0) {
            EXPECT_EQ(r[4], "");
            EXPECT_EQ(r[5], "Invalid floating point operation");
        } else {
            EXPECT_EQ(Number(r[4]), Calculator(s, expected[i].x, 0, expected[i].z));
            EXPECT_EQ(r[5], "");
        }
        const Maximum m = FindMaximum(s, 100, 50000, 0, expected[i].z);
        EXPECT_EQ(Number(r[6]), m.x);
        EXPECT_EQ(Number(r[7]), static_cast<double>(m.concentration));
    }
}

TEST(CliHelp, NamesTheVersionTheCommandsAndTheAveragingFactors)
{
    // The version of the top CMakeLists.txt, with the commit in a checkout.
    EXPECT_EQ(Computed({"--version"}).out,
              "veltrane-cli " + std::string(VeltraneVersion()) + "\n");
    EXPECT_TRUE(std::string(VeltraneVersion()).starts_with("1.01")) << VeltraneVersion();
    const std::string help = Computed({"--help"}).out;
    for (const char* command : {"point", "profile", "max", "worst", "grid", "batch", "site", "weather"}) {
        SCOPED_TRACE(command);
        EXPECT_NE(help.find(std::string("\n  ") + command + " "), std::string::npos);
        const std::string own = Computed({command, "--help"}).out;
        EXPECT_NE(own.find(std::string("Запуск: veltrane-cli ") + command), std::string::npos);
    }
    const std::string worst = Computed({"worst", "--help"}).out;
    // The words as a reader reads them, whatever the lines they are wrapped in.
    std::string words;
    std::istringstream text(worst);
    for (std::string word; text >> word;)
        words += word + " ";
    for (const char* factor : {"3 часа — 0,9,", "8 часов — 0,7,", "24 часа — 0,4,", "год — 0,08."})
        EXPECT_NE(words.find(factor), std::string::npos) << factor;
    // Every line fits a terminal of 80 columns.
    std::istringstream lines(help + worst + Computed({"site", "--help"}).out +
                             Computed({"weather", "--help"}).out);
    std::string line;
    while (std::getline(lines, line)) {
        const auto characters = std::count_if(line.begin(), line.end(), [](char c) {
            return (static_cast<unsigned char>(c) & 0xC0) != 0x80;
        });
        EXPECT_LE(characters, 80) << line;
    }
}

} // namespace

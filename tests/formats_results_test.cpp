// The results as files: read back with a real CSV reader (libcsv) and a real
// JSON reader (nlohmann), every concentration must be the calculator's double
// at its point and every name the one scripts rely on; tables align; ESRI
// grids run from north to south; output files are written whole or not at
// all.

#include <gtest/gtest.h>

#include <QString>
#include <bit>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <unistd.h>
#include <vector>

#include "app/assistant.h"
#include "formats/axisresults.h"
#include "formats/batchresults.h"
#include "formats/errors.h"
#include "tests/formats_csvrows.h"
#include "formats/gridresults.h"
#include "formats/numbertext.h"
#include "formats/outputfile.h"
#include "tests/referencestack.h"
#include "formats/tablewriter.h"

namespace {

using Json = nlohmann::json;

// What the calculator shows at the point, as the double the files must give.
double Calculator(const Scenario& s, double x, double y, double z)
{
    return static_cast<double>(PlumeConcentration(ToPlumeInputs(s, x, y, z)));
}

// A CSV number read back; the text must be the whole of it.
double Number(const std::string& text)
{
    char* end = nullptr;
    const double value = std::strtod(text.c_str(), &end);
    EXPECT_TRUE(!text.empty() && *end == '\0') << "'" << text << "'";
    return value;
}

std::vector<std::string> Keys(const Json& object)
{
    std::vector<std::string> keys;
    for (const auto& [key, value] : object.items())
        keys.push_back(key);
    return keys;
}

template <typename Write>
std::string Written(Write write)
{
    std::ostringstream out;
    write(out);
    return out.str();
}

using Rows = std::vector<std::vector<std::string>>;

TEST(NumberText, IsTheShortestTextOfTheSameDouble)
{
    const struct {
        double value;
        const char* text;
    } cases[] = {{0.1, "0.1"},       {100, "100"},       {-2.5, "-2.5"},
                 {1e22, "1e+22"},    {-0.0, "-0"},       {5e-324, "5e-324"},
                 {1.0 / 3, "0.3333333333333333"},        {288.78278, "288.78278"}};
    for (const auto& c : cases) {
        EXPECT_EQ(ShortestText(c.value), c.text);
        EXPECT_EQ(std::bit_cast<std::uint64_t>(std::strtod(c.text, nullptr)),
                  std::bit_cast<std::uint64_t>(c.value));
    }
    EXPECT_EQ(ShortestText(62.7, u','), QStringLiteral("62,7"));
}

// The reference stack at 100 and 1000 m and at -5 m, where the buoyant rise
// takes the root of a negative distance.
std::vector<ProfilePoint> ProfileWithAFault()
{
    const double distances[] = {100, 1000, -5, 640};
    return Profile(ReferenceStack(), distances, 0, 0);
}

TEST(ProfileResults, CsvHasTheCalculatorsValueOrTheFaultAtEachDistance)
{
    const std::vector<ProfilePoint> points = ProfileWithAFault();
    const AxisExceedance exceeded{300, {{1047, 2044}, {3000, 3000}}};
    const Rows rows = CsvRows(Written([&](std::ostream& out) {
        WriteProfile(out, {OutputFormat::Csv}, points, exceeded);
    }));
    ASSERT_EQ(rows.size(), 1 + points.size() + 1 + 2);
    EXPECT_EQ(rows[0], (std::vector<std::string>{"x", "concentration", "error"}));
    for (std::size_t i = 0; i < points.size(); ++i) {
        SCOPED_TRACE(points[i].x);
        const std::vector<std::string>& row = rows[1 + i];
        ASSERT_EQ(row.size(), 3u);
        EXPECT_EQ(Number(row[0]), points[i].x);
        if (points[i].x < 0) {
            EXPECT_EQ(row[1], "");
            EXPECT_EQ(row[2], "Invalid floating point operation");
        } else {
            EXPECT_EQ(Number(row[1]), Calculator(ReferenceStack(), points[i].x, 0, 0));
            EXPECT_EQ(row[2], "");
        }
    }
    EXPECT_EQ(rows[5], (std::vector<std::string>{"from", "to"}));
    EXPECT_EQ(rows[6], (std::vector<std::string>{"1047", "2044"}));
    EXPECT_EQ(rows[7], (std::vector<std::string>{"3000", "3000"}));
}

TEST(ProfileResults, JsonHasThePointsTheirMaximumAndTheStretches)
{
    const std::vector<ProfilePoint> points = ProfileWithAFault();
    const Json json = Json::parse(Written([&](std::ostream& out) {
        WriteProfile(out, {OutputFormat::Json}, points, AxisExceedance{300, {{1047, 2044}}});
    }));
    EXPECT_EQ(Keys(json), (std::vector<std::string>{"exceeded", "max", "profile"}));
    ASSERT_EQ(json["profile"].size(), points.size());
    for (std::size_t i = 0; i < points.size(); ++i) {
        const Json& p = json["profile"][i];
        EXPECT_EQ(p["x"].get<double>(), points[i].x);
        if (points[i].x < 0) {
            EXPECT_EQ(Keys(p), (std::vector<std::string>{"error", "x"}));
            EXPECT_EQ(p["error"], "Invalid floating point operation");
        } else {
            EXPECT_EQ(Keys(p), (std::vector<std::string>{"concentration", "x"}));
            EXPECT_EQ(p["concentration"].get<double>(),
                      Calculator(ReferenceStack(), points[i].x, 0, 0));
        }
    }
    // Of the distances listed, 1000 m has the most.
    EXPECT_EQ(json["max"]["x"].get<double>(), 1000);
    EXPECT_EQ(json["max"]["concentration"].get<double>(), Calculator(ReferenceStack(), 1000, 0, 0));
    EXPECT_EQ(json["exceeded"], Json::parse(R"([{"from": 1047, "to": 2044}])"));

    const Json none = Json::parse(Written([&](std::ostream& out) {
        WriteProfile(out, {OutputFormat::Json}, std::span(points).subspan(2, 1), std::nullopt);
    }));
    EXPECT_TRUE(none["max"].is_null());
    EXPECT_FALSE(none.contains("exceeded"));
}

TEST(ProfileResults, TableAlignsTheCalculatorsFormatWithTheLocalesMark)
{
    const std::vector<ProfilePoint> points = ProfileWithAFault();
    const std::string table = Written([&](std::ostream& out) {
        WriteProfile(out, {OutputFormat::Table, u','}, points, AxisExceedance{300, {}});
    });
    // 288,7827800 at 1000 m is what the main window shows for the reference stack.
    EXPECT_EQ(table, "x, м  Концентрация, мкг/м3  Ошибка\n"
                     " 100             0,0000000\n"
                     "1000           288,7827800\n"
                     "  -5                        Invalid floating point operation\n"
                     " 640            82,1674380\n"
                     "\n"
                     "Наибольшая концентрация 288,7827800 мкг/м3 на расстоянии 1000 м\n"
                     "\n"
                     "Концентрация нигде не достигает 300 мкг/м3\n");
}

TEST(MaximumResults, NamesTheDistanceAndTheConcentration)
{
    const Maximum maximum = FindMaximum(ReferenceStack(), 100, 50000, 0, 0);
    const double c = static_cast<double>(maximum.concentration);
    ASSERT_EQ(c, Calculator(ReferenceStack(), maximum.x, 0, 0));

    const Rows rows = CsvRows(Written([&](std::ostream& out) {
        WriteMaximum(out, {OutputFormat::Csv}, maximum, AxisExceedance{300, {{1047, 2044}}});
    }));
    ASSERT_EQ(rows.size(), 4u);
    EXPECT_EQ(rows[0], (std::vector<std::string>{"x", "concentration"}));
    EXPECT_EQ(Number(rows[1][0]), maximum.x);
    EXPECT_EQ(Number(rows[1][1]), c);
    EXPECT_EQ(rows[2], (std::vector<std::string>{"from", "to"}));

    const Json json = Json::parse(Written([&](std::ostream& out) {
        WriteMaximum(out, {OutputFormat::Json}, maximum, std::nullopt);
    }));
    EXPECT_EQ(Keys(json), (std::vector<std::string>{"concentration", "x"}));
    EXPECT_EQ(json["x"].get<double>(), maximum.x);
    EXPECT_EQ(json["concentration"].get<double>(), c);
    const Json limited = Json::parse(Written([&](std::ostream& out) {
        WriteMaximum(out, {OutputFormat::Json}, maximum, AxisExceedance{1e9, {}});
    }));
    EXPECT_EQ(limited["exceeded"], Json::array());
}

// Two classes, two winds, and a case that has no maximum.
WorstWeather SomeWeather()
{
    const StabilityClass classes[] = {"A", "F"};
    const double winds[] = {1, 5};
    WorstWeather weather = FindWorstWeather(ReferenceStack(), classes, winds, 100, 50000, 0, 0);
    weather.cases.push_back({"D", 7, std::nullopt, "модель даёт ошибку на всех расстояниях"});
    return weather;
}

TEST(WorstWeatherResults, JsonHasEveryCaseTheWorstAndItsAverages)
{
    const WorstWeather weather = SomeWeather();
    const Json json = Json::parse(Written([&](std::ostream& out) {
        WriteWorstWeather(out, {OutputFormat::Json}, weather, std::nullopt);
    }));
    EXPECT_EQ(Keys(json), (std::vector<std::string>{"averages", "cases", "worst"}));
    ASSERT_EQ(json["cases"].size(), 5u);
    for (std::size_t i = 0; i < weather.cases.size(); ++i) {
        const WeatherCase& c = weather.cases[i];
        const Json& j = json["cases"][i];
        EXPECT_EQ(j["class"], c.cls);
        EXPECT_EQ(j["wind-speed"].get<double>(), c.windSpeed);
        if (!c.maximum) {
            EXPECT_EQ(Keys(j), (std::vector<std::string>{"class", "error", "wind-speed"}));
            EXPECT_EQ(j["error"], c.error);
            continue;
        }
        EXPECT_EQ(Keys(j), (std::vector<std::string>{"class", "concentration", "wind-speed", "x"}));
        Scenario s = ReferenceStack();
        s.cls = c.cls;
        s.windSpeed = c.windSpeed;
        EXPECT_EQ(j["x"].get<double>(), c.maximum->x);
        EXPECT_EQ(j["concentration"].get<double>(), Calculator(s, c.maximum->x, 0, 0));
    }
    const WeatherCase& worst = weather.cases[*weather.worst];
    EXPECT_EQ(json["worst"], json["cases"][*weather.worst]);
    const Averages a = ScaledAverages(worst.maximum->concentration);
    EXPECT_EQ(json["averages"], (Json{{"1-hour", static_cast<double>(a.oneHour)},
                                      {"3-hour", static_cast<double>(a.threeHour)},
                                      {"8-hour", static_cast<double>(a.eightHour)},
                                      {"24-hour", static_cast<double>(a.day)},
                                      {"annual", static_cast<double>(a.annual)}}));
    EXPECT_EQ(json["averages"]["24-hour"].get<double>(),
              static_cast<double>(worst.maximum->concentration * 0.4L));

    WorstWeather nothing;
    nothing.cases.push_back(weather.cases.back());
    const Json none = Json::parse(Written([&](std::ostream& out) {
        WriteWorstWeather(out, {OutputFormat::Json}, nothing, std::nullopt);
    }));
    EXPECT_TRUE(none["worst"].is_null());
    EXPECT_TRUE(none["averages"].is_null());
}

TEST(WorstWeatherResults, CsvHasOneRowPerCase)
{
    const WorstWeather weather = SomeWeather();
    const Rows rows = CsvRows(Written([&](std::ostream& out) {
        WriteWorstWeather(out, {OutputFormat::Csv}, weather, std::nullopt);
    }));
    ASSERT_EQ(rows.size(), 1 + weather.cases.size());
    EXPECT_EQ(rows[0], (std::vector<std::string>{"class", "wind-speed", "x", "concentration", "error"}));
    EXPECT_EQ(rows[1][0], "A");
    EXPECT_EQ(Number(rows[1][1]), 1);
    EXPECT_EQ(Number(rows[1][2]), weather.cases[0].maximum->x);
    EXPECT_EQ(Number(rows[1][3]), static_cast<double>(weather.cases[0].maximum->concentration));
    EXPECT_EQ(rows[5], (std::vector<std::string>{"D", "7", "", "", "модель даёт ошибку на всех расстояниях"}));
}

// A grid whose first column lies behind the stack, where the buoyant rise
// faults.
struct FaultyGrid {
    GridLayout layout{-100, 200, 100, -50, 50, 50, 1.5};
    Grid grid = ComputeGrid(ReferenceStack(), layout);
};

TEST(GridResults, CsvRunsAlongXFirstWithTheCalculatorsValues)
{
    const FaultyGrid g;
    const Rows rows = CsvRows(Written([&](std::ostream& out) {
        WriteGrid(out, {OutputFormat::Csv}, g.grid, GridLimit{1, GridCellsAbove(g.grid, g.layout, 1)});
    }));
    ASSERT_EQ(rows.size(), 1 + 12 + 2u);
    EXPECT_EQ(rows[0], (std::vector<std::string>{"x", "y", "concentration", "error"}));
    std::size_t row = 1;
    for (const double y : {-50.0, 0.0, 50.0}) {
        for (const double x : {-100.0, 0.0, 100.0, 200.0}) {
            SCOPED_TRACE(rows[row][0] + "," + rows[row][1]);
            EXPECT_EQ(Number(rows[row][0]), x);
            EXPECT_EQ(Number(rows[row][1]), y);
            if (x < 0) {
                EXPECT_EQ(rows[row][2], "");
                EXPECT_EQ(rows[row][3], "Invalid floating point operation");
            } else {
                EXPECT_EQ(Number(rows[row][2]), Calculator(ReferenceStack(), x, y, 1.5));
                EXPECT_EQ(rows[row][3], "");
            }
            ++row;
        }
    }
    EXPECT_EQ(rows[13], (std::vector<std::string>{"cells", "area"}));
    const GridExceedance above = GridCellsAbove(g.grid, g.layout, 1);
    EXPECT_EQ(rows[14], (std::vector<std::string>{std::to_string(above.cells), ShortestText(above.area)}));
}

TEST(GridResults, JsonHasOneListPerYAndNullForAFault)
{
    const FaultyGrid g;
    const Json json = Json::parse(Written([&](std::ostream& out) {
        WriteGrid(out, {OutputFormat::Json}, g.grid, std::nullopt);
    }));
    EXPECT_EQ(Keys(json), (std::vector<std::string>{"concentration", "x", "y"}));
    EXPECT_EQ(json["x"], Json::parse("[-100, 0, 100, 200]"));
    EXPECT_EQ(json["y"], Json::parse("[-50, 0, 50]"));
    ASSERT_EQ(json["concentration"].size(), 3u);
    for (std::size_t j = 0; j < 3; ++j) {
        const Json& line = json["concentration"][j];
        ASSERT_EQ(line.size(), 4u);
        EXPECT_TRUE(line[0].is_null());
        for (std::size_t i = 1; i < 4; ++i)
            EXPECT_EQ(line[i].get<double>(),
                      Calculator(ReferenceStack(), g.grid.x[i], g.grid.y[j], 1.5));
    }
}

TEST(GridResults, EsriGridRunsFromNorthToSouth)
{
    const FaultyGrid g;
    const std::string text =
        Written([&](std::ostream& out) { WriteEsriGrid(out, g.grid, 100, 50); });
    std::istringstream in(text);
    std::string line;
    std::vector<std::string> header;
    for (int i = 0; i < 7 && std::getline(in, line); ++i)
        header.push_back(line);
    EXPECT_EQ(header, (std::vector<std::string>{"ncols 4", "nrows 3", "xllcenter -100",
                                                "yllcenter -50", "dx 100", "dy 50",
                                                "NODATA_value -9999"}));
    for (const double y : {50.0, 0.0, -50.0}) {
        ASSERT_TRUE(std::getline(in, line));
        std::istringstream values(line);
        std::string value;
        values >> value;
        EXPECT_EQ(value, "-9999");
        for (const double x : {0.0, 100.0, 200.0}) {
            values >> value;
            EXPECT_EQ(Number(value), Calculator(ReferenceStack(), x, y, 1.5));
        }
        EXPECT_FALSE(values >> value);
    }
    EXPECT_FALSE(std::getline(in, line));

    const GridLayout square{0, 100, 50, 0, 100, 50};
    const std::string squareText =
        Written([&](std::ostream& out) {
            WriteEsriGrid(out, ComputeGrid(ReferenceStack(), square), 50, 50);
        });
    EXPECT_NE(squareText.find("\ncellsize 50\nNODATA_value -9999\n"), std::string::npos);
}

TEST(BatchResults, AddTheResultsToTheInputsColumns)
{
    const std::vector<ScenarioKey> columns = {ScenarioKey::Class, ScenarioKey::Downwind};
    const std::vector<ScenarioValue> first = {std::string("D"), 1000.0};
    const std::vector<ScenarioValue> second = {std::string("D"), -5.0};
    const Maximum maximum = FindMaximum(ReferenceStack(), 100, 50000, 0, 0);
    const long double c = PlumeConcentration(ToPlumeInputs(ReferenceStack(), 1000, 0, 0));
    const BatchResult computed{c, maximum, ""};
    const BatchResult faulted{std::nullopt, maximum, "Invalid floating point operation"};
    auto write = [&](OutputFormat format) {
        return Written([&](std::ostream& out) {
            BatchWriter writer(out, {format}, columns, true);
            writer.Row(first, computed);
            writer.Row(second, faulted);
            writer.Finish();
        });
    };
    const Rows rows = CsvRows(write(OutputFormat::Csv));
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[0], (std::vector<std::string>{"class", "downwind", "concentration", "error",
                                                 "max-x", "max-concentration"}));
    EXPECT_EQ(rows[1][0], "D");
    EXPECT_EQ(Number(rows[1][1]), 1000);
    EXPECT_EQ(Number(rows[1][2]), static_cast<double>(c));
    EXPECT_EQ(rows[1][3], "");
    EXPECT_EQ(Number(rows[1][4]), maximum.x);
    EXPECT_EQ(Number(rows[1][5]), static_cast<double>(maximum.concentration));
    EXPECT_EQ(rows[2][2], "");
    EXPECT_EQ(rows[2][3], "Invalid floating point operation");

    const Json json = Json::parse(write(OutputFormat::Json));
    ASSERT_EQ(json.size(), 2u);
    EXPECT_EQ(Keys(json[0]), (std::vector<std::string>{"class", "concentration", "downwind",
                                                       "max-concentration", "max-x"}));
    EXPECT_EQ(json[0]["concentration"].get<double>(), static_cast<double>(c));
    EXPECT_EQ(json[1]["downwind"].get<double>(), -5);
    EXPECT_FALSE(json[1].contains("concentration"));
    EXPECT_EQ(json[1]["error"], "Invalid floating point operation");

    EXPECT_EQ(Written([&](std::ostream& out) {
                  BatchWriter writer(out, {OutputFormat::Json}, columns, false);
                  writer.Finish();
              }),
              "[]\n");
}

TEST(TableWriter, AlignsByCharactersAndKeepsItsWidthsAfterTheMeasuredRows)
{
    std::ostringstream out;
    TableWriter table(out, {{QStringLiteral("Класс"), false}, {QStringLiteral("x, м")}});
    for (std::size_t i = 0; i < TableWriter::kMeasuredRows; ++i)
        table.Row({QStringLiteral("D"), QString::number(i % 10)});
    table.Row({QStringLiteral("F"), QStringLiteral("123456")});
    table.Finish();
    std::istringstream lines(out.str());
    std::string line;
    std::getline(lines, line);
    EXPECT_EQ(line, "Класс  x, м");
    std::getline(lines, line);
    EXPECT_EQ(line, "D         0");
    std::string last;
    while (std::getline(lines, line))
        last = line;
    // Wider than its column, once the widths are settled.
    EXPECT_EQ(last, "F      123456");
}

class OutputFileTest : public testing::Test {
protected:
    void SetUp() override
    {
        // A folder of each case's own: ctest runs the cases side by side.
        const std::string name = testing::UnitTest::GetInstance()->current_test_info()->name();
        dir_ = std::filesystem::path(testing::TempDir()) /
               ("formats_output_file-" + std::to_string(getpid()) + "-" + name);
        std::filesystem::remove_all(dir_);
        std::filesystem::create_directories(dir_);
        path_ = dir_ / "results.csv";
        std::ofstream(path_) << "earlier\n";
    }

    void TearDown() override { std::filesystem::remove_all(dir_); }

    std::string Contents() const
    {
        std::ifstream in(path_);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }

    std::size_t Files() const
    {
        return static_cast<std::size_t>(std::distance(std::filesystem::directory_iterator(dir_),
                                                      std::filesystem::directory_iterator()));
    }

    QString Path() const { return QString::fromStdString(path_.string()); }

    std::filesystem::path dir_;
    std::filesystem::path path_;
};

TEST_F(OutputFileTest, CommitPutsTheWholeFileInPlace)
{
    {
        OutputFile file(Path());
        // More than the file's buffer holds.
        for (int i = 0; i < 100000; ++i)
            file.stream() << i << '\n';
        EXPECT_EQ(Contents(), "earlier\n");
        file.Commit();
    }
    const std::string contents = Contents();
    EXPECT_TRUE(contents.starts_with("0\n1\n"));
    EXPECT_TRUE(contents.ends_with("\n99999\n"));
    EXPECT_EQ(Files(), 1u);
}

TEST_F(OutputFileTest, WithoutCommitTheEarlierFileStaysAndNothingIsLeftBehind)
{
    {
        OutputFile file(Path());
        file.stream() << "half of the results\n";
    }
    EXPECT_EQ(Contents(), "earlier\n");
    EXPECT_EQ(Files(), 1u);
}

// The reason in the messages' own words, never Qt's English one.
TEST_F(OutputFileTest, AFileThatCannotBeCreatedIsAnErrorWithItsReason)
{
    struct Case {
        std::filesystem::path path;
        std::string reason;
    };
    const std::vector<Case> cases = {
        {dir_ / "no" / "such.csv", "нет такого файла или папки"},
        {dir_, "это папка, а не файл"},
    };
    for (const Case& c : cases) {
        std::string message;
        try {
            OutputFile file(QString::fromStdString(c.path.string()));
        } catch (const OutputError& error) {
            message = error.what();
        }
        EXPECT_EQ(message, "не удалось записать файл «" + c.path.string() + "»: " + c.reason);
    }
}

TEST_F(OutputFileTest, AFolderRemovedBeforeCommitIsAnErrorWithItsReason)
{
    OutputFile file(Path());
    file.stream() << "results\n";
    std::filesystem::remove_all(dir_);
    std::string message;
    try {
        file.Commit();
    } catch (const OutputError& error) {
        message = error.what();
    }
    EXPECT_EQ(message, "не удалось записать файл «" + path_.string() + "»: нет такого файла или папки");
}

} // namespace

// Batch files: what is refused before any row is handed out, and where the
// message says the fault is; the rows as read, with the defaults filling what
// no column gives.

#include <gtest/gtest.h>

#include <sstream>

#include "formats/batchfile.h"
#include "formats/errors.h"
#include "tests/referencestack.h"

namespace {

const std::string kColumns =
    "emission, stack-height, stack-diameter, exit-velocity, gas-temperature, wind-speed, "
    "wind-height, terrain, class, air-temperature, downwind, crosswind, receptor-height";

// Every value the batch commands need, as if given on the command line.
ScenarioValues Defaults()
{
    ScenarioValues values = ValuesOf(ReferenceStack(), Receptor{1000, 0, 0});
    for (const ScenarioKeyInfo& info : AllScenarioKeys())
        values[info.key]->origin = "--" + std::string(info.name);
    return values;
}

BatchFile Open(const std::string& text, const ScenarioValues& defaults = Defaults())
{
    return BatchFile(std::make_unique<std::istringstream>(text), "b.csv", defaults,
                     {.weather = true, .downwind = true});
}

std::vector<BatchFile::Row> Rows(BatchFile& batch)
{
    std::vector<BatchFile::Row> rows;
    batch.ForEachRow([&](const BatchFile::Row& row) {
        rows.push_back(row);
        return true;
    });
    return rows;
}

TEST(BatchFile, RefusesBeforeAnyRowWithWhereTheFaultIs)
{
    ScenarioValues noDownwind = Defaults();
    noDownwind[ScenarioKey::Downwind].reset();
    ScenarioValues noEmission = Defaults();
    noEmission[ScenarioKey::Emission] = GivenValue{0.0, "--emission"};
    const std::string badClass = "класс стабильности атмосферы должен быть одной из букв A, B, "
                                 "C, D, E, F, а не ";
    const struct {
        std::string text;
        ScenarioValues defaults;
        std::string message;
    } cases[] = {
        {"", Defaults(), "b.csv: файл пуст: нет строки с названиями столбцов"},
        {"\n\r\n  \n", Defaults(), "b.csv: файл пуст: нет строки с названиями столбцов"},
        {"emission,stack_height\n", Defaults(),
         "b.csv:1:2: неизвестный столбец «stack_height»; столбцы: " + kColumns},
        {"emission,Class\n", Defaults(), "b.csv:1:2: неизвестный столбец «Class»; столбцы: " + kColumns},
        {"downwind,emission,downwind\n", Defaults(),
         "b.csv:1:3: столбец «downwind» повторяется: он уже есть в поле 1"},
        {"emission\n", noDownwind,
         "b.csv: нет столбца «downwind», и не задано значение --downwind (расстояние до проекции "
         "точки на ось факела, м)"},
        {"emission,class\n1,D\n1,D,5\n", Defaults(), "b.csv:3:3: в строке 3 поля, а в заголовке 2"},
        {"emission,class,downwind\n1,D\n", Defaults(), "b.csv:2:3: в строке 2 поля, а в заголовке 3"},
        {"emission,class\n1\n", Defaults(), "b.csv:2:2: в строке 1 поле, а в заголовке 2"},
        {"emission\n1,2,3,4,5,6,7,8,9,10,11,12,13,14,15,16,17,18,19,20,21\n", Defaults(),
         "b.csv:2:2: в строке 21 поле, а в заголовке 1"},
        {"emission,downwind\n100,1000\n\n1x,5\n", Defaults(),
         "b.csv:4:1: '1x' is not a valid floating point value"},
        {"emission,downwind\n100,\"1,5e999\"\n", Defaults(), "b.csv:2:2: Floating point overflow"},
        {"emission,class\n100,d\n", Defaults(), "b.csv:2:2: " + badClass + "«d»"},
        {"class,emission\r\nD,0\r\n", Defaults(),
         "b.csv:2:2: мощность выброса должна быть больше 0, а не 0"},
        {"emission,terrain\n1,city\n", Defaults(),
         "b.csv:2:2: тип местности должен быть urban (городской) или rural (сельский), а не «city»"},
        // A default that a column replaces is not looked at; one that counts is.
        {"emission\n5\n", noEmission, "(no error)"},
        {"class\nD\n", noEmission, "--emission: мощность выброса должна быть больше 0, а не 0"},
        {"emission\n1\"0\n", Defaults(),
         "b.csv:2:1: неверная запись CSV: кавычка внутри поля без кавычек или знаки после "
         "закрывающей кавычки"},
        {"emission,class\n\"1\"x,D\n", Defaults(),
         "b.csv:2:1: неверная запись CSV: кавычка внутри поля без кавычек или знаки после "
         "закрывающей кавычки"},
        // An unclosed quote is reported where it opens, however far the file goes on.
        {"emission,class\n1,\"D\n2,D\n3,D\n", Defaults(),
         "b.csv:2:2: неверная запись CSV: кавычка поля не закрыта"},
        {"emission\n" + std::string(2 << 20, '7') + "\n", Defaults(),
         "b.csv:2:1: неверная запись CSV: поле длиннее 1 МиБ"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text.substr(0, 80));
        std::string message = "(no error)";
        try {
            Open(c.text, c.defaults);
        } catch (const InputError& error) {
            message = error.what();
        }
        EXPECT_EQ(message, c.message);
    }
}

TEST(BatchFile, ReadsEachRowOverTheDefaults)
{
    // A byte order mark, Windows line breaks, a quoted decimal comma, an
    // empty line, blanks around a field, a lone carriage return.
    BatchFile batch = Open("\xEF\xBB\xBF" "emission,class,downwind,receptor-height\r\n"
                           "100,D,1000,0\r\n"
                           "\r\n"
                           "\"62,7\", F ,\"-5\",1.5\r"
                           "1e2,A,,\"\"\n");
    ASSERT_EQ(batch.columns(), (std::vector<ScenarioKey>{ScenarioKey::Emission, ScenarioKey::Class,
                                                         ScenarioKey::Downwind,
                                                         ScenarioKey::ReceptorHeight}));
    EXPECT_EQ(batch.rows(), 3u);
    const std::vector<BatchFile::Row> rows = Rows(batch);
    ASSERT_EQ(rows.size(), 3u);

    const struct {
        std::size_t line;
        std::vector<ScenarioValue> cells;
        double emission;
        std::string cls;
        Receptor receptor;
    } expected[] = {
        {2, {100.0, std::string("D"), 1000.0, 0.0}, 100, "D", {1000, 0, 0}},
        {4, {62.7, std::string("F"), -5.0, 1.5}, 62.7, "F", {-5, 0, 1.5}},
        // An empty cell reads 0, as an empty field of the calculator does.
        {5, {100.0, std::string("A"), 0.0, 0.0}, 100, "A", {0, 0, 0}},
    };
    for (std::size_t i = 0; i < rows.size(); ++i) {
        SCOPED_TRACE(i);
        const BatchFile::Row& row = rows[i];
        EXPECT_EQ(row.line, expected[i].line);
        EXPECT_EQ(row.cells, expected[i].cells);
        const Scenario& s = row.checked.scenario;
        EXPECT_EQ(s.emission, expected[i].emission);
        EXPECT_EQ(s.cls, expected[i].cls);
        EXPECT_EQ(row.checked.receptor.x, expected[i].receptor.x);
        EXPECT_EQ(row.checked.receptor.y, expected[i].receptor.y);
        EXPECT_EQ(row.checked.receptor.z, expected[i].receptor.z);
        // The rest from the defaults.
        EXPECT_EQ(s.stackHeight, 50);
        EXPECT_EQ(s.windSpeed, 5);
        EXPECT_EQ(s.windHeight, 10);
        EXPECT_EQ(s.urban, 1);
    }
}

TEST(BatchFile, HandsOutTheRowsAgainAndStopsWhenAsked)
{
    std::string text = "downwind\n";
    for (int x = 1; x <= 20000; ++x)
        text += std::to_string(x) + "\n";
    BatchFile batch = Open(text);
    EXPECT_EQ(batch.rows(), 20000u);
    // The file is longer than a block of the reader: the rows cut between
    // two blocks come out whole.
    const std::vector<BatchFile::Row> rows = Rows(batch);
    ASSERT_EQ(rows.size(), 20000u);
    for (std::size_t i = 0; i < rows.size(); ++i)
        ASSERT_EQ(rows[i].checked.receptor.x, static_cast<double>(i + 1));
    std::vector<double> seen;
    batch.ForEachRow([&](const BatchFile::Row& row) {
        seen.push_back(row.checked.receptor.x);
        return seen.size() < 3;
    });
    EXPECT_EQ(seen, (std::vector<double>{1, 2, 3}));
    EXPECT_EQ(Rows(batch).back().line, 20001u);
}

TEST(BatchFile, NamesAFileThatCannotBeRead)
{
    const std::string missing = testing::TempDir() + "/no-such-batch.csv";
    std::string message;
    try {
        BatchFile::Open(missing, Defaults(), {.weather = true, .downwind = true});
    } catch (const InputError& error) {
        message = error.what();
    }
    EXPECT_EQ(message, missing + ": не удалось прочитать файл: нет такого файла или папки");
}

} // namespace

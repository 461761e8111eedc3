// veltrane-cli site, max and worst --report, read back with poppler's tools
// as anyone would read the PDF: its text holds the run's own numbers in the
// report's format, its pages are A4, numbered and render, every font is
// embedded; a wrong or unwritable path is an error that writes nothing.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <regex>

#include "app/assistant.h"
#include "tests/cli_run.h"
#include "tests/formats_csvrows.h"
#include "tests/sitefiles.h"

namespace {

// What a command printed on standard output; fails the test on a non-zero
// exit.
std::string Output(const std::string& command)
{
    std::string out;
    FILE* pipe = popen((command + " 2>&1").c_str(), "r");
    if (!pipe) {
        ADD_FAILURE() << "cannot run " << command;
        return out;
    }
    char buffer[4096];
    for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;)
        out.append(buffer, n);
    EXPECT_EQ(pclose(pipe), 0) << command << '\n' << out;
    return out;
}

std::string Text(const std::string& pdf)
{
    return Output("pdftotext -layout '" + pdf + "' -");
}

// pdfinfo's A4 and page count, the footers numbering every page, pdffonts'
// embedded mark on every font, and pdftoppm rendering every page.
void CheckPages(const std::string& pdf, const std::string& text, int least)
{
    const std::string info = Output("pdfinfo '" + pdf + "'");
    EXPECT_NE(info.find("(A4)"), std::string::npos) << info;
    std::smatch match;
    ASSERT_TRUE(std::regex_search(info, match, std::regex("Pages:\\s+(\\d+)"))) << info;
    const int pages = std::stoi(match[1]);
    EXPECT_GE(pages, least);
    for (int page = 1; page <= pages; ++page)
        EXPECT_NE(text.find("Страница " + std::to_string(page) + " из " + std::to_string(pages)),
                  std::string::npos)
            << page;

    std::istringstream fonts(Output("pdffonts '" + pdf + "'"));
    std::string line;
    int count = 0;
    const std::regex row("\\s(yes|no)\\s+(yes|no)\\s+(yes|no)\\s+\\d+\\s+\\d+\\s*$");
    while (std::getline(fonts, line)) {
        if (!std::regex_search(line, match, row))
            continue;
        ++count;
        EXPECT_EQ(match[1], "yes") << line;
    }
    EXPECT_GT(count, 0);

    const std::string prefix = std::filesystem::path(pdf).replace_extension().string() + "-page";
    Output("pdftoppm -r 30 -png '" + pdf + "' '" + prefix + "'");
    int rendered = 0;
    for (const auto& entry : std::filesystem::directory_iterator(std::filesystem::path(pdf).parent_path()))
        rendered += entry.path().filename().string().starts_with(std::filesystem::path(prefix).filename().string());
    EXPECT_EQ(rendered, pages);
}

bool Holds(const std::string& text, const std::string& what)
{
    return text.find(what) != std::string::npos;
}

double Number(const std::string& text)
{
    return std::strtod(text.c_str(), nullptr);
}

TEST(CliReport, SiteReportHoldsTheRunsGreatestValuesSourcesAndWeather)
{
    const std::string dir = ScratchFolder("cli_report_site");
    std::ofstream(dir + "/plant.toml") << kSite;
    std::ofstream(dir + "/hours.csv") << Weather();
    const std::string pdf = dir + "/r.pdf";
    // One run gives the CSV and the report; in Russian the decimal mark is a comma.
    const CliRun run = RunCli({"site", dir + "/plant.toml", "--weather", dir + "/hours.csv", "--averaging",
                               "1-hour", "24-hour", "period", "--limit", "1-hour=50", "--format", "csv", "-o",
                               dir + "/r.csv", "--report", pdf},
                              {"LC_ALL=ru_RU.UTF-8"});
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.err, "");
    const std::string text = Text(pdf);

    const auto rows = CsvRows(FileText(dir + "/r.csv"));
    ASSERT_GT(rows.size(), 1u);
    for (const std::string column : {"1-hour-rank1", "1-hour-rank2", "24-hour-rank1", "period-mean"}) {
        SCOPED_TRACE(column);
        const auto at = std::ranges::find(rows[0], column);
        ASSERT_NE(at, rows[0].end());
        const std::size_t c = std::size_t(at - rows[0].begin());
        std::size_t best = 1;
        for (std::size_t r = 2; r < rows.size(); ++r)
            if (Number(rows[r][c]) > Number(rows[best][c]))
                best = r;
        const std::string value = FormatResult(Number(rows[best][c]), u',').toStdString();
        EXPECT_TRUE(Holds(text, column)) << text;
        EXPECT_TRUE(Holds(text, value)) << value << '\n' << text;
        if (column != "period-mean") {
            EXPECT_TRUE(Holds(text, rows[best][c + 1])) << rows[best][c + 1];
        }
    }
    for (const char* name : {"boiler", "dryer", "clinic, north", "school", "hours.csv", "0,5"})
        EXPECT_TRUE(Holds(text, name)) << name;
    for (const char* count : {"Часов\\s+48", "Штилей\\s+3", "Без данных\\s+1", "В расчёте\\s+44",
                              "Первый час\\s+2023-06-01 01", "Последний час\\s+2023-06-02 24",
                              "Сетка: x от -1000 до 1000 м с шагом 500 м", "Гауссов|гауссов"})
        EXPECT_TRUE(std::regex_search(text, std::regex(count))) << count;
    CheckPages(pdf, text, 4);
}

// A part without the grid has no maps; a rank beyond the weather's blocks
// (two days hold two 24-hour blocks) is told as such, not as a number.
TEST(CliReport, SiteReportOfAPartWithARankBeyondTheBlocks)
{
    const std::string dir = ScratchFolder("cli_report_part");
    std::ofstream(dir + "/plant.toml") << kSite;
    std::ofstream(dir + "/hours.csv") << Weather();
    const std::string pdf = dir + "/r.pdf";
    const CliRun run = RunCli({"site", dir + "/plant.toml", "--weather", dir + "/hours.csv", "--averaging",
                               "24-hour", "--ranks", "1", "3", "--part", "2/2", "--report", pdf});
    ASSERT_EQ(run.status, 0) << run.err;
    const std::string text = Text(pdf);
    EXPECT_TRUE(std::regex_search(text, std::regex("24-hour-rank3\\s+нет блоков"))) << text;
    EXPECT_TRUE(Holds(text, "Приёмников в расчёте: 12 (часть сети: с 14-го по 25-й по порядку)")) << text;
    EXPECT_FALSE(Holds(text, "Карты")) << text;
    CheckPages(pdf, text, 2);
}

TEST(CliReport, StackReportsHoldTheMaximumOrTheWorstWeatherOfTheirRun)
{
    const std::vector<std::string> stack = {"--emission",        "100", "--stack-height",    "50",
                                            "--stack-diameter",  "1",   "--exit-velocity",   "10",
                                            "--gas-temperature", "150", "--air-temperature", "20"};
    struct Case {
        std::string command;
        std::vector<std::string> options;
        std::size_t x;              // the CSV's columns of the distance
        std::size_t concentration;  // and the concentration
        std::vector<std::string> words;
    };
    const std::vector<Case> cases = {
        {"max", {"--wind-speed", "5", "--class", "D", "--limit", "300"}, 0, 1,
         {"Наибольшая концентрация", "Предельное значение, мкг/м3", "1047", "2044"}},
        {"worst", {"--limit", "500"}, 2, 3, {"Наихудшие условия: класс A, ветер 1 м/с", "407.4032800"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.command);
        const std::string dir = ScratchFolder("cli_report_" + c.command);
        const std::string pdf = dir + "/" + c.command + ".pdf";
        std::vector<std::string> args = {c.command};
        args.insert(args.end(), stack.begin(), stack.end());
        args.insert(args.end(), c.options.begin(), c.options.end());
        args.insert(args.end(), {"--format", "csv", "-o", dir + "/out.csv", "--report", pdf});
        const CliRun run = RunCli(args);
        ASSERT_EQ(run.status, 0) << run.err;
        const std::string text = Text(pdf);

        const auto rows = CsvRows(FileText(dir + "/out.csv"));
        // The stretches above the limit follow under their own header.
        std::size_t best = 1;
        for (std::size_t r = 2; r < rows.size() && rows[r][0] != "from"; ++r)
            if (Number(rows[r][c.concentration]) > Number(rows[best][c.concentration]))
                best = r;
        const std::string value = FormatResult(Number(rows[best][c.concentration]), u'.').toStdString();
        EXPECT_TRUE(std::regex_search(text, std::regex(value + "\\s+мкг/м3\\s+на\\s+расстоянии\\s+" + rows[best][c.x] + "\\s+м")))
            << value << '\n' << text;
        for (const std::string& word : c.words)
            EXPECT_TRUE(Holds(text, word)) << word;
        EXPECT_TRUE(Holds(text, "Бриггса")) << text;
        CheckPages(pdf, text, 2);
    }
}

TEST(CliReport, AWrongOrUnwritablePathIsAnErrorThatWritesNothing)
{
    const std::string dir = ScratchFolder("cli_report_errors");
    std::ofstream(dir + "/plant.toml") << kSite;
    std::ofstream(dir + "/hours.csv") << Weather();
    const std::vector<std::vector<std::string>> commands = {
        {"site", dir + "/plant.toml", "--weather", dir + "/hours.csv"},
        {"max", "--emission", "100", "--stack-height", "50", "--stack-diameter", "1", "--exit-velocity", "10",
         "--gas-temperature", "150", "--air-temperature", "20", "--wind-speed", "5", "--class", "D"},
        {"worst", "--emission", "100", "--stack-height", "50", "--stack-diameter", "1", "--exit-velocity", "10",
         "--gas-temperature", "150", "--air-temperature", "20", "--classes", "D"},
    };
    const std::string out = dir + "/out.csv";
    const std::string earlier = dir + "/earlier.pdf";
    struct Case {
        std::vector<std::string> options;
        std::string message;
    };
    const std::vector<Case> cases = {
        {{"--report", dir + "/r.txt"}, "veltrane-cli: --report: нужен файл .pdf, а не «" + dir + "/r.txt»\n"},
        {{"--report", dir + "/r"}, "veltrane-cli: --report: нужен файл .pdf, а не «" + dir + "/r»\n"},
        {{"--report", dir + "/no/such/r.pdf"},
         "veltrane-cli: не удалось записать файл «" + dir + "/no/such/r.pdf»\n"},
        // The output fails before the work: the earlier report stays as it was.
        {{"--report", earlier, "-o", dir + "/no/such/out.csv"},
         "veltrane-cli: не удалось записать файл «" + dir + "/no/such/out.csv»: нет такого файла или папки\n"},
    };
    for (const auto& command : commands) {
        for (const Case& c : cases) {
            SCOPED_TRACE(command[0] + " " + c.options[1]);
            std::ofstream(earlier) << "earlier";
            std::vector<std::string> args = command;
            args.insert(args.end(), c.options.begin(), c.options.end());
            if (std::ranges::find(c.options, "-o") == c.options.end())
                args.insert(args.end(), {"-o", out});
            const CliRun run = RunCli(args);
            EXPECT_EQ(run.status, 2);
            EXPECT_EQ(run.err, c.message);
            EXPECT_FALSE(std::filesystem::exists(out));
            EXPECT_FALSE(std::filesystem::exists(dir + "/r.txt"));
            EXPECT_EQ(FileText(earlier), "earlier");
            std::vector<std::string> left;
            for (const auto& entry : std::filesystem::directory_iterator(dir))
                left.push_back(entry.path().filename().string());
            std::ranges::sort(left);
            EXPECT_EQ(left, (std::vector<std::string>{"earlier.pdf", "hours.csv", "plant.toml"}));
        }
    }
}

} // namespace

// veltrane-cli site and weather run as a user runs them, on a small site and
// two days of CSV weather that the tests write: the results in each format
// read back, parts that add up to the whole run byte for byte, the ESRI
// files, the pictures, the exit statuses with their messages and outputs
// written whole or not at all.

#include <gtest/gtest.h>

#include <QImage>
#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>
#include <thread>

#include "tests/cli_run.h"
#include "tests/formats_csvrows.h"
#include "tests/sitefiles.h"

namespace {

// A number of the results; strtod, unlike stod, reads the tiny values far
// downwind (4.9e-310) too.
double Number(const std::string& text)
{
    return std::strtod(text.c_str(), nullptr);
}

struct Files {
    std::string dir;
    std::string site;
    std::string weather;
};

Files WriteFiles(const std::string& name)
{
    Files files{ScratchFolder(name), "", ""};
    files.site = files.dir + "/plant.toml";
    files.weather = files.dir + "/hours.csv";
    std::ofstream(files.site) << kSite;
    std::ofstream(files.weather) << Weather();
    return files;
}

std::vector<std::string> Site(const Files& files, const std::vector<std::string>& more)
{
    std::vector<std::string> args = {"site", files.site, "--weather", files.weather};
    args.insert(args.end(), more.begin(), more.end());
    return args;
}

std::vector<std::string> FolderFiles(const std::string& dir)
{
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(dir))
        names.push_back(entry.path().filename().string());
    std::ranges::sort(names);
    return names;
}

const std::vector<std::string> kOptions = {"--averaging", "1-hour", "24-hour", "period", "--percentiles",
                                           "99", "--limit", "1-hour=50", "period=2"};

TEST(CliSite, EachFormatHoldsTheSameStatisticsOfEveryReceptorInTheRunsOrder)
{
    const Files files = WriteFiles("cli_site_formats");
    const CliRun csv = RunCli(Site(files, [] {
        auto args = kOptions;
        args.insert(args.end(), {"--format", "csv"});
        return args;
    }()));
    ASSERT_EQ(csv.status, 0) << csv.err;
    EXPECT_EQ(csv.err, "");
    const auto rows = CsvRows(csv.out);
    ASSERT_EQ(rows.size(), 1 + kReceptors);
    const std::vector<std::string> header = {
        "receptor", "x", "y", "1-hour-rank1", "1-hour-rank1-end", "1-hour-rank2", "1-hour-rank2-end",
        "1-hour-p99", "1-hour-exceedances", "24-hour-rank1", "24-hour-rank1-end", "24-hour-rank2",
        "24-hour-rank2-end", "24-hour-p99", "period-mean", "period-exceedances", "faults"};
    EXPECT_EQ(rows[0], header);

    // The grid row by row from its lowest y, then the polar network from
    // north clockwise, distances outward, then the named points.
    std::vector<std::tuple<std::string, std::string, std::string>> places;
    for (const char* y : {"-1000", "0", "1000"})
        for (const char* x : {"-1000", "-500", "0", "500", "1000"})
            places.emplace_back("", x, y);
    for (const auto& [x, y] : std::vector<std::pair<const char*, const char*>>{
             {"0", "500"}, {"0", "1500"}, {"500", "0"}, {"1500", "0"},
             {"0", "-500"}, {"0", "-1500"}, {"-500", "0"}, {"-1500", "0"}})
        places.emplace_back("", x, y);
    places.emplace_back("school", "800", "300");
    places.emplace_back("clinic, north", "-200", "1200");
    double greatest = 0;
    for (std::size_t i = 0; i < kReceptors; ++i) {
        const auto& row = rows[i + 1];
        SCOPED_TRACE(i);
        ASSERT_EQ(row.size(), header.size());
        EXPECT_EQ(std::tuple(row[0], row[1], row[2]), places[i]);
        const double first = Number(row[3]);
        const double second = Number(row[5]);
        EXPECT_GE(first, second);
        EXPECT_GE(second, 0);
        EXPECT_GE(Number(row[9]), Number(row[11]));
        // A day's value is at most its greatest hour, the mean at most the day's.
        EXPECT_LE(Number(row[9]), first);
        EXPECT_LE(Number(row[14]), Number(row[9]));
        EXPECT_EQ(row[10].size(), std::string("2023-06-01 24").size());
        EXPECT_TRUE(row[10] == "2023-06-01 24" || row[10] == "2023-06-02 24") << row[10];
        EXPECT_EQ(row[16], "0");
        greatest = std::max(greatest, first);
    }
    EXPECT_GT(greatest, 1);

    const CliRun json = RunCli(Site(files, [] {
        auto args = kOptions;
        args.insert(args.end(), {"--format", "json"});
        return args;
    }()));
    ASSERT_EQ(json.status, 0) << json.err;
    const auto doc = nlohmann::json::parse(json.out);
    EXPECT_EQ(doc["weather"]["hours"], kHours);
    EXPECT_EQ(doc["weather"]["calm"], kCalm);
    EXPECT_EQ(doc["weather"]["missing"], kMissing);
    EXPECT_EQ(doc["weather"]["first"], "2023-06-01 01");
    EXPECT_EQ(doc["weather"]["last"], "2023-06-02 24");
    ASSERT_EQ(doc["receptors"].size(), kReceptors);
    for (std::size_t i = 0; i < kReceptors; ++i) {
        const auto& receptor = doc["receptors"][i];
        for (std::size_t c = 3; c < header.size(); ++c) {
            SCOPED_TRACE(header[c]);
            const std::string& cell = rows[i + 1][c];
            if (header[c].ends_with("-end"))
                EXPECT_EQ(receptor[header[c]], cell);
            else
                EXPECT_EQ(receptor[header[c]].get<double>(), Number(cell));
        }
        EXPECT_EQ(receptor["receptor"], rows[i + 1][0]);
    }
    EXPECT_EQ(doc["maxima"]["1-hour-rank1"]["concentration"].get<double>(), greatest);
    EXPECT_EQ(doc["top"]["1-hour"][0]["concentration"].get<double>(), greatest);
    double shares = 0;
    for (const char* source : {"boiler", "dryer"})
        shares += doc["contributions"]["1-hour"][source].get<double>();
    EXPECT_NEAR(shares, greatest, 1e-9 * greatest);

    const CliRun table = RunCli(Site(files, kOptions));
    ASSERT_EQ(table.status, 0) << table.err;
    for (const char* text : {"boiler", "dryer", "school", "clinic, north", "1-hour-rank1", "period-mean"})
        EXPECT_NE(table.out.find(text), std::string::npos) << text;
}

TEST(CliSite, PartsConcatenatedUnderOneHeaderAreTheWholeRunsCsv)
{
    const Files files = WriteFiles("cli_site_parts");
    auto csv = [&](const std::vector<std::string>& more) {
        auto args = kOptions;
        args.insert(args.end(), {"--format", "csv"});
        args.insert(args.end(), more.begin(), more.end());
        const CliRun run = RunCli(Site(files, args));
        EXPECT_EQ(run.status, 0) << run.err;
        return run.out;
    };
    const std::string whole = csv({});
    const std::string header = whole.substr(0, whole.find('\n') + 1);
    for (const int n : {3, 4, 25, 30}) {
        SCOPED_TRACE(n);
        std::string joined = header;
        std::set<std::size_t> sizes;
        for (int k = 1; k <= n; ++k) {
            const std::string part = csv({"--part", std::to_string(k) + "/" + std::to_string(n), "--threads", "1"});
            ASSERT_TRUE(part.starts_with(header));
            joined += part.substr(header.size());
            sizes.insert(std::size_t(std::ranges::count(part, '\n')) - 1);
        }
        EXPECT_EQ(joined, whole);
        EXPECT_LE(*sizes.rbegin() - *sizes.begin(), 1u);
    }
}

TEST(CliSite, AscFilesHoldEachStatisticOnTheGridAndTheMapShowsIt)
{
    const Files files = WriteFiles("cli_site_asc");
    const std::string maps = files.dir + "/maps";
    const std::string map = files.dir + "/map.png";
    const std::string hourly = files.dir + "/hourly.csv";
    auto args = kOptions;
    args.insert(args.end(), {"--format", "csv", "-o", files.dir + "/results.csv", "--asc-dir", maps, "--plot",
                             map, "--statistic", "24-hour-rank1", "--levels", "1", "5", "--hourly", hourly});
    const CliRun run = RunCli(Site(files, args));
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out, "");
    const auto rows = CsvRows(FileText(files.dir + "/results.csv"));
    ASSERT_EQ(rows.size(), 1 + kReceptors);

    std::vector<std::string> expected;
    for (const std::string& name : rows[0])
        if (name != "receptor" && name != "x" && name != "y" && name != "faults" && !name.ends_with("-end"))
            expected.push_back(name + ".asc");
    std::ranges::sort(expected);
    EXPECT_EQ(FolderFiles(maps), expected);
    for (const std::string& file : expected) {
        SCOPED_TRACE(file);
        const std::string name = file.substr(0, file.size() - 4);
        const std::size_t column = std::size_t(std::ranges::find(rows[0], name) - rows[0].begin());
        std::istringstream asc(FileText(maps + "/" + file));
        std::map<std::string, std::string> head;
        for (std::string key, value; !head.contains("NODATA_value") && asc >> key >> value;)
            head[key] = value;
        // The steps differ: dx and dy instead of cellsize.
        EXPECT_EQ(head, (std::map<std::string, std::string>{{"ncols", "5"},
                                                            {"nrows", "3"},
                                                            {"xllcenter", "-1000"},
                                                            {"yllcenter", "-1000"},
                                                            {"dx", "500"},
                                                            {"dy", "1000"},
                                                            {"NODATA_value", "-9999"}}));
        // North first: the grid's last row of receptors.
        for (std::size_t j = kGridRows; j-- > 0;)
            for (std::size_t i = 0; i < kGridColumns; ++i) {
                std::string value;
                asc >> value;
                EXPECT_EQ(value, rows[1 + j * kGridColumns + i][column]) << i << " " << j;
            }
    }

    const QImage image(QString::fromStdString(map));
    ASSERT_FALSE(image.isNull());
    EXPECT_EQ(image.size(), QSize(1000, 640));

    // Every receptor every hour, in order.
    const auto hours = CsvRows(FileText(hourly));
    ASSERT_EQ(hours.size(), 1 + kHours * kReceptors);
    EXPECT_EQ(hours[0], (std::vector<std::string>{"date", "hour", "receptor", "x", "y", "concentration"}));
    EXPECT_EQ(hours[1][0], "2023-06-01");
    EXPECT_EQ(hours.back()[1], "24");
    EXPECT_EQ(hours.back()[2], "clinic, north");
    double highest = 0;
    for (std::size_t k = 1; k < hours.size(); ++k)
        highest = std::max(highest, Number(hours[k][5]));
    double rank1 = 0;
    for (std::size_t k = 1; k < rows.size(); ++k)
        rank1 = std::max(rank1, Number(rows[k][3]));
    EXPECT_EQ(highest, rank1);
}

struct ErrorCase {
    std::vector<std::string> args;
    int status;
    std::string message;  // the whole of standard error
};

TEST(CliSite, UsageErrorsAndUnreadableInputStopBeforeAnyWorkWithTheirMessage)
{
    const Files files = WriteFiles("cli_site_errors");
    std::string bad = kSite;
    bad.replace(bad.find("emission = 100"), 14, "emission = 0");
    std::ofstream(files.dir + "/bad.toml") << bad;
    {
        std::ofstream bad(files.dir + "/bad.csv");
        bad << "date,hour,wind-direction,wind-speed,air-temperature,class\n"
            << "2023-06-01,1,90,3,18,D\n2023-06-01,2,90,x3,18,D\n";
    }
    const std::string out = files.dir + "/out.csv";
    const std::string w = files.weather;
    const std::string s = files.site;
    const std::string e = "veltrane-cli: ";
    const std::vector<ErrorCase> cases = {
        {{"site", s}, 2, e + "не задан файл погоды (--weather ФАЙЛ)\n"},
        {{"site", s, "--weather", w, "--averaging", "5-hour"}, 2,
         e + "--averaging: нужно 1-hour, 2-hour, 3-hour, 4-hour, 6-hour, 8-hour, 12-hour, 24-hour или period, а не «5-hour»\n"},
        {{"site", s, "--weather", w, "--averaging", "1-hour", "1-hour"}, 2,
         e + "--averaging: период «1-hour» указан дважды\n"},
        {{"site", s, "--weather", w, "--ranks", "0"}, 2,
         e + "--ranks: ранг — целое число от 1 до 1000000, а не «0»\n"},
        {{"site", s, "--weather", w, "--percentiles", "100"}, 2,
         e + "--percentiles: процентиль должен быть от 90 до 100 (не включая 100), а не 100\n"},
        {{"site", s, "--weather", w, "--percentiles", "9x"}, 2,
         e + "--percentiles: '9x' is not a valid floating point value\n"},
        {{"site", s, "--weather", w, "--averaging", "1-hour", "--limit", "24-hour=125"}, 2,
         e + "--limit: период «24-hour» не рассчитывается (его нет в --averaging)\n"},
        {{"site", s, "--weather", w, "--limit", "125"}, 2,
         e + "--limit: нужно ПЕРИОД=КОНЦЕНТРАЦИЯ, например 24-hour=125, а не «125»\n"},
        {{"site", s, "--weather", w, "--limit", "1-hour=-5"}, 2,
         e + "--limit: предел должен быть больше 0, а не -5\n"},
        {{"site", s, "--weather", w, "--part", "4/3"}, 2,
         e + "--part: нужно K/N, целые 1 ≤ K ≤ N, например 3/8, а не «4/3»\n"},
        {{"site", s, "--weather", w, "--part", "1/0"}, 2,
         e + "--part: нужно K/N, целые 1 ≤ K ≤ N, например 3/8, а не «1/0»\n"},
        {{"site", s, "--weather", w, "--threads", "0"}, 2,
         e + "--threads: нужно целое число от 1 до 1024, а не «0»\n"},
        {{"site", s, "--weather", w, "--weather-format", "ISC"}, 2,
         e + "--weather-format: нужно isc, csv или isd, а не «ISC»\n"},
        {{"site", s, "--weather", w, "--plot", files.dir + "/map.png"}, 2,
         e + "--plot: не задана величина карты (--statistic, например 24-hour-rank1)\n"},
        {{"site", s, "--weather", w, "--statistic", "1-hour-rank1"}, 2,
         e + "--statistic: величина нужна только для карты --plot\n"},
        {{"site", s, "--weather", w, "--averaging", "24-hour", "--plot", files.dir + "/map.png", "--statistic",
          "1-hour-rank1"},
         2, e + "--statistic: нет величины «1-hour-rank1»; есть 24-hour-rank1, 24-hour-rank2\n"},
        {{"site", s, "--weather", w, "--limit", "1-hour=50", "--plot", files.dir + "/map.png", "--statistic",
          "1-hour-exceedances"},
         2, e + "--statistic: на карте — концентрация, а «1-hour-exceedances» — число превышений\n"},
        {{"site", s, "--weather", w, "--plot", files.dir + "/map.jpg", "--statistic", "1-hour-rank1"}, 2,
         e + "--plot: нужен файл .svg или .png, а не «" + files.dir + "/map.jpg»\n"},
        {{"site", s, "--weather", w, "--part", "2/3", "--asc-dir", files.dir + "/maps"}, 2,
         e + "--asc-dir: часть 2/3 не содержит всей сетки площадки\n"},
        {{"site", files.dir + "/bad.toml", "--weather", w}, 2,
         e + files.dir + "/bad.toml:7:12: emission: мощность выброса должна быть больше 0, а не 0\n"},
        {{"site", files.dir + "/none.toml", "--weather", w}, 2,
         e + files.dir + "/none.toml: не удалось прочитать файл: нет такого файла или папки\n"},
        {{"site", s, "--weather", files.dir + "/bad.csv"}, 2, ""},
        {{"weather", files.dir + "/bad.csv"}, 2, ""},
        {{"weather", w, "--wind-rose", files.dir + "/rose.gif"}, 2,
         e + "--wind-rose: нужен файл .svg или .png, а не «" + files.dir + "/rose.gif»\n"},
        {{"weather", w, "--site", files.dir + "/bad.toml"}, 2,
         e + files.dir + "/bad.toml:7:12: emission: мощность выброса должна быть больше 0, а не 0\n"},
    };
    for (const ErrorCase& c : cases) {
        std::string line;
        for (const std::string& arg : c.args)
            line += arg + " ";
        SCOPED_TRACE(line);
        std::vector<std::string> args = c.args;
        args.insert(args.end(), {"-o", out});
        const CliRun run = RunCli(args);
        EXPECT_EQ(run.status, c.status);
        if (c.message.empty())  // the weather reader's own text, at its place
            EXPECT_TRUE(run.err.starts_with(e + files.dir + "/bad.csv:3:")) << run.err;
        else
            EXPECT_EQ(run.err, c.message);
        EXPECT_EQ(run.out, "");
        EXPECT_FALSE(std::filesystem::exists(out));
        EXPECT_FALSE(std::filesystem::exists(files.dir + "/maps"));
    }
}

TEST(CliSite, AFailureAfterTheRunLeavesEveryEarlierFileAsItWas)
{
    const Files files = WriteFiles("cli_site_late");
    const std::string maps = files.dir + "/maps";
    std::filesystem::create_directories(maps);
    for (const char* name : {"results.csv", "hourly.csv", "maps/24-hour-rank1.asc"})
        std::ofstream(files.dir + "/" + name) << "earlier\n";
    // Two days have no third greatest day: known once the run has counted
    // the blocks.
    const CliRun run = RunCli(Site(files, {"--ranks", "3", "-o", files.dir + "/results.csv", "--hourly",
                                           files.dir + "/hourly.csv", "--asc-dir", maps}));
    EXPECT_EQ(run.status, 2);
    EXPECT_EQ(run.err, "veltrane-cli: --asc-dir: у «24-hour-rank3» нет значений: в погоде меньше блоков, "
                       "чем этот ранг\n");
    for (const char* name : {"results.csv", "hourly.csv", "maps/24-hour-rank1.asc"})
        EXPECT_EQ(FileText(files.dir + "/" + name), "earlier\n") << name;
    EXPECT_EQ(FolderFiles(maps), std::vector<std::string>{"24-hour-rank1.asc"});
    EXPECT_EQ(FolderFiles(files.dir),
              (std::vector<std::string>{"hourly.csv", "hours.csv", "maps", "plant.toml", "results.csv"}));
}

TEST(CliSite, ARunThatWouldNotFitInTheMemoryIsRefusedBeforeAnyWork)
{
    const Files files = WriteFiles("cli_site_memory");
    {
        // A million receptors over a century of hours (the file's hour of
        // each New Year, the rest missing): the 90th percentile alone keeps
        // a tenth of every receptor's blocks, about 1.6 TB over these periods.
        std::string site = kSite;
        const std::size_t grid = site.find("[grid]");
        site.replace(grid, site.find("[polar]") - grid,
                     "[grid]\nx-from = 0\nx-to = 99900\nx-step = 100\n"
                     "y-from = 0\ny-to = 99900\ny-step = 100\n\n");
        std::ofstream(files.site) << site;
        std::ofstream weather(files.weather);
        weather << "date,hour,wind-direction,wind-speed,air-temperature,class\n";
        for (int year = 1921; year <= 2020; ++year)
            weather << year << "-01-01,1,90,3,10,D\n";
        weather << "2020-12-31,24,90,3,10,D\n";
    }
    const std::string out = files.dir + "/results.csv";
    const CliRun run = RunCli(Site(files, {"--percentiles", "90", "--averaging", "1-hour", "2-hour", "3-hour",
                                           "4-hour", "6-hour", "8-hour", "12-hour", "24-hour", "-o", out}));
    EXPECT_EQ(run.status, 2);
    const std::string start = "veltrane-cli: расчёту площадки нужно около ";
    ASSERT_TRUE(run.err.starts_with(start)) << run.err;
    // Terabytes, whatever the machine has.
    const std::size_t figure = run.err.find(' ', start.size());
    EXPECT_GE(std::stod(run.err.substr(start.size(), figure - start.size())), 1000.0) << run.err;
    EXPECT_NE(run.err.find(" ГБ памяти, а у компьютера её "), std::string::npos) << run.err;
    EXPECT_TRUE(run.err.ends_with(": возьмите меньше приёмников (или считайте их частями: --part K/N), "
                                  "процентили выше или меньше периодов осреднения (процентиль P хранит "
                                  "в каждом приёмнике (100 − P) % блоков каждого периода) или погоду "
                                  "за более короткий срок\n"))
        << run.err;
    EXPECT_EQ(run.out, "");
    EXPECT_FALSE(std::filesystem::exists(out));
}

TEST(CliSite, AnErrorNoCommandExpectsIsSaidWithStatusTwo)
{
    // Threads the system will not start, under limits of prlimit: their
    // std::system_error is no error a command expects. With a stack limit
    // of 100 TB, the default size of a thread's stack, no thread starts;
    // with 1 GB in an address space of 1.5 GB the first starts and the
    // second does not, which with --hourly once left the first waiting for
    // it between hours for ever.
    const Files files = WriteFiles("cli_site_threads");
    const std::string out = files.dir + "/results.csv";
    const std::string hourly = files.dir + "/hourly.csv";
    const struct {
        std::vector<std::string> limits;
        std::vector<std::string> options;
    } cases[] = {
        {{"--stack=100000000000000"}, {"--threads", "2"}},
#ifndef __SANITIZE_ADDRESS__ // its shadow memory alone is larger than the address space
        {{"--stack=1000000000", "--as=1500000000"}, {"--threads", "2", "--hourly", hourly}},
#endif
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.limits.back());
        // A run that never ends ends here, as status 124.
        std::vector<std::string> args = {"60", "/usr/bin/prlimit"};
        args.insert(args.end(), c.limits.begin(), c.limits.end());
        args.push_back(CliPath());
        std::vector<std::string> options = c.options;
        options.insert(options.end(), {"-o", out});
        for (const std::string& arg : Site(files, options))
            args.push_back(arg);
        const CliRun run = RunProgram("/usr/bin/timeout", args);
        EXPECT_EQ(run.status, 2);
        EXPECT_EQ(run.err, "veltrane-cli: непредвиденная ошибка: Resource temporarily unavailable\n");
        EXPECT_EQ(run.out, "");
        EXPECT_FALSE(std::filesystem::exists(out));
        EXPECT_FALSE(std::filesystem::exists(hourly));
    }
}

TEST(CliSite, ReceptorHoursWhereTheModelFaultsAreCountedAndLeftOutWithStatusOne)
{
    const Files files = WriteFiles("cli_site_faulted");
    // The boiler's plume overflows wherever it arrives; the dryer's does not.
    std::string site = kSite;
    site.replace(site.find("emission = 100"), 14, "emission = 1e308");
    std::ofstream(files.site) << site;
    const CliRun run = RunCli(Site(files, {"--format", "csv", "-o", files.dir + "/results.csv"}));
    EXPECT_EQ(run.status, 1);
    const auto rows = CsvRows(FileText(files.dir + "/results.csv"));
    ASSERT_EQ(rows.size(), 1 + kReceptors);
    std::size_t faults = 0;
    bool computed = false;
    for (std::size_t i = 1; i < rows.size(); ++i) {
        faults += std::size_t(Number(rows[i].back()));
        computed = computed || Number(rows[i][3]) > 0;
    }
    EXPECT_GT(faults, 0u);
    EXPECT_TRUE(computed);  // the dryer's hours still count
    EXPECT_EQ(run.err, "veltrane-cli: модель дала ошибку в " + std::to_string(faults) +
                           " часах приёмников; эти часы не вошли в их значения, число — в столбце faults\n");
}

TEST(CliSite, CtrlCStopsTheRunAndWritesNothing)
{
    const Files files = WriteFiles("cli_site_interrupted");
    {
        // 400 000 receptors over a year: minutes of work.
        std::string site = kSite;
        site.replace(site.find("x-step = 500"), 12, "x-step = 1");
        site.replace(site.find("y-step = 1000"), 13, "y-step = 10");
        std::ofstream(files.site) << site;
        std::ofstream weather(files.weather);
        weather << "date,hour,wind-direction,wind-speed,air-temperature,class\n";
        using namespace std::chrono;
        for (sys_days day = 2023y / 1 / 1; day < sys_days(2024y / 1 / 1); day += days(1)) {
            const year_month_day date(day);
            for (int hour = 1; hour <= 24; ++hour)
                weather << int(date.year()) << '-' << unsigned(date.month()) / 10 << unsigned(date.month()) % 10
                        << '-' << unsigned(date.day()) / 10 << unsigned(date.day()) % 10 << ',' << hour << ','
                        << hour * 15 << ",3,10,D\n";
        }
    }
    const std::string results = files.dir + "/results.csv";
    std::ofstream(results) << "earlier results\n";
    const StartedCli started = StartCli(Site(files, {"-o", results, "--hourly", files.dir + "/hourly.csv",
                                                     "--asc-dir", files.dir + "/maps"}));
    std::this_thread::sleep_for(std::chrono::milliseconds(1500));
    kill(started.pid, SIGINT);
    const CliRun run = FinishCli(started);
    EXPECT_EQ(run.status, 130);
    EXPECT_EQ(run.err, "veltrane-cli: прервано\n");
    EXPECT_EQ(FileText(results), "earlier results\n");
    EXPECT_EQ(FolderFiles(files.dir), (std::vector<std::string>{"hours.csv", "plant.toml", "results.csv"}));
}

TEST(CliWeather, ListsTheHoursAsTheRunUsesThemAndDrawsTheWindRose)
{
    const Files files = WriteFiles("cli_weather");
    const std::string rose = files.dir + "/rose.png";
    const CliRun run = RunCli({"weather", files.weather, "--site", files.site, "--format", "csv", "--wind-rose", rose});
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.err, "");
    const std::string listing = run.out.substr(0, run.out.find("\n\n") + 1);
    const auto rows = CsvRows(listing);
    ASSERT_EQ(rows.size(), 1u + kHours);
    EXPECT_EQ(rows[0], (std::vector<std::string>{"date", "hour", "wind-direction", "wind-speed", "air-temperature",
                                                 "class", "mixing-height", "status"}));
    std::map<std::string, int> statuses;
    for (std::size_t k = 1; k < rows.size(); ++k)
        ++statuses[rows[k].back()];
    EXPECT_EQ(statuses, (std::map<std::string, int>{{"ok", kHours - kCalm - kMissing}, {"calm", kCalm},
                                                   {"missing", kMissing}}));
    const auto summary = CsvRows(run.out.substr(listing.size() + 1));
    ASSERT_EQ(summary.size(), 2u);
    EXPECT_EQ(summary[1][0], std::to_string(kHours));
    EXPECT_EQ(summary[1][1], std::to_string(kCalm));
    EXPECT_EQ(summary[1][2], std::to_string(kMissing));

    const QImage image(QString::fromStdString(rose));
    ASSERT_FALSE(image.isNull());
    EXPECT_EQ(image.size(), QSize(1000, 640));
    std::set<QRgb> colours;
    for (int y = 0; y < image.height(); y += 2)
        for (int x = 0; x < image.width(); x += 2)
            colours.insert(image.pixel(x, y));
    EXPECT_GT(colours.size(), 50u);
}

} // namespace

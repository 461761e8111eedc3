// ISCST3 runstreams: EPA's example and the speed runstream read whole, each
// rule of the records on small runstreams, and what is refused, where.

#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "formats/errors.h"
#include "formats/runstream.h"

namespace {

const std::filesystem::path kIsc = std::filesystem::path(VELTRANE_SOURCE_DIR) / "../shared/data/isc";

// A runstream of one stack and one receptor; each pathway's records
// replaceable. Its lines: CO STARTING 1, CO's records 2-6, CO FINISHED 7,
// SO STARTING 8, SO's 9-11, SO FINISHED 12, RE STARTING 13, RE's 14, RE
// FINISHED 15, ME STARTING 16, ME's 17-20, ME FINISHED 21, OU STARTING 22,
// OU's 23, OU FINISHED 24 (with the records as given here).
struct Parts {
    std::string co = "   TITLEONE  A test\n"
                     "   MODELOPT  DFAULT RURAL CONC\n"
                     "   AVERTIME  1 24 PERIOD\n"
                     "   POLLUTID  SO2\n"
                     "   RUNORNOT  RUN\n";
    std::string so = "   LOCATION  S1 POINT 10 20\n"
                     "   SRCPARAM  S1 1 35 432 11.7 2.4\n"
                     "   SRCGROUP  ALL\n";
    std::string re = "   DISCCART  100 0\n";
    std::string me = "   INPUTFIL  met.asc\n"
                     "   ANEMHGHT  10\n"
                     "   SURFDATA  94823 1964\n"
                     "   UAIRDATA  94823 1964\n";
    std::string ou = "   RECTABLE  ALLAVE FIRST\n";

    std::string Text() const
    {
        return "CO STARTING\n" + co + "CO FINISHED\nSO STARTING\n" + so + "SO FINISHED\nRE STARTING\n" + re +
               "RE FINISHED\nME STARTING\n" + me + "ME FINISHED\nOU STARTING\n" + ou + "OU FINISHED\n";
    }
};

Runstream Parse(const std::string& text, const std::string& directory = "/data")
{
    return ParseRunstream(text, "run.inp", directory);
}

// What reading text throws, or "" when it reads.
std::string Refusal(const std::string& text, const std::string& directory = "/data")
{
    try {
        Parse(text, directory);
    } catch (const InputError& error) {
        return error.what();
    }
    return "";
}

Parts With(std::string Parts::*part, std::string records)
{
    Parts parts;
    parts.*part = std::move(records);
    return parts;
}

TEST(Runstream, IsRecognisedByItsFirstRecord)
{
    const struct {
        std::string text;
        bool runstream;
    } cases[] = {
        {"CO STARTING\n", true},
        {"** comment\n\n   co  starting\n", true},
        {"\xEF\xBB\xBF" "Co Starting\r\n", true},
        {"CO FINISHED\n", false},
        {"SO STARTING\n", false},
        {"COSTARTING\n", false},
        {"terrain = \"rural\"\n", false},
        {"", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(IsRunstream(c.text), c.runstream) << c.text;
}

TEST(Runstream, EpaExampleReadsWhole)
{
    if (!std::filesystem::exists(kIsc / "TEST-ST.INP"))
        GTEST_SKIP() << "no " << (kIsc / "TEST-ST.INP");
    const Runstream run = ReadRunstream((kIsc / "TEST-ST.INP").string());
    EXPECT_EQ(run.title1, "A Simple Example Problem for the ISCST Model");
    EXPECT_TRUE(run.dfault && run.rural && !run.urban);
    EXPECT_EQ(run.averagingTimes, (std::vector<int>{3, 24, kPeriod}));
    EXPECT_EQ(run.pollutant, "SO2");
    EXPECT_FALSE(run.runNot);
    EXPECT_TRUE(run.listingFiles);
    EXPECT_FALSE(run.flagpoleDefault);

    ASSERT_EQ(run.sources.size(), 1u);
    const RunstreamSource& s = run.sources[0];
    EXPECT_EQ(s.id, "STACK1");
    EXPECT_EQ(s.emission, 1.0);
    EXPECT_EQ(s.height, 35.0);
    EXPECT_EQ(s.temperature, 432.0);
    EXPECT_EQ(s.velocity, 11.7);
    EXPECT_EQ(s.diameter, 2.4);
    EXPECT_TRUE(s.building);
    for (const double height : s.buildingHeights)
        EXPECT_EQ(height, 34.0);
    // As the listing's building table prints them, rounded to 0.1 m.
    const double widths[36] = {35.4, 36.5, 36.4, 35.2, 32.9, 29.7, 25.5, 20.6, 15.0, 20.6, 25.5, 29.7,
                               32.9, 35.2, 36.4, 36.5, 35.4, 33.3, 35.4, 36.5, 0.0,  35.2, 32.9, 29.7,
                               25.5, 20.6, 15.0, 20.6, 25.5, 29.7, 32.9, 35.2, 36.4, 36.5, 35.4, 33.3};
    for (std::size_t i = 0; i < 36; ++i)
        EXPECT_NEAR(s.buildingWidths[i], widths[i], 0.05) << "sector " << i + 1;
    ASSERT_EQ(run.groups.size(), 1u);
    EXPECT_EQ(run.groups[0].id, "ALL");
    EXPECT_EQ(run.groups[0].sources, (std::vector<std::size_t>{0}));

    // The period POSTFILE that ISCST3 wrote for this run has one line per
    // receptor, in its order; ISCST3 computes them in single precision.
    std::ifstream post(kIsc / "TEST-ST-files/PSTANALL.FIL");
    ASSERT_TRUE(post) << "no PSTANALL.FIL";
    ASSERT_EQ(run.receptors.size(), 180u);
    std::string line;
    std::size_t i = 0;
    while (std::getline(post, line)) {
        if (line.starts_with('*'))
            continue;
        std::istringstream fields(line);
        double x = 0, y = 0;
        fields >> x >> y;
        ASSERT_LT(i, run.receptors.size());
        EXPECT_NEAR(run.receptors[i].x, x, 1e-3) << "receptor " << i + 1;
        EXPECT_NEAR(run.receptors[i].y, y, 1e-3) << "receptor " << i + 1;
        EXPECT_EQ(run.receptors[i].network, "POL1");
        EXPECT_EQ(run.receptors[i].flagpole, 0.0);
        ++i;
    }
    EXPECT_EQ(i, 180u);

    EXPECT_EQ(run.weatherPath, (kIsc / "PREPIT.ASC").string());
    EXPECT_FALSE(run.weatherFormat);
    EXPECT_DOUBLE_EQ(run.anemometerHeight, 6.096);
    EXPECT_EQ(run.surface.id, "94823");
    EXPECT_EQ(run.upperAir.year, 1964);
    ASSERT_EQ(run.days.size(), 1u);
    EXPECT_EQ(run.days[0].from.month, 0);
    EXPECT_EQ(run.days[0].from.day, 1);
    EXPECT_EQ(run.days[0].to.day, 10);

    ASSERT_EQ(run.rankTables.size(), 2u);
    EXPECT_EQ(run.rankTables[0].hours, 3);
    EXPECT_EQ(run.rankTables[0].ranks, (std::vector<int>{1, 2}));
    EXPECT_EQ(run.rankTables[1].hours, 24);
    ASSERT_EQ(run.maxTables.size(), 2u);
    EXPECT_EQ(run.maxTables[1].hours, 24);
    EXPECT_EQ(run.maxTables[1].count, 50);
    ASSERT_EQ(run.maxiFiles.size(), 2u);
    EXPECT_EQ(run.maxiFiles[0].hours, 3);
    EXPECT_EQ(run.maxiFiles[0].threshold, 30.0);
    EXPECT_EQ(run.maxiFiles[1].threshold, 10.0);
    EXPECT_EQ(run.maxiFiles[1].path, "MAXIALL.FIL");
    ASSERT_EQ(run.postFiles.size(), 2u);
    EXPECT_EQ(run.postFiles[0].hours, 24);
    EXPECT_EQ(run.postFiles[1].hours, kPeriod);
    EXPECT_EQ(run.postFiles[1].path, "PSTANALL.FIL");
    ASSERT_EQ(run.plotFiles.size(), 2u);
    EXPECT_EQ(run.plotFiles[0].hours, 3);
    EXPECT_EQ(run.plotFiles[0].rank, 2);
    EXPECT_EQ(run.plotFiles[1].path, "PLT24ALL.FIL");
}

TEST(Runstream, SpeedRunstreamReadsWhole)
{
    if (!std::filesystem::exists(kIsc / "PERF.INP"))
        GTEST_SKIP() << "no " << (kIsc / "PERF.INP");
    const Runstream run = ReadRunstream((kIsc / "PERF.INP").string());
    EXPECT_EQ(run.title2, "Regulatory default options, rural");
    EXPECT_EQ(run.averagingTimes, (std::vector<int>{1, 3, 8, 24, kPeriod}));
    ASSERT_EQ(run.sources.size(), 3u);
    EXPECT_EQ(run.sources[1].x, 300.0);
    EXPECT_EQ(run.sources[1].y, -200.0);
    EXPECT_EQ(run.sources[2].emission, 250.0);
    EXPECT_TRUE(run.sources[0].building);
    EXPECT_FALSE(run.sources[1].building);
    EXPECT_EQ(run.groups[0].sources, (std::vector<std::size_t>{0, 1, 2}));
    ASSERT_EQ(run.receptors.size(), 10216u);
    // The grid x fastest from its first y, then the discrete receptors.
    const struct {
        std::size_t index;
        double x, y;
        const char* network;
    } receptors[] = {{0, -5000, -5000, "CAR1"},   {1, -4900, -5000, "CAR1"}, {101, -5000, -4900, "CAR1"},
                     {10200, 5000, 5000, "CAR1"}, {10201, 100, 0, ""},       {10215, -1200, 400, ""}};
    for (const auto& r : receptors) {
        EXPECT_NEAR(run.receptors[r.index].x, r.x, 1e-9) << r.index;
        EXPECT_NEAR(run.receptors[r.index].y, r.y, 1e-9) << r.index;
        EXPECT_EQ(run.receptors[r.index].network, r.network) << r.index;
    }
    EXPECT_EQ(run.anemometerHeight, 10.0);
    EXPECT_EQ(run.weatherPath, (kIsc / "PIT-64.MET").string());
    ASSERT_EQ(run.rankTables.size(), 4u);
    EXPECT_EQ(run.rankTables[3].hours, 24);
}

TEST(Runstream, RecordsReadAsVolumeOneWritesThem)
{
    // Lower case, continuations, repeats, comments and blank pathways.
    const Runstream run = Parse("** comment\n"
                                "co starting\n"
                                "   titleone  Mixed Case Title\n"
                                "\ttitletwo\tTabbed  title\n"
                                "   modelopt  dfault\n"
                                "             urban conc\n"
                                "co averTime  3 period\n"
                                "   pollutid  nox\n"
                                "   runornot  not\n"
                                "co finished\n"
                                "\n"
                                "so starting\n"
                                "   location  stk1 point 0 0 100\n"
                                "   srcparam  stk1 -2.5 35 -10 11.7 2.4\n"
                                "   buildhgt  stk1 10*20 26*30.5\n"
                                "   emisfact  stk1 season 2*1 0.5\n"
                                "             stk1 season 0\n"
                                "   elevunit  feet\n"
                                "   emisunit  1e3 Grams/Sec Milligrams/M**3\n"
                                "   srcgroup  all\n"
                                "so finished\n"
                                "re starting\n"
                                "   disccart  1 2\n"
                                "re finished\n"
                                "me starting\n"
                                "   inputfil  Met/Pit.Asc (4I2,2F9.4,F6.1,I2,2F7.1)\n"
                                "   anemhght  20 feet\n"
                                "   surfdata  94823 64 PITTSBURGH\n"
                                "   uairdata  94823 64\n"
                                "   startend  64 1 1 64 1 31\n"
                                "   dayrange  3/1-3/15 100 120-130\n"
                                "   windprof  a 6*0.1\n"
                                "   windcats  1.54 3.09 5.14 8.23 10.8\n"
                                "   dthetadz  f 0.01 0.02 0.03 0.04 0.05 0.06\n"
                                "   wdrotate  -3\n"
                                "me finished\n"
                                "ou starting\n"
                                "   rectable  3 first-sixth\n"
                                "             3 10th\n"
                                "   maxtable  allave 10\n"
                                "   daytable  allave\n"
                                "   plotfile  3 all 6th Plot.Fil\n"
                                "   plotfile  period all Period.Plt 30\n"
                                "   postfile  period all plot Post.Fil 21\n"
                                "   maxifile  3 all 1.5e2 Maxi.Fil\n"
                                "ou finished\n",
                                "/data/run");
    EXPECT_EQ(run.title1, "Mixed Case Title");
    EXPECT_EQ(run.title2, "Tabbed  title");
    EXPECT_TRUE(run.dfault && run.urban && !run.rural);
    EXPECT_EQ(run.averagingTimes, (std::vector<int>{3, kPeriod}));
    EXPECT_EQ(run.pollutant, "NOX");
    EXPECT_TRUE(run.runNot);
    const RunstreamSource& s = run.sources[0];
    EXPECT_EQ(s.id, "STK1");
    EXPECT_EQ(s.emission, -2.5); // a source taken away
    EXPECT_EQ(s.temperature, -10.0);
    EXPECT_DOUBLE_EQ(s.elevation, 30.48);
    EXPECT_EQ(s.buildingHeights[9], 20.0);
    EXPECT_EQ(s.buildingHeights[10], 30.5);
    EXPECT_EQ(s.buildingHeights[35], 30.5);
    EXPECT_EQ(s.buildingWidths[0], 0.0);
    EXPECT_EQ(s.factorKind, EmissionFactorKind::Season);
    EXPECT_EQ(s.factors, (std::vector<double>{1, 1, 0.5, 0}));
    EXPECT_EQ(run.weatherPath, "/data/run/Met/Pit.Asc");
    EXPECT_EQ(run.weatherFormat, "(4I2,2F9.4,F6.1,I2,2F7.1)");
    EXPECT_DOUBLE_EQ(run.anemometerHeight, 6.096);
    EXPECT_EQ(run.surface.year, 64);
    ASSERT_TRUE(run.period);
    EXPECT_EQ(run.period->endDay, 31);
    EXPECT_EQ(run.period->endHour, 24);
    ASSERT_EQ(run.days.size(), 3u);
    EXPECT_EQ(run.days[0].from.month, 3);
    EXPECT_EQ(run.days[0].to.day, 15);
    EXPECT_EQ(run.days[1].to.day, 100);
    EXPECT_EQ(run.days[2].from.day, 120);
    ASSERT_TRUE(run.windProfile[0]);
    EXPECT_EQ((*run.windProfile[0])[5], 0.1);
    EXPECT_FALSE(run.windProfile[1]);
    EXPECT_EQ((*run.thetaGradient[5])[2], 0.03);
    EXPECT_EQ((*run.windCategories)[4], 10.8);
    EXPECT_EQ(run.rotation, -3.0);
    ASSERT_EQ(run.rankTables.size(), 1u);
    EXPECT_EQ(run.rankTables[0].ranks, (std::vector<int>{1, 2, 3, 4, 5, 6, 10}));
    EXPECT_EQ(run.maxTables[0].count, 10);
    EXPECT_EQ(run.dayTables, (std::vector<int>{3}));
    EXPECT_EQ(run.plotFiles[0].rank, 6);
    EXPECT_EQ(run.plotFiles[0].path, "Plot.Fil");
    EXPECT_EQ(run.plotFiles[1].hours, kPeriod);
    EXPECT_EQ(run.plotFiles[1].rank, 0);
    EXPECT_EQ(run.plotFiles[1].path, "Period.Plt");
    EXPECT_EQ(run.postFiles[0].hours, kPeriod);
    EXPECT_EQ(run.postFiles[0].path, "Post.Fil");
    EXPECT_EQ(run.maxiFiles[0].threshold, 150.0);
    EXPECT_EQ(run.emissionFactor, 1e3);
    EXPECT_EQ(run.emissionLabel, "Grams/Sec");
    EXPECT_EQ(run.outputLabel, "Milligrams/M**3");
}

TEST(Runstream, WeatherColumnsFollowTheFortranFormat)
{
    using Columns = std::vector<std::array<std::size_t, 3>>; // column, width, decimals
    const struct {
        std::string format;
        Columns columns;
    } cases[] = {
        {"", {{1, 2, 0}, {3, 2, 0}, {5, 2, 0}, {7, 2, 0}, {9, 9, 4}, {18, 9, 4}, {27, 6, 1}, {33, 2, 0},
              {35, 7, 1}, {42, 7, 1}}},
        {" (3I2,2X,I2,2(F9.4),E6.1,I2,2F7.1,F9.3)",
         {{1, 2, 0}, {3, 2, 0}, {5, 2, 0}, {9, 2, 0}, {11, 9, 4}, {20, 9, 4}, {29, 6, 1}, {35, 2, 0},
          {37, 7, 1}, {44, 7, 1}}},
        {" (i4,3i3,3f8.2,i2,2f8.0)",
         {{1, 4, 0}, {5, 3, 0}, {8, 3, 0}, {11, 3, 0}, {14, 8, 2}, {22, 8, 2}, {30, 8, 2}, {38, 2, 0},
          {40, 8, 0}, {48, 8, 0}}},
    };
    for (const auto& c : cases) {
        const Runstream run = Parse(With(&Parts::me, "   INPUTFIL  met.asc" + c.format +
                                                         "\n   ANEMHGHT  10\n   SURFDATA  1 64\n   UAIRDATA  1 64\n")
                                        .Text());
        Columns columns;
        for (const RunstreamColumn& column : run.weatherColumns)
            columns.push_back({column.column, column.width, static_cast<std::size_t>(column.decimals)});
        EXPECT_EQ(columns, c.columns) << c.format;
    }
}

TEST(Runstream, RanksAreTheOnesRectableNames)
{
    const struct {
        std::string ranks;
        std::vector<int> expected;
    } cases[] = {
        {"FIRST-SECOND", {1, 2}}, {"FIRST-SIXTH", {1, 2, 3, 4, 5, 6}}, {"6TH", {6}},
        {"1ST 3RD", {1, 3}},      {"2ND-4TH FIRST", {1, 2, 3, 4}},     {"11TH 21ST 22ND 23RD", {11, 21, 22, 23}},
    };
    for (const auto& c : cases) {
        const Runstream run = Parse(With(&Parts::ou, "   RECTABLE  24 " + c.ranks + "\n").Text());
        ASSERT_EQ(run.rankTables.size(), 1u) << c.ranks;
        EXPECT_EQ(run.rankTables[0].hours, 24);
        EXPECT_EQ(run.rankTables[0].ranks, c.expected) << c.ranks;
    }
}

TEST(Runstream, SourceRangesTakeTheNumbersBetween)
{
    Parts parts;
    parts.so.clear();
    for (const char* id : {"STACK1", "STACK2", "STACK10", "STACK1A", "VENT", "BOILER"})
        parts.so += std::string("   LOCATION  ") + id + " POINT 0 0\n   SRCPARAM  " + id + " 1 10 400 5 1\n";
    parts.so += "   BUILDWID  STACK1-STACK2 36*5\n"
                "   SRCGROUP  STACKS STACK1-STACK10\n"
                "   SRCGROUP  LETTERS A-C VENT\n"
                "   SRCGROUP  ALL\n";
    const Runstream run = Parse(parts.Text());
    ASSERT_EQ(run.groups.size(), 3u);
    EXPECT_EQ(run.groups[0].id, "STACKS");
    EXPECT_EQ(run.groups[0].sources, (std::vector<std::size_t>{0, 1, 2}));
    EXPECT_EQ(run.groups[1].sources, (std::vector<std::size_t>{4, 5}));
    EXPECT_EQ(run.groups[2].sources, (std::vector<std::size_t>{0, 1, 2, 3, 4, 5}));
    EXPECT_EQ(run.sources[1].buildingWidths[35], 5.0);
    EXPECT_FALSE(run.sources[2].building);
}

TEST(Runstream, NetworksInIscst3Order)
{
    Parts parts;
    parts.co += "   FLAGPOLE  1.5\n";
    parts.re = "   GRIDPOLR  P1 STA\n"
               "             P1 ORIG S1\n"
               "             P1 DIST 100 200\n"
               "             P1 FLAG 2 3 4\n"
               "             P1 DDIR 90 180\n"
               "             P1 END\n"
               "   DISCCART  5 6 0 2.5\n"
               "   GRIDCART  C1 STA\n"
               "   GRIDCART  C1 XPNTS -10 10\n"
               "   GRIDCART  C1 YPNTS 0 5 7\n"
               "   GRIDCART  C1 FLAG 3 9 8\n"
               "   GRIDCART  C1 END\n"
               "   DISCPOLR  S1 50 270\n";
    const Runstream run = Parse(parts.Text());
    EXPECT_EQ(run.flagpoleDefault, 1.5);
    const struct {
        double x, y, flagpole;
        const char* network;
    } expected[] = {
        {110, 20, 1.5, "P1"}, {210, 20, 1.5, "P1"}, {10, -80, 3, "P1"}, {10, -180, 4, "P1"},
        {5, 6, 2.5, ""},
        {-10, 0, 1.5, "C1"},  {10, 0, 1.5, "C1"},   {-10, 5, 1.5, "C1"}, {10, 5, 1.5, "C1"},
        {-10, 7, 9, "C1"},    {10, 7, 8, "C1"},
        {-40, 20, 1.5, ""},
    };
    ASSERT_EQ(run.receptors.size(), std::size(expected));
    for (std::size_t i = 0; i < std::size(expected); ++i) {
        EXPECT_NEAR(run.receptors[i].x, expected[i].x, 1e-9) << i;
        EXPECT_NEAR(run.receptors[i].y, expected[i].y, 1e-9) << i;
        EXPECT_EQ(run.receptors[i].flagpole, expected[i].flagpole) << i;
        EXPECT_EQ(run.receptors[i].network, expected[i].network) << i;
    }
}

TEST(Runstream, IncludedFilesReadInPlace)
{
    const std::filesystem::path folder = std::filesystem::temp_directory_path() / "veltrane_runstream_test";
    std::filesystem::create_directories(folder / "inc");
    std::ofstream(folder / "inc" / "Points.Re") << "** receptors\nRE DISCCART 1 1\n   DISCCART 2 2\n";
    std::ofstream(folder / "inc" / "bad.re") << "RE DISCCART 1 x\n";
    const Runstream run = Parse(With(&Parts::re, "   INCLUDED  inc/Points.Re\n   DISCCART  3 3\n").Text(),
                                folder.string());
    ASSERT_EQ(run.receptors.size(), 3u);
    EXPECT_EQ(run.receptors[1].x, 2.0);
    EXPECT_EQ(run.receptors[2].x, 3.0);
    const std::string bad = (folder / "inc" / "bad.re").string();
    EXPECT_EQ(Refusal(With(&Parts::re, "   INCLUDED  inc/bad.re\n").Text(), folder.string()),
              bad + ":1:15: 'x' is not a valid floating point value");
    EXPECT_EQ(Refusal(With(&Parts::re, "   INCLUDED  inc/none.re\n").Text(), folder.string()),
              "run.inp:14:14: INCLUDED: " + (folder / "inc" / "none.re").string() +
                  ": не удалось прочитать файл: нет такого файла или папки");
    std::filesystem::remove_all(folder);
}

TEST(Runstream, RefusedAtTheirPlace)
{
    const struct {
        std::string text;
        std::string message;
    } cases[] = {
        // Pathways and records out of place.
        {"** nothing\n", "run.inp: нет «CO STARTING»: файл кончился раньше"},
        {"CO STARTING\n   TITLEONE x\n", "run.inp: нет «CO FINISHED»: файл кончился раньше"},
        {"SO STARTING\n", "run.inp:1:1: ожидается «CO STARTING», а не «SO STARTING»"},
        {"TG STARTING\n", "run.inp:1:1: путь «TG» не поддерживается; пути: CO, SO, RE, ME, OU"},
        {"CO STARTING\n   TITLEONE x\nSO STARTING\n", "run.inp:3:1: нет «CO FINISHED»: путь SO начался раньше"},
        {"CO STARTING\n             x y\n", "run.inp:2:14: нет ключевого слова: запись не продолжает предыдущую"},
        {Parts().Text() + "CO STARTING\n", "run.inp:25:1: после «OU FINISHED» записей не ожидается"},
        {With(&Parts::co, "   TITLEONE  x\n             y\n").Text(),
         "run.inp:3:14: ключевое слово «TITLEONE» не продолжается на следующей записи"},
        // Keywords: unknown, unsupported, twice, missing.
        {With(&Parts::co, Parts().co + "   SAVEFILE  x\n").Text(),
         "run.inp:7:4: ключевое слово «SAVEFILE» на пути CO не поддерживается"},
        {With(&Parts::so, Parts().so + "   AREAVERT  S1 0 0\n").Text(),
         "run.inp:12:4: ключевое слово «AREAVERT» на пути SO не поддерживается"},
        {With(&Parts::co, Parts().co + "   MODELOPT  DFAULT RURAL\n").Text(),
         "run.inp:7:4: ключевое слово «MODELOPT» уже было (строка 3)"},
        {With(&Parts::co, "   TITLEONE  x\n   MODELOPT  RURAL\n   AVERTIME  1\n   POLLUTID  SO2\n").Text(),
         "run.inp:6:4: на пути CO нет ключевого слова «RUNORNOT»"},
        {With(&Parts::me, "   INPUTFIL  met.asc\n   SURFDATA  1 64\n   UAIRDATA  1 64\n").Text(),
         "run.inp:20:4: на пути ME нет ключевого слова «ANEMHGHT»"},
        // CO.
        {With(&Parts::co, "   TITLEONE  x\n   MODELOPT  DFAULT DDEP RURAL\n").Text(),
         "run.inp:3:21: MODELOPT: параметр «DDEP» не поддерживается; можно: DFAULT, CONC, RURAL, URBAN, "
         "GRDRIS, NOSTD, NOBID, NOCALM, MSGPRO"},
        {With(&Parts::co, "   TITLEONE  x\n   MODELOPT  RURAL URBAN\n").Text(),
         "run.inp:3:20: MODELOPT: RURAL и URBAN вместе: нужен один из них"},
        {With(&Parts::co, "   TITLEONE  x\n   MODELOPT  DFAULT\n   AVERTIME  1\n   POLLUTID  SO2\n"
                          "   RUNORNOT  RUN\n").Text(),
         "run.inp:3:4: MODELOPT: нужен RURAL или URBAN"},
        {With(&Parts::co, Parts().co + "   TERRHGTS  ELEV\n").Text(),
         "run.inp:7:14: TERRHGTS: поддерживается только FLAT (ровная местность), а не «ELEV»"},
        {With(&Parts::co, "   TITLEONE  x\n   AVERTIME  1 5\n").Text(),
         "run.inp:3:16: AVERTIME: время осреднения должно быть 1, 2, 3, 4, 6, 8, 12 или 24 ч либо PERIOD, а не 5"},
        {With(&Parts::co, "   TITLEONE  x\n   AVERTIME  1 MONTH\n").Text(),
         "run.inp:3:16: AVERTIME: среднее MONTH не поддерживается"},
        {With(&Parts::co, "   TITLEONE  x\n   AVERTIME  24 24\n").Text(),
         "run.inp:3:17: AVERTIME: время осреднения 24 уже есть"},
        {With(&Parts::co, "   TITLEONE  x\n   HALFLIFE  3600\n   DCAYCOEF  0.1\n").Text(),
         "run.inp:4:4: HALFLIFE и DCAYCOEF вместе: нужен один из них"},
        {With(&Parts::co, "   TITLEONE  x\n   RUNORNOT  MAYBE\n").Text(),
         "run.inp:3:14: RUNORNOT: ожидается RUN или NOT, а не «MAYBE»"},
        {With(&Parts::co, "   TITLEONE  x\n   POLLUTID  SO2 NOX\n").Text(),
         "run.inp:3:18: POLLUTID: лишний параметр «NOX» (параметров не больше 1)"},
        {With(&Parts::co, "   TITLEONE\n").Text(), "run.inp:2:13: TITLEONE: мало параметров: нужно не меньше 1, а их 0"},
        // SO.
        {With(&Parts::so, "   LOCATION  A1 AREA 0 0\n").Text(),
         "run.inp:9:17: тип источника «AREA» не поддерживается: только POINT"},
        {With(&Parts::so, "   LOCATION  S1 POINT 0 0\n   LOCATION  s1 POINT 1 1\n").Text(),
         "run.inp:10:14: источник «S1» уже есть (строка 9)"},
        {With(&Parts::so, "   LOCATION  STACK12345 POINT 0 0\n").Text(),
         "run.inp:9:14: LOCATION: имя источника «STACK12345» длиннее 8 знаков"},
        {With(&Parts::so, Parts().so + "   LOCATION  S2 POINT 0 0\n").Text(),
         "run.inp:12:4: LOCATION после SRCGROUP: источники задаются до групп"},
        {With(&Parts::so, "   SRCPARAM  S1 1 35 432 11.7 2.4\n").Text(),
         "run.inp:9:14: SRCPARAM: источника «S1» нет: нужен SO LOCATION раньше"},
        {With(&Parts::so, "   LOCATION  S1 POINT 0 0\n   LOCATION  S2 POINT 0 0\n   SRCPARAM  S1 1 35 432 11.7 2.4\n"
                          "   SRCGROUP  ALL\n").Text(),
         "run.inp:10:14: у источника «S2» нет SO SRCPARAM"},
        {With(&Parts::so, "   LOCATION  S1 POINT 0 0\n   SRCPARAM  S1 1 -35 432 11.7 2.4\n").Text(),
         "run.inp:10:19: SRCPARAM: высота источника не может быть меньше 0, а не -35"},
        {With(&Parts::so, "   LOCATION  S1 POINT 0 0\n   SRCPARAM  S1 1 35 432 11.7\n").Text(),
         "run.inp:10:31: SRCPARAM: мало параметров: нужно не меньше 6, а их 5"},
        {With(&Parts::so, "   LOCATION  S1 POINT 0 0\n   SRCPARAM  S1 1 35 432 11.7 2x4\n").Text(),
         "run.inp:10:31: '2x4' is not a valid floating point value"},
        {With(&Parts::so, Parts().so + "   BUILDHGT  S1 35*10\n").Text(),
         "run.inp:12:14: BUILDHGT: у источника «S1» 35 значений из 36"},
        {With(&Parts::so, Parts().so + "   BUILDHGT  S1 36*10 5\n").Text(),
         "run.inp:12:14: BUILDHGT: у источника «S1» больше 36 значений, по одному на каждые 10°"},
        {With(&Parts::so, Parts().so + "   BUILDHGT  S1 x*10\n").Text(),
         "run.inp:12:17: BUILDHGT: нужно целое число, а не «x»"},
        {With(&Parts::so, Parts().so + "   BUILDHGT  S1 36*\n").Text(), "run.inp:12:20: BUILDHGT: нет числа"},
        {With(&Parts::so, Parts().so + "   BUILDHGT  S1 2000000000*1\n").Text(),
         "run.inp:12:17: BUILDHGT: в повторе «2000000000*1» число повторов должно быть от 1 до 100000"},
        {With(&Parts::so, Parts().so + "   EMISFACT  S1 WSPEED 6*1\n").Text(),
         "run.inp:12:17: EMISFACT: вид «WSPEED» не поддерживается; можно: SEASON, MONTH, HROFDY, STAR, SEASHR"},
        {With(&Parts::so, Parts().so + "   EMISFACT  S1 MONTH 11*1\n").Text(),
         "run.inp:12:14: EMISFACT: у источника «S1» 11 множителей из 12"},
        {With(&Parts::so, "   LOCATION  S1 POINT 0 0\n   SRCPARAM  S1 1 35 432 11.7 2.4\n   SRCGROUP  G1 S2\n").Text(),
         "run.inp:11:17: SRCGROUP: источника «S2» нет: нужен SO LOCATION раньше"},
        {With(&Parts::so, "   LOCATION  S1 POINT 0 0\n   SRCPARAM  S1 1 35 432 11.7 2.4\n   SRCGROUP  G1 T1-T9\n").Text(),
         "run.inp:11:17: SRCGROUP: в диапазоне «T1-T9» нет ни одного источника"},
        {With(&Parts::so, "   LOCATION  S1 POINT 0 0\n   SRCPARAM  S1 1 35 432 11.7 2.4\n   SRCGROUP  G1\n").Text(),
         "run.inp:11:17: SRCGROUP: в группе «G1» не названо ни одного источника"},
        // RE.
        {With(&Parts::re, "   GRIDPOLR  P1 STA\n             P1 DIST 100\n             P1 GDIR 4 0 90\n").Text(),
         "run.inp:14:14: сеть «P1» не закончена: нет записи «P1 END»"},
        {With(&Parts::re, "   GRIDCART  C1 XYINC 0 2 10 0 2 10\n").Text(),
         "run.inp:14:14: GRIDCART: сеть «C1» не начата: нужна запись «C1 STA»"},
        {With(&Parts::re, "   GRIDCART  C1 STA\n             C1 XPNTS 1 2\n             C1 END\n").Text(),
         "run.inp:16:17: GRIDCART: в сети «C1» нет узлов по y (YPNTS)"},
        {With(&Parts::re, "   GRIDCART  C1 STA\n             C1 XYINC 0 2 10 0 0 10\n").Text(),
         "run.inp:15:32: GRIDCART: число узлов должно быть от 1 до 100000, а не 0"},
        {With(&Parts::re, "   GRIDCART  C1 STA\n             C1 XYINC 0 2 10 0 2 10\n"
                          "             C1 FLAG 1 1 2 3\n             C1 END\n").Text(),
         "run.inp:17:14: GRIDCART: в сети «C1» в ряду FLAG 1 3 высот, а узлов 2"},
        {With(&Parts::re, "   GRIDCART  C1 STA\n             C1 XYINC 0 2 10 0 2 10\n             C1 ELEV 3 0 0\n").Text(),
         "run.inp:16:22: GRIDCART: номер ряда должен быть от 1 до 2, а не 3"},
        {With(&Parts::re, "   GRIDPOLR  P1 STA\n             P1 BOUNDARY 1\n").Text(),
         "run.inp:15:17: GRIDPOLR: «BOUNDARY» не поддерживается; можно: STA, ORIG, DIST, GDIR, DDIR, ELEV, FLAG, END"},
        {With(&Parts::re, "   GRIDPOLR  P1 STA\n   GRIDPOLR  P1 STA\n").Text(),
         "run.inp:15:14: GRIDPOLR: сеть «P1» уже есть (строка 14)"},
        {With(&Parts::re, "   DISCPOLR  S9 100 90\n").Text(),
         "run.inp:14:14: DISCPOLR: источника «S9» нет: нужен SO LOCATION раньше"},
        {With(&Parts::re, "   EVALCART  1 2 0 0 A\n").Text(),
         "run.inp:14:4: ключевое слово «EVALCART» на пути RE не поддерживается"},
        {With(&Parts::re, "   ELEVUNIT  FEET\n").Text(), "run.inp:15:4: на пути RE нет ни одного приёмника"},
        // ME.
        {With(&Parts::me, "   INPUTFIL  met.bin UNFORM\n").Text(),
         "run.inp:17:22: INPUTFIL: форма UNFORM не поддерживается: только файл ISC ASCII в столбцах"},
        {With(&Parts::me, "   INPUTFIL  met.asc (4I2,2F9.4\n").Text(),
         "run.inp:17:22: INPUTFIL: «(4I2,2F9.4» не формат Фортрана: ожидаются поля nIw, nFw.d, nX через "
         "запятую в скобках, например (4I2,2F9.4,F6.1,I2,2F7.1)"},
        {With(&Parts::me, "   INPUTFIL  met.asc (4I2,2F9,F6.1,I2,2F7.1)\n").Text(),
         "run.inp:17:22: INPUTFIL: «(4I2,2F9,F6.1,I2,2F7.1)» не формат Фортрана: ожидаются поля nIw, nFw.d, "
         "nX через запятую в скобках, например (4I2,2F9.4,F6.1,I2,2F7.1)"},
        {With(&Parts::me, "   INPUTFIL  met.asc (4I2,2F9.4,F6.1,F2.0,2F7.1)\n").Text(),
         "run.inp:17:22: INPUTFIL: в формате 8-е значение (класс устойчивости) читается как целое, I"},
        {With(&Parts::me, "   INPUTFIL  met.asc (4I2,2F9.4,F6.1,I2)\n").Text(),
         "run.inp:17:22: INPUTFIL: в формате 8 значений, а запись ISC держит 10: год, месяц, день, час, "
         "направление потока, скорость ветра, температура, класс устойчивости, две высоты перемешивания"},
        {With(&Parts::me, "   ANEMHGHT  10 YARDS\n").Text(), "run.inp:17:17: ANEMHGHT: единицы METERS или FEET, а не «YARDS»"},
        {With(&Parts::me, "   ANEMHGHT  0\n").Text(),
         "run.inp:17:14: ANEMHGHT: высота измерения скорости ветра должна быть больше 0, а не 0"},
        {With(&Parts::me, "   STARTEND  64 13 1 64 12 31\n").Text(),
         "run.inp:17:17: STARTEND: месяц должен быть от 1 до 12, а не 13"},
        {With(&Parts::me, "   STARTEND  1964 12 31 64 1 1\n").Text(), "run.inp:17:25: STARTEND: конец раньше начала"},
        {With(&Parts::me, "   DAYRANGE  1-10 3/15-3/1\n").Text(),
         "run.inp:17:19: DAYRANGE: «3/15-3/1»: конец раньше начала"},
        {With(&Parts::me, "   DAYRANGE  1-400\n").Text(),
         "run.inp:17:14: DAYRANGE: «1-400» не день: ожидается день года (1–366) или месяц/день, например 3/15"},
        {With(&Parts::me, "   WINDPROF  G 6*0.1\n").Text(),
         "run.inp:17:14: WINDPROF: класс устойчивости должен быть от A до F, а не «G»"},
        {With(&Parts::me, "   WINDPROF  A 5*0.1\n").Text(),
         "run.inp:17:14: WINDPROF: нужно 6 значений, по одному на категорию скорости ветра, а их 5"},
        // OU.
        {With(&Parts::ou, "   RECTABLE  3 FIRST\n").Text(), "run.inp:23:14: RECTABLE: времени осреднения 3 нет в CO AVERTIME"},
        {With(&Parts::ou, "   RECTABLE  DAILY FIRST\n").Text(),
         "run.inp:23:14: RECTABLE: «DAILY» не время осреднения: ожидаются часы из CO AVERTIME или ALLAVE"},
        {With(&Parts::ou, "   POSTFILE  0 ALL PLOT post.txt\n").Text(),
         "run.inp:23:14: POSTFILE: «0» не время осреднения: ожидаются часы из CO AVERTIME или PERIOD"},
        {With(&Parts::ou, "   RECTABLE  PERIOD FIRST\n").Text(),
         "run.inp:23:14: RECTABLE: нужно краткосрочное время осреднения, а не PERIOD"},
        {With(&Parts::ou, "   RECTABLE  24 FIRST-ZEROTH\n").Text(),
         "run.inp:23:17: RECTABLE: «ZEROTH» не номер места: ожидается FIRST, SECOND, …, 1ST, 2ND, 3RD, 4TH…"},
        {With(&Parts::ou, "   RECTABLE  24 2ST\n").Text(),
         "run.inp:23:17: RECTABLE: «2ST» не номер места: ожидается FIRST, SECOND, …, 1ST, 2ND, 3RD, 4TH…"},
        {With(&Parts::ou, "   RECTABLE  24 THIRD-FIRST\n").Text(),
         "run.inp:23:17: RECTABLE: «THIRD-FIRST»: место в конце меньше, чем в начале"},
        {With(&Parts::ou, "   RECTABLE  24 1ST-1000TH\n").Text(),
         "run.inp:23:17: RECTABLE: место должно быть от 1 до 999, а не 1000TH"},
        {With(&Parts::ou, "   MAXTABLE  ALLAVE 0\n").Text(), "run.inp:23:21: MAXTABLE: длина списка должна быть от 1, а не 0"},
        {With(&Parts::ou, "   POSTFILE  24 ALL UNFORM post.bin\n").Text(),
         "run.inp:23:21: POSTFILE: формат UNFORM (двоичный файл) не поддерживается: только PLOT"},
        {With(&Parts::ou, "   POSTFILE  24 G9 PLOT post.txt\n").Text(),
         "run.inp:23:17: POSTFILE: группы источников «G9» нет в SO SRCGROUP"},
        {With(&Parts::ou, "   MAXIFILE  PERIOD ALL 10 maxi.txt\n").Text(),
         "run.inp:23:14: MAXIFILE: нужно краткосрочное время осреднения, а не PERIOD"},
        {With(&Parts::ou, "   RECTABLE  24 FIRST\n   PLOTFILE  24 ALL 2ND plot.txt\n").Text(),
         "run.inp:24:4: PLOTFILE: место 2 выше тех, что даёт RECTABLE для 24 ч (до 1)"},
        {With(&Parts::ou, "   TOXXFILE  24 10 tox.bin\n").Text(),
         "run.inp:23:4: ключевое слово «TOXXFILE» на пути OU не поддерживается"},
        {With(&Parts::ou, "   INCLUDED  /dev/zero\n").Text(), "run.inp:23:14: INCLUDED: «/dev/zero» не обычный файл"},
        {With(&Parts::ou, "   INCLUDED  a.inc\n   INCLUDED  b.inc\n").Text(),
         "run.inp:23:14: INCLUDED: /data/a.inc: не удалось прочитать файл: нет такого файла или папки"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Refusal(c.text), c.message) << c.text;
}

} // namespace

// Weather files as the command line names them: the format by name or by the
// file's first lines, the reading of a path and its errors, and the public
// files of ../shared/data where they are at hand.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "weather/weatherfile.h"

namespace {

const std::string kIsdLine =
    "0162875760999992019010100004-34810-058530FM-12+002099999V0201401N0026122000199010000199+02301+01541101031"
    "ADDGF102991021999030001999999\n";

TEST(WeatherFormat, IsNamedAsOnTheCommandLine)
{
    EXPECT_EQ(WeatherFormatNamed("isc"), WeatherFormat::Isc);
    EXPECT_EQ(WeatherFormatNamed("csv"), WeatherFormat::Csv);
    EXPECT_EQ(WeatherFormatNamed("isd"), WeatherFormat::Isd);
    EXPECT_FALSE(WeatherFormatNamed("ISC"));
    EXPECT_FALSE(WeatherFormatNamed(""));
}

TEST(WeatherFormat, IsRecognisedFromTheFirstLines)
{
    const struct {
        const char* what;
        std::string text;
        std::optional<WeatherFormat> format;
    } cases[] = {
        {"ISC", " 94823     64  94823     64\n64 1 1 1 251.0000   3.0866 268.1 5  517.2  455.0\n", WeatherFormat::Isc},
        {"ISC header alone", " 94823     64  94823     64\r\n", WeatherFormat::Isc},
        {"CSV", "date,hour,wind-direction,wind-speed,air-temperature,class\n", WeatherFormat::Csv},
        {"CSV in another order", "\xEF\xBB\xBFhour,wind-speed,date\r\n", WeatherFormat::Csv},
        {"ISD", kIsdLine, WeatherFormat::Isd},
        {"three numbers", "94823 64 94823\n", std::nullopt},
        {"a record first", "64 1 1 1 251.0000   3.0866 268.1 5  517.2  455.0\n", std::nullopt},
        {"ISC header, then text", " 94823     64  94823     64\nhello world\n", std::nullopt},
        {"short ISD", kIsdLine.substr(0, 100), std::nullopt},
        {"text", "hello\n", std::nullopt},
        {"nothing", "", std::nullopt},
    };
    for (const auto& c : cases)
        EXPECT_EQ(DetectWeatherFormat(c.text), c.format) << c.what;
}

class ReadWeatherTest : public testing::Test {
protected:
    std::string Write(const std::string& name, const std::string& text)
    {
        const std::filesystem::path path = std::filesystem::path(testing::TempDir()) / name;
        std::ofstream(path, std::ios::binary) << text;
        return path.string();
    }
};

TEST_F(ReadWeatherTest, DetectsTheFormatAndNamesThePathInErrors)
{
    const std::string csv = Write("w1.csv", "date,hour,wind-direction,wind-speed,air-temperature,class\n"
                                            "2019-01-01,1,90,3,10,D\n2019-01-01,2,90,x,10,D\n");
    try {
        ReadWeather(csv, std::nullopt, {});
        FAIL() << "no error";
    } catch (const WeatherError& error) {
        EXPECT_EQ(error.what(), csv + ":3:4: не число: «x»");
    }
    const std::string isc = Write("w2.asc", " 94823     64  94823     64\n"
                                            "64 1 1 1 251.0000   3.0866 268.1 5  517.2  455.0\n");
    EXPECT_EQ(ReadWeather(isc, std::nullopt, {}).size(), 1u);
    // The format given wins over the look of the file.
    EXPECT_THROW(ReadWeather(isc, WeatherFormat::Csv, {}), WeatherError);

    const std::string unknown = Write("w3.txt", "hello\n");
    try {
        ReadWeather(unknown, std::nullopt, {});
        FAIL() << "no error";
    } catch (const WeatherError& error) {
        EXPECT_EQ(error.what(), unknown + ": формат погоды не распознан: ожидается файл ISC, CSV или ISD "
                                          "(--weather-format isc|csv|isd)");
    }
    const std::string absent = (std::filesystem::path(testing::TempDir()) / "absent.csv").string();
    try {
        ReadWeather(absent, std::nullopt, {});
        FAIL() << "no error";
    } catch (const WeatherError& error) {
        EXPECT_EQ(error.what(), absent + ": не удалось прочитать файл: нет такого файла или папки");
    }
}

// The public files behind the README's examples, where the machine has them.
const std::filesystem::path kShared = std::filesystem::path(VELTRANE_SOURCE_DIR) / "../shared/data";

TEST(RealWeather, PittsburghIscFilesReadWhole)
{
    if (!std::filesystem::exists(kShared / "PIT-64.MET"))
        GTEST_SKIP() << "no " << (kShared / "PIT-64.MET");
    WeatherSite site;
    const WeatherSummary year = Summarize(ReadWeather((kShared / "PIT-64.MET").string(), std::nullopt, site));
    EXPECT_EQ(year.hours, 8784u);
    EXPECT_EQ(year.calm, 592u);
    EXPECT_EQ(year.missing, 0u); // 999.0 m mixing heights included
    const WeatherSummary january = Summarize(ReadWeather((kShared / "PREPIT.ASC").string(), std::nullopt, site));
    EXPECT_EQ(january.hours, 480u);
    EXPECT_EQ(january.last->date, (CivilDate{1964, 1, 20}));
    EXPECT_EQ(january.last->hour, 24);
}

TEST(RealWeather, EzeizaIsdFileReadsAsAYearOfLocalHours)
{
    if (!std::filesystem::exists(kShared / "875760-99999-2019"))
        GTEST_SKIP() << "no " << (kShared / "875760-99999-2019");
    WeatherSite site;
    site.latitude = -34.82;
    site.longitude = -58.54;
    site.timeZone = -3;
    const WeatherSummary summary =
        Summarize(ReadWeather((kShared / "875760-99999-2019").string(), std::nullopt, site));
    // The first report, 00:00 UTC on 1 January, is 21:00 on 31 December.
    EXPECT_EQ(summary.first->date, (CivilDate{2018, 12, 31}));
    EXPECT_EQ(summary.first->hour, 21);
    EXPECT_EQ(summary.hours, 8760u);
    EXPECT_LT(summary.missing, summary.hours / 10);
}

} // namespace

// The reader of CSV hourly observations: columns in any order, classes given
// or estimated from the cloud cover, empty cells, and every fault at its line
// and column.

#include <gtest/gtest.h>

#include <string>

#include "weather/weatherfile.h"

namespace {

const std::string kClassHeader = "date,hour,wind-direction,wind-speed,air-temperature,class\n";
const std::string kCoverHeader = "date,hour,wind-direction,wind-speed,air-temperature,cloud-cover,ceiling\n";

// Ezeiza, where the real ISD file of the tests comes from.
WeatherSite Ezeiza()
{
    WeatherSite site;
    site.latitude = -34.82;
    site.longitude = -58.54;
    site.timeZone = -3;
    return site;
}

std::vector<WeatherHour> Parse(const std::string& text, const WeatherSite& site = Ezeiza())
{
    return ParseWeather(text, "w.csv", WeatherFormat::Csv, site);
}

std::string ErrorOf(const std::string& text, const WeatherSite& site = Ezeiza())
{
    try {
        Parse(text, site);
    } catch (const WeatherError& error) {
        return error.what();
    }
    return "no error";
}

TEST(CsvWeather, ReadsColumnsInAnyOrderWithEitherDecimalMark)
{
    const auto hours = Parse("\xEF\xBB\xBFhour,date,class,wind-speed,wind-direction,air-temperature,mixing-height\r\n"
                             "1,2019-01-01,G,\"2,5\",360,\"-1,5\",800\r\n"
                             "2,2019-01-01,B,3,90.5,10,\r\n");
    ASSERT_EQ(hours.size(), 2u);
    EXPECT_EQ(hours[0].date, (CivilDate{2019, 1, 1}));
    EXPECT_EQ(hours[0].hour, 1);
    EXPECT_EQ(hours[0].status, HourStatus::Ok);
    EXPECT_EQ(hours[0].cls, "F");
    EXPECT_DOUBLE_EQ(hours[0].windSpeed, 2.5);
    EXPECT_DOUBLE_EQ(hours[0].windDirection, 360);
    EXPECT_DOUBLE_EQ(hours[0].airTemperature, -1.5);
    EXPECT_EQ(hours[0].mixingHeight, 800.0);
    EXPECT_FALSE(hours[0].sunElevation);
    EXPECT_EQ(hours[1].cls, "B");
    EXPECT_DOUBLE_EQ(hours[1].windDirection, 90.5);
    EXPECT_FALSE(hours[1].mixingHeight);
}

TEST(CsvWeather, EstimatesTheClassAtTheMiddleOfTheHour)
{
    // Ezeiza on 1 January 2019 (UTC−3): sunrise 05:44, sunset 20:11; the
    // middle of hour 10 has the sun at 43.6°, of hour 13 at 76.7°, of hour 7
    // at 7.7° but within an hour of sunrise, so night.
    const struct {
        const char* what;
        int hour;
        const char* cover;
        const char* ceiling;
        const char* wind;
        const char* cls;
    } cases[] = {
        {"moderate sun, the wind as observed", 10, "0", "", "0.5", "A"},
        {"moderate sun", 10, "0", "", "1", "B"},
        {"strong sun, ceiling below 4864 m", 13, "75", "3000", "2.5", "B"},
        {"clear night, G taken as F", 2, "10", "", "0.5", "F"},
        {"overcast night, low ceiling", 2, "100", "1000", "2.5", "D"},
        {"overcast night, no ceiling", 2, "100", "", "2.5", "E"},
        {"sun up, but an hour from sunrise: night", 7, "10", "", "2.5", "F"},
        {"half cover needs no ceiling", 2, "50", "", "2.5", "E"},
        {"cover 40 % is still a clear night", 2, "40", "", "2.5", "F"},
    };
    for (const auto& c : cases) {
        const auto hours = Parse(kCoverHeader + "2019-01-01," + std::to_string(c.hour) + ",90," + c.wind +
                                 ",20," + c.cover + "," + c.ceiling + "\n");
        ASSERT_EQ(hours.size(), 1u) << c.what;
        EXPECT_EQ(hours[0].status, HourStatus::Ok) << c.what;
        EXPECT_EQ(hours[0].cls, c.cls) << c.what;
        EXPECT_TRUE(hours[0].sunElevation) << c.what;
        EXPECT_GE(hours[0].windSpeed, 1) << c.what;
    }
    const auto noon = Parse(kCoverHeader + "2019-01-01,10,90,3,20,0,\n");
    EXPECT_NEAR(*noon[0].sunElevation, 43.60, 0.01);
}

TEST(CsvWeather, EmptyAndOutOfRangeCellsMakeTheHourMissing)
{
    const struct {
        const char* row;
        HourStatus status;
    } cases[] = {
        {"2019-01-01,1,90,3,10,D", HourStatus::Ok},
        {"2019-01-01,1,,3,10,D", HourStatus::Missing},
        {"2019-01-01,1,90,,10,D", HourStatus::Missing},
        {"2019-01-01,1,90,3,,D", HourStatus::Missing},
        {"2019-01-01,1,90,3,10,", HourStatus::Missing},
        {"2019-01-01,1,,0,,", HourStatus::Calm},
        {"2019-01-01,1,0,3,10,D", HourStatus::Ok},
        {"2019-01-01,1,361,3,10,D", HourStatus::Missing},
        {"2019-01-01,1,-1,3,10,D", HourStatus::Missing},
        {"2019-01-01,1,90,-0.1,10,D", HourStatus::Missing},
        {"2019-01-01,1,90,3,-273.15,D", HourStatus::Missing},
        {"2019-01-01,1,90,3,-273.1,D", HourStatus::Ok},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Parse(kClassHeader + c.row + "\n")[0].status, c.status) << c.row;

    const struct {
        const char* row;
        HourStatus status;
    } covers[] = {
        {"2019-01-01,2,90,3,10,,", HourStatus::Missing},
        {"2019-01-01,2,90,3,10,101,", HourStatus::Missing},
        {"2019-01-01,2,90,3,10,-1,", HourStatus::Missing},
        {"2019-01-01,2,90,3,10,100,-5", HourStatus::Missing},
        {"2019-01-01,2,90,3,10,100,0", HourStatus::Ok},
        {"2019-01-01,2,90,0,10,,", HourStatus::Calm},
    };
    for (const auto& c : covers)
        EXPECT_EQ(Parse(kCoverHeader + c.row + "\n")[0].status, c.status) << c.row;

    const std::string mixing = "date,hour,wind-direction,wind-speed,air-temperature,class,mixing-height\n";
    EXPECT_EQ(Parse(mixing + "2019-01-01,1,90,3,10,D,-1\n")[0].status, HourStatus::Missing);
    EXPECT_EQ(Parse(mixing + "2019-01-01,1,90,3,10,D,\n")[0].status, HourStatus::Ok);
}

TEST(CsvWeather, SkippedHoursAreMissingAndHoursMustComeInOrder)
{
    const auto hours = Parse(kClassHeader + "2019-01-01,23,90,3,10,D\n2019-01-02,2,90,3,10,D\n");
    ASSERT_EQ(hours.size(), 4u);
    EXPECT_EQ(hours[1].hour, 24);
    EXPECT_EQ(hours[1].status, HourStatus::Missing);
    EXPECT_EQ(hours[2].date, (CivilDate{2019, 1, 2}));
    EXPECT_EQ(hours[2].status, HourStatus::Missing);

    EXPECT_EQ(ErrorOf(kClassHeader + "2019-01-01,2,90,3,10,D\n2019-01-01,2,90,3,10,D\n"),
              "w.csv:3:1: этот час уже был");
    EXPECT_EQ(ErrorOf("hour,date,wind-direction,wind-speed,air-temperature,class\n"
                      "2,2019-01-01,90,3,10,D\n1,2019-01-01,90,3,10,D\n"),
              "w.csv:3:2: час раньше предыдущего: часы должны идти по порядку");
}

TEST(CsvWeather, RefusesFaultsAtTheirLineAndColumn)
{
    const WeatherSite nowhere;
    const struct {
        std::string text;
        std::string message;
    } cases[] = {
        {kClassHeader + "2019-01-01,1,90,1.2.3,10,D\n", "w.csv:2:4: не число: «1.2.3»"},
        {kClassHeader + "2019-01-01,1,90,3,warm,D\n", "w.csv:2:5: не число: «warm»"},
        {kClassHeader + "2019-01-01,1,90,nan,10,D\n", "w.csv:2:4: не число: «nan»"},
        {kClassHeader + "2019-01-01,1,90,1e999,10,D\n", "w.csv:2:4: не число: «1e999»"},
        {kClassHeader + "2019-01-01,1,90,3,10,H\n", "w.csv:2:6: класс устойчивости — буква от A до G, а не «H»"},
        {kClassHeader + "2019-02-30,1,90,3,10,D\n", "w.csv:2:1: не дата вида ГГГГ-ММ-ДД: «2019-02-30»"},
        {kClassHeader + "1.1.2019,1,90,3,10,D\n", "w.csv:2:1: не дата вида ГГГГ-ММ-ДД: «1.1.2019»"},
        {kClassHeader + "2019-01-01,25,90,3,10,D\n", "w.csv:2:2: час — целое число от 1 до 24, а не «25»"},
        {kClassHeader + "2019-01-01,,90,3,10,D\n", "w.csv:2:2: час — целое число от 1 до 24, а не «»"},
        {kClassHeader + "2019-01-01,1,90\n", "w.csv:2:4: в строке полей: 3, а в заголовке 6"},
        // A quoted cell over two lines: the next row's line is still known.
        {kClassHeader + "2019-01-01,1,90,\"3\n\",10,D\n2019-01-01,2,90,abc,10,D\n", "w.csv:4:4: не число: «abc»"},
        {kClassHeader + "2019-01-01,1,90,\"3,10,D\n", "w.csv:2:4: неверная запись CSV: кавычка поля не закрыта"},
        {"date,hour,wind,wind-speed,air-temperature,class\n",
         "w.csv:1:3: неизвестный столбец «wind»; столбцы: date, hour, wind-direction, wind-speed, "
         "air-temperature, class, cloud-cover, ceiling, mixing-height"},
        {"date,hour,hour,wind-speed,air-temperature,class\n",
         "w.csv:1:3: столбец «hour» повторяется: он уже есть в поле 2"},
        {"date,hour,wind-direction,wind-speed,class\n", "w.csv: нет столбца «air-temperature»"},
        {"date,hour,wind-direction,wind-speed,air-temperature\n",
         "w.csv: нужен столбец «class» или столбцы «cloud-cover» и «ceiling», чтобы оценить класс"},
        {"date,hour,wind-direction,wind-speed,air-temperature,class,cloud-cover,ceiling\n",
         "w.csv: либо столбец «class», либо столбцы «cloud-cover» и «ceiling», но не оба сразу"},
        {"date,hour,wind-direction,wind-speed,air-temperature,cloud-cover\n", "w.csv: нет столбца «ceiling»"},
        {"", "w.csv: файл пуст: нет строки с названиями столбцов"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ErrorOf(c.text), c.message);
    EXPECT_EQ(ErrorOf(kCoverHeader, nowhere),
              "w.csv: чтобы оценить класс устойчивости, нужны широта и долгота площадки");
    EXPECT_EQ(ErrorOf(kClassHeader + "2019-01-01,1,90,3,10,D\n", nowhere), "no error");
}

} // namespace

// The reader of ISC ASCII meteorological files on records written in the
// fixed columns of format (4I2,2F9.4,F6.1,I2,2F7.1).

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "weather/weatherfile.h"

namespace {

const std::string kHeader = " 94823     64  94823     64\n";

std::string Record(int yy, int mm, int dd, int hh, double flow, double speed, double kelvin, int cls,
                   double rural, double urban)
{
    char line[80];
    std::snprintf(line, sizeof line, "%2d%2d%2d%2d%9.4f%9.4f%6.1f%2d%7.1f%7.1f\n", yy, mm, dd, hh, flow, speed,
                  kelvin, cls, rural, urban);
    return line;
}

std::vector<WeatherHour> Parse(const std::string& records, bool urban = true)
{
    WeatherSite site;
    site.urban = urban;
    return ParseWeather(kHeader + records, "pit.asc", WeatherFormat::Isc, site);
}

std::string ErrorOf(const std::string& text)
{
    try {
        ParseWeather(text, "pit.asc", WeatherFormat::Isc, {});
    } catch (const WeatherError& error) {
        return error.what();
    }
    return "no error";
}

TEST(IscWeather, ReadsARecordAsTheRunUsesIt)
{
    // The first record of Pittsburgh 1964 as PCRAMMET wrote it.
    const auto hours = Parse("64 1 1 1 251.0000   3.0866 268.1 5  517.2  455.0\n");
    ASSERT_EQ(hours.size(), 1u);
    const WeatherHour& hour = hours[0];
    EXPECT_EQ(hour.date, (CivilDate{1964, 1, 1}));
    EXPECT_EQ(hour.hour, 1);
    EXPECT_EQ(hour.status, HourStatus::Ok);
    EXPECT_DOUBLE_EQ(hour.windDirection, 71); // blowing toward 251° is from 71°
    EXPECT_DOUBLE_EQ(hour.windSpeed, 3.0866);
    EXPECT_NEAR(hour.airTemperature, -5.05, 1e-12);
    EXPECT_EQ(hour.cls, "E");
    EXPECT_EQ(hour.mixingHeight, 455.0);
    EXPECT_FALSE(hour.sunElevation);
    EXPECT_EQ(Parse("64 1 1 1 251.0000   3.0866 268.1 5  517.2  455.0\n", false)[0].mixingHeight, 517.2);
}

TEST(IscWeather, TurnsTheFlowVectorIntoTheDirectionTheWindComesFrom)
{
    const struct {
        double flow;
        double from;
    } cases[] = {{0, 180}, {90, 270}, {180, 0}, {270, 90}, {359.5, 179.5}, {360, 180}};
    for (const auto& c : cases) {
        const auto hours = Parse(Record(64, 1, 1, 1, c.flow, 3, 280, 4, 500, 500));
        EXPECT_DOUBLE_EQ(hours[0].windDirection, c.from) << "flow " << c.flow;
    }
}

TEST(IscWeather, TakesTwoDigitYearsAndClassesAsIscst3Does)
{
    const struct {
        int yy;
        int cls;
        int year;
        const char* letter;
    } cases[] = {{64, 1, 1964, "A"}, {99, 6, 1999, "F"}, {0, 7, 2000, "F"}, {49, 3, 2049, "C"}, {50, 2, 1950, "B"}};
    for (const auto& c : cases) {
        const auto hours = Parse(Record(c.yy, 3, 1, 5, 90, 3, 280, c.cls, 500, 500));
        EXPECT_EQ(hours[0].date.year, c.year) << c.yy;
        EXPECT_EQ(hours[0].cls, c.letter) << c.cls;
    }
}

TEST(IscWeather, ReadsFieldsByColumnAsFortranDoes)
{
    // A flow vector filling its nine columns up to the speed; a speed with no
    // decimal point has F9.4's four implied decimals.
    const auto hours = Parse("64 1 1 1359.000001.0000000 268.1 5  517.2  455.0\n"
                             "64 1 1 2 251.0000    51444 268.1 5  517.2  455.0\n");
    ASSERT_EQ(hours.size(), 2u);
    EXPECT_DOUBLE_EQ(hours[0].windDirection, 179);
    EXPECT_DOUBLE_EQ(hours[0].windSpeed, 1);
    EXPECT_DOUBLE_EQ(hours[1].windSpeed, 5.1444);
}

TEST(IscWeather, CallsHoursCalmOrMissingByTheirValues)
{
    const struct {
        const char* what;
        std::string record;
        HourStatus status;
        double speed;
    } cases[] = {
        {"calm", Record(64, 1, 1, 1, 90, 0, 280, 4, 500, 500), HourStatus::Calm, 0},
        {"below 1 m/s", Record(64, 1, 1, 1, 90, 0.5, 280, 4, 500, 500), HourStatus::Ok, 1},
        {"missing speed", Record(64, 1, 1, 1, 90, 999, 280, 4, 500, 500), HourStatus::Missing, 999},
        {"negative speed", Record(64, 1, 1, 1, 90, -1, 280, 4, 500, 500), HourStatus::Missing, 0},
        {"missing flow", Record(64, 1, 1, 1, 999, 3, 280, 4, 500, 500), HourStatus::Missing, 3},
        {"missing temperature", Record(64, 1, 1, 1, 90, 3, 999, 4, 500, 500), HourStatus::Missing, 3},
        {"no temperature", Record(64, 1, 1, 1, 90, 3, 0, 4, 500, 500), HourStatus::Missing, 3},
        {"missing class", Record(64, 1, 1, 1, 90, 3, 280, 0, 500, 500), HourStatus::Missing, 3},
        {"class 9", Record(64, 1, 1, 1, 90, 3, 280, 9, 500, 500), HourStatus::Missing, 3},
        {"missing lid", Record(64, 1, 1, 1, 90, 3, 280, 4, 500, -999), HourStatus::Missing, 3},
        {"no lid", Record(64, 1, 1, 1, 90, 3, 280, 4, 500, 0), HourStatus::Missing, 3},
        {"blank lid", "64 1 1 1  90.0000   3.0000 280.0 4  500.0\n", HourStatus::Missing, 3},
        // PCRAMMET's interpolated mixing heights pass through 999.0 m: a value.
        {"lid of 999 m", Record(64, 1, 1, 1, 90, 3, 280, 4, 999, 999), HourStatus::Ok, 3},
        {"blank speed", "64 1 1 1  90.0000          280.0 4  500.0  500.0\n", HourStatus::Missing, 0},
    };
    for (const auto& c : cases) {
        const auto hours = Parse(c.record);
        ASSERT_EQ(hours.size(), 1u) << c.what;
        EXPECT_EQ(hours[0].status, c.status) << c.what;
        if (c.status != HourStatus::Missing) {
            EXPECT_DOUBLE_EQ(hours[0].windSpeed, c.speed) << c.what;
        }
    }
}

TEST(IscWeather, FillsSkippedHoursAcrossMidnightAsMissing)
{
    const auto hours = Parse(Record(64, 1, 1, 23, 90, 3, 280, 4, 500, 500) +
                             Record(64, 1, 2, 2, 90, 3, 280, 4, 500, 500) + "\n");
    ASSERT_EQ(hours.size(), 4u);
    EXPECT_EQ(hours[1].date, (CivilDate{1964, 1, 1}));
    EXPECT_EQ(hours[1].hour, 24);
    EXPECT_EQ(hours[1].status, HourStatus::Missing);
    EXPECT_EQ(hours[2].date, (CivilDate{1964, 1, 2}));
    EXPECT_EQ(hours[2].hour, 1);
    EXPECT_EQ(hours[2].status, HourStatus::Missing);
    EXPECT_EQ(hours[3].status, HourStatus::Ok);
}

TEST(IscWeather, RefusesFaultsAtTheirLineAndColumn)
{
    const std::string ok = Record(64, 1, 1, 2, 90, 3, 280, 4, 500, 500);
    const struct {
        std::string text;
        const char* message;
    } cases[] = {
        {kHeader + ok + Record(64, 1, 1, 2, 90, 3, 280, 4, 500, 500), "pit.asc:3:1: этот час уже был"},
        {kHeader + ok + Record(64, 1, 1, 1, 90, 3, 280, 4, 500, 500),
         "pit.asc:3:1: час раньше предыдущего: часы должны идти по порядку"},
        {kHeader + "64 1 1 1 251.0000   3.08x6 268.1 5  517.2  455.0\n",
         "pit.asc:2:18: в столбцах 18–26 не число: «3.08x6»"},
        {kHeader + "64 1 1 1 251.0000   3.0866 268.15.  517.2  455.0\n",
         "pit.asc:2:33: в столбцах 33–34 не число: «5.»"},
        {kHeader + "64 230 1 251.0000   3.0866 268.1 5  517.2  455.0\n", "pit.asc:2:1: нет такой даты: 64 230"},
        {kHeader + "-1 1 1 1 251.0000   3.0866 268.1 5  517.2  455.0\n", "pit.asc:2:1: нет такой даты: -1 1 1"},
        {kHeader + "64 1 125 251.0000   3.0866 268.1 5  517.2  455.0\n",
         "pit.asc:2:7: час должен быть от 1 до 24, а не 25"},
        {kHeader + "64 1 1   251.0000   3.0866 268.1 5  517.2  455.0\n",
         "pit.asc:2:7: в столбцах 7–8 нет значения даты или часа"},
        {kHeader + ok + Record(66, 1, 1, 2, 90, 3, 280, 4, 500, 500),
         "pit.asc:3:1: пропуск больше года после предыдущего часа"},
        {"64 1 1 1 251.0000   3.0866 268.1 5  517.2  455.0\n",
         "pit.asc:1:10: в заголовке файла ISC ожидаются целые числа: номера станций и годы"},
        {" 94823 64\n" + ok,
         "pit.asc:1:1: заголовок файла ISC: ожидаются 4 числа (станция, год, аэрологическая станция, год), а их 2"},
        {"", "pit.asc: файл пуст: нет заголовка файла ISC"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ErrorOf(c.text), c.message);
}

} // namespace

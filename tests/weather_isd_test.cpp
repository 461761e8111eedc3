// The reader of NOAA ISD files on reports written in the fixed positions of
// NOAA's format document: the mandatory section's wind, ceiling and
// temperature with their quality codes, GF1 and GA1 cloud groups, several
// reports an hour.

#include <gtest/gtest.h>

#include <string>

#include "weather/weatherfile.h"

namespace {

struct Report {
    std::string time = "201901010300"; // YYYYMMDDHHMM UTC
    std::string direction = "140";
    char directionQuality = '1';
    char type = 'N';
    std::string speed = "0025"; // m/s × 10
    char speedQuality = '1';
    std::string ceiling = "22000";
    char ceilingQuality = '1';
    std::string temperature = "+0230"; // °C × 10
    char temperatureQuality = '1';
    std::string additional; // from "ADD" on
};

// A whole report line: the 60 characters of the control section, the 45 of
// the mandatory one, then the additional data.
std::string Line(const Report& r)
{
    std::string line = "0162" "875760" "99999" + r.time + "4" "-34810" "-058530" "FM-12" "+0020" "99999" "V020";
    line += r.direction + r.directionQuality + r.type + r.speed + r.speedQuality + r.ceiling + r.ceilingQuality +
            "9" "N" "010000" "1" "9" "9" + r.temperature + r.temperatureQuality + "+0154" "1" "10103" "1";
    return line + r.additional + "\n";
}

// GF1 with a total coverage in oktas and its quality code.
std::string Gf1(const char* oktas, char quality = '1')
{
    return std::string("GF1") + oktas + "99" + quality + "02" "1" "99" "9" "03000" "1" "99" "9" "99" "9";
}

std::string Ga(char layer, const char* oktas, char quality = '1')
{
    return std::string("GA") + layer + oktas + quality + "+03000" "1" "03" "1";
}

WeatherSite Ezeiza()
{
    WeatherSite site;
    site.latitude = -34.82;
    site.longitude = -58.54;
    site.timeZone = -3;
    return site;
}

std::vector<WeatherHour> Parse(const std::string& text)
{
    return ParseWeather(text, "ezeiza.isd", WeatherFormat::Isd, Ezeiza());
}

std::string ErrorOf(const std::string& text, const WeatherSite& site = Ezeiza())
{
    try {
        ParseWeather(text, "ezeiza.isd", WeatherFormat::Isd, site);
    } catch (const WeatherError& error) {
        return error.what();
    }
    return "no error";
}

TEST(IsdWeather, ReadsAReportIntoTheHourEndingNearestItsLocalTime)
{
    // 03:00 UTC is midnight at UTC−3: hour 24 of the day before.
    Report r;
    r.additional = "ADD" + Gf1("02") + "REMSYN004BUFR";
    const auto hours = Parse(Line(r));
    ASSERT_EQ(hours.size(), 1u);
    EXPECT_EQ(hours[0].date, (CivilDate{2018, 12, 31}));
    EXPECT_EQ(hours[0].hour, 24);
    EXPECT_EQ(hours[0].status, HourStatus::Ok);
    EXPECT_DOUBLE_EQ(hours[0].windDirection, 140);
    EXPECT_DOUBLE_EQ(hours[0].windSpeed, 2.5);
    EXPECT_DOUBLE_EQ(hours[0].airTemperature, 23);
    EXPECT_FALSE(hours[0].mixingHeight);
    ASSERT_TRUE(hours[0].sunElevation);
    EXPECT_EQ(hours[0].cls, "F"); // night, 2 oktas, 2.5 m/s

    const struct {
        const char* time;
        CivilDate date;
        int hour;
    } times[] = {
        {"201901010329", {2018, 12, 31}, 24},
        {"201901010330", {2019, 1, 1}, 1}, // half past: the later end
        {"201901010250", {2018, 12, 31}, 24},
        {"201901011459", {2019, 1, 1}, 12},
    };
    for (const auto& t : times) {
        r.time = t.time;
        const auto one = Parse(Line(r));
        EXPECT_EQ(one[0].date, t.date) << t.time;
        EXPECT_EQ(one[0].hour, t.hour) << t.time;
    }
}

TEST(IsdWeather, TakesTheCoverFromGf1ElseTheGreatestCloudLayer)
{
    // At night with 2.5 m/s a cover up to 40 % gives F, above it E, and an
    // overcast below 2128 m D: the class shows which cover was read.
    const struct {
        const char* what;
        std::string additional;
        std::string ceiling;
        HourStatus status;
        const char* cls;
    } cases[] = {
        {"GF1 2 oktas", "ADD" + Gf1("02"), "22000", HourStatus::Ok, "F"},
        {"GF1 6 oktas", "ADD" + Gf1("06"), "22000", HourStatus::Ok, "E"},
        {"GF1 8 oktas, low ceiling", "ADD" + Gf1("08"), "00600", HourStatus::Ok, "D"},
        {"GF1 missing: GA1", "ADD" + Gf1("99") + Ga('1', "06"), "22000", HourStatus::Ok, "E"},
        {"GF1 obscured: GA1", "ADD" + Gf1("09") + Ga('1', "02"), "22000", HourStatus::Ok, "F"},
        {"GF1 erroneous: GA1", "ADD" + Gf1("06", '3') + Ga('1', "02"), "22000", HourStatus::Ok, "F"},
        {"greatest layer", "ADD" + Ga('1', "02") + Ga('2', "06") + Ga('3', "03"), "22000", HourStatus::Ok, "E"},
        {"erroneous layer left out", "ADD" + Ga('1', "02") + Ga('2', "06", '7'), "22000", HourStatus::Ok, "F"},
        {"groups before the remarks only", "ADDMA1101001999999REMMET" + Gf1("06"), "22000", HourStatus::Missing, ""},
        {"no cloud groups", "ADDMA1101001999999", "22000", HourStatus::Missing, ""},
        {"no additional section", "", "22000", HourStatus::Missing, ""},
        {"overcast with no ceiling known", "ADD" + Gf1("08"), "99999", HourStatus::Missing, ""},
        {"erroneous ceiling", "ADD" + Gf1("08"), "00600", HourStatus::Missing, ""},
    };
    for (const auto& c : cases) {
        Report r;
        r.additional = c.additional;
        r.ceiling = c.ceiling;
        if (std::string(c.what) == "erroneous ceiling")
            r.ceilingQuality = '3';
        const auto hours = Parse(Line(r));
        EXPECT_EQ(hours[0].status, c.status) << c.what;
        if (c.status == HourStatus::Ok) {
            EXPECT_EQ(hours[0].cls, c.cls) << c.what;
        }
    }
}

TEST(IsdWeather, CallsHoursCalmOrMissingByTheirCodes)
{
    const struct {
        const char* what;
        void (*change)(Report&);
        HourStatus status;
    } cases[] = {
        {"calm type code", [](Report& r) { r.type = 'C'; r.speed = "0000"; r.direction = "999"; }, HourStatus::Calm},
        {"missing type, speed 0000", [](Report& r) { r.type = '9'; r.speed = "0000"; r.direction = "999"; },
         HourStatus::Calm},
        {"calm with the temperature missing", [](Report& r) { r.type = 'C'; r.speed = "0000"; r.temperature = "+9999"; },
         HourStatus::Calm},
        {"variable, no direction", [](Report& r) { r.type = 'V'; r.direction = "999"; }, HourStatus::Missing},
        {"missing speed", [](Report& r) { r.speed = "9999"; }, HourStatus::Missing},
        {"erroneous speed", [](Report& r) { r.speedQuality = '7'; }, HourStatus::Missing},
        {"erroneous direction", [](Report& r) { r.directionQuality = '3'; }, HourStatus::Missing},
        {"missing temperature", [](Report& r) { r.temperature = "+9999"; }, HourStatus::Missing},
        {"erroneous temperature", [](Report& r) { r.temperatureQuality = '3'; }, HourStatus::Missing},
        {"suspect temperature kept", [](Report& r) { r.temperatureQuality = '2'; }, HourStatus::Ok},
        {"temperature of a US source kept", [](Report& r) { r.temperatureQuality = 'A'; }, HourStatus::Ok},
        {"below zero", [](Report& r) { r.temperature = "-0123"; }, HourStatus::Ok},
        {"direction 360", [](Report& r) { r.direction = "360"; }, HourStatus::Ok},
        {"0.5 m/s", [](Report& r) { r.speed = "0005"; }, HourStatus::Ok},
    };
    for (const auto& c : cases) {
        Report r;
        r.additional = "ADD" + Gf1("02");
        c.change(r);
        const auto hours = Parse(Line(r));
        EXPECT_EQ(hours[0].status, c.status) << c.what;
    }
    Report slow;
    slow.additional = "ADD" + Gf1("02");
    slow.speed = "0005";
    EXPECT_DOUBLE_EQ(Parse(Line(slow))[0].windSpeed, 1);
    slow.temperature = "-0123";
    EXPECT_DOUBLE_EQ(Parse(Line(slow))[0].airTemperature, -12.3);
}

TEST(IsdWeather, TheReportNearestTheHoursEndWinsAndOthersFillWhatItLacks)
{
    // Three reports of the hour ending at midnight local (03:00 UTC): the one
    // on the hour has no temperature and no cover; both reports 10 minutes
    // off have them, and the first of those in the file gives them.
    Report before;
    before.time = "201901010250";
    before.direction = "090";
    before.temperature = "+0200";
    before.additional = "ADD" + Gf1("06");
    Report exact;
    exact.time = "201901010300";
    exact.direction = "180";
    exact.temperature = "+9999";
    Report after;
    after.time = "201901010310";
    after.direction = "270";
    after.temperature = "+0210";
    after.additional = "ADD" + Gf1("02");
    const auto hours = Parse(Line(before) + Line(exact) + Line(after));
    ASSERT_EQ(hours.size(), 1u);
    EXPECT_DOUBLE_EQ(hours[0].windDirection, 180);
    EXPECT_DOUBLE_EQ(hours[0].airTemperature, 20);
    EXPECT_EQ(hours[0].cls, "E"); // 6 oktas, not 2

    // Without the report on the hour, the two equally near: the first wins.
    const auto tie = Parse(Line(before) + Line(after));
    EXPECT_DOUBLE_EQ(tie[0].windDirection, 90);

    // The winner's wind missing: the wind comes whole from the next report.
    exact.speed = "9999";
    exact.temperature = "+0250";
    const auto wind = Parse(Line(before) + Line(exact) + Line(after));
    EXPECT_DOUBLE_EQ(wind[0].windDirection, 90);
    EXPECT_DOUBLE_EQ(wind[0].airTemperature, 25);

    // A SYNOP with the cover and a METAR with the ceiling make one overcast
    // hour below 2128 m.
    Report synop;
    synop.time = "201901010300";
    synop.ceiling = "99999";
    synop.additional = "ADD" + Gf1("08");
    Report metar;
    metar.time = "201901010300";
    metar.ceiling = "00600";
    EXPECT_EQ(Parse(Line(synop) + Line(metar))[0].cls, "D");
}

TEST(IsdWeather, GapsOfWholeHoursAreMissingHours)
{
    Report first;
    first.time = "201901010000";
    first.additional = "ADD" + Gf1("02");
    Report later = first;
    later.time = "201901010300";
    const auto hours = Parse(Line(first) + "\n" + Line(later));
    ASSERT_EQ(hours.size(), 4u);
    EXPECT_EQ(hours[0].hour, 21);
    EXPECT_EQ(hours[1].status, HourStatus::Missing);
    EXPECT_EQ(hours[2].status, HourStatus::Missing);
    EXPECT_EQ(hours[3].hour, 24);
    EXPECT_EQ(hours[3].status, HourStatus::Ok);
}

TEST(IsdWeather, RefusesFaultsAtTheirLineAndPosition)
{
    Report ok;
    ok.additional = "ADD" + Gf1("02");
    Report earlier = ok;
    earlier.time = "201901010259";
    Report letters = ok;
    letters.speed = "00x5";
    Report date = ok;
    date.time = "201902300300";
    std::string shortLine = Line(ok).substr(0, 90) + "\n";
    const struct {
        std::string text;
        std::string message;
    } cases[] = {
        {Line(ok) + Line(earlier), "ezeiza.isd:2:16: отчёт раньше предыдущего: отчёты должны идти по времени"},
        {Line(letters), "ezeiza.isd:1:66: в позициях 66–69 ожидаются цифры: «00x5»"},
        {Line(date), "ezeiza.isd:1:16: нет такой даты и времени: «201902300300»"},
        {shortLine, "ezeiza.isd:1:91: запись ISD короче обязательной части: 90 знаков из 105"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ErrorOf(c.text), c.message);
    EXPECT_EQ(ErrorOf(Line(ok), WeatherSite{}),
              "ezeiza.isd: чтобы оценить класс устойчивости, нужны широта и долгота площадки");
}

} // namespace

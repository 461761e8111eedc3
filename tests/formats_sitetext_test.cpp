// Sites written as site files: every site of a table read back to the bit,
// with optional tables present and absent, awkward names and extreme
// numbers; one small site's text whole; the checks the site file and the
// site editor share.

#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <functional>
#include <limits>

#include "formats/errors.h"
#include "formats/sitechecks.h"
#include "formats/sitefile.h"
#include "formats/sitefiletext.h"

namespace {

// Equal to the bit, so that -0 is not 0.
bool Same(double a, double b)
{
    return std::bit_cast<std::uint64_t>(a) == std::bit_cast<std::uint64_t>(b);
}

bool Same(const std::optional<double>& a, const std::optional<double>& b)
{
    return a.has_value() == b.has_value() && (!a || Same(*a, *b));
}

void ExpectSameSite(const Site& a, const Site& b)
{
    EXPECT_EQ(a.urban, b.urban);
    EXPECT_TRUE(Same(a.windHeight, b.windHeight));
    EXPECT_TRUE(Same(a.receptorHeight, b.receptorHeight));
    EXPECT_EQ(a.weather.urban, b.weather.urban);
    EXPECT_TRUE(Same(a.weather.latitude, b.weather.latitude));
    EXPECT_TRUE(Same(a.weather.longitude, b.weather.longitude));
    EXPECT_TRUE(Same(a.weather.timeZone, b.weather.timeZone));
    ASSERT_EQ(a.sources.size(), b.sources.size());
    for (std::size_t i = 0; i < a.sources.size(); ++i) {
        const Source &s = a.sources[i], &t = b.sources[i];
        EXPECT_EQ(s.name, t.name);
        EXPECT_TRUE(Same(s.x, t.x) && Same(s.y, t.y) && Same(s.emission, t.emission) &&
                    Same(s.stackHeight, t.stackHeight) && Same(s.stackDiameter, t.stackDiameter) &&
                    Same(s.exitVelocity, t.exitVelocity) &&
                    Same(s.gasTemperature, t.gasTemperature))
            << "source " << i;
    }
    ASSERT_EQ(a.grid.has_value(), b.grid.has_value());
    if (a.grid) {
        const GridLayout &g = *a.grid, &h = *b.grid;
        EXPECT_TRUE(Same(g.xFrom, h.xFrom) && Same(g.xTo, h.xTo) && Same(g.xStep, h.xStep) &&
                    Same(g.yFrom, h.yFrom) && Same(g.yTo, h.yTo) && Same(g.yStep, h.yStep) &&
                    Same(g.z, h.z));
    }
    ASSERT_EQ(a.polar.has_value(), b.polar.has_value());
    if (a.polar) {
        EXPECT_TRUE(Same(a.polar->x, b.polar->x) && Same(a.polar->y, b.polar->y));
        EXPECT_EQ(a.polar->directions, b.polar->directions);
        ASSERT_EQ(a.polar->distances.size(), b.polar->distances.size());
        for (std::size_t i = 0; i < a.polar->distances.size(); ++i)
            EXPECT_TRUE(Same(a.polar->distances[i], b.polar->distances[i])) << "distance " << i;
    }
    ASSERT_EQ(a.points.size(), b.points.size());
    for (std::size_t i = 0; i < a.points.size(); ++i) {
        EXPECT_EQ(a.points[i].name, b.points[i].name);
        EXPECT_TRUE(Same(a.points[i].x, b.points[i].x) && Same(a.points[i].y, b.points[i].y));
    }
}

Source Boiler(std::string name = "boiler")
{
    return {std::move(name), 0, 0, 100, 50, 1, 10, 150};
}

// A site as ParseSiteFile makes one: the weather's urban is the terrain and
// the grid's z the receptor height.
Site Consistent(Site site)
{
    site.weather.urban = site.urban == 1;
    if (site.grid)
        site.grid->z = site.receptorHeight;
    return site;
}

struct SiteCase {
    const char* what;
    std::function<void(Site&)> change;
};

TEST(SiteFileText, ReadsBackEverySiteToTheBit)
{
    const SiteCase cases[] = {
        {"one source, one point", [](Site&) {}},
        {"every key",
         [](Site& s) {
             s.urban = 0;
             s.windHeight = 7.5;
             s.receptorHeight = 1.5;
             s.weather.latitude = 55.75;
             s.weather.longitude = -37.62;
             s.weather.timeZone = 5.75;
             s.grid = GridLayout{-1000, 1000, 100, -500.5, 500.5, 0.1, 0};
             s.polar = PolarNetwork{10, -20, 36, {100, 200, 500}};
             s.sources.push_back({"второй", 1e15, -1e15, 1e-300, 0, 0, 0, -272.9});
         }},
        {"latitude without longitude, grid alone",
         [](Site& s) {
             s.weather.latitude = -90;
             s.points.clear();
             s.grid = GridLayout{0, 0, 1, 0, 0, 1, 0};
         }},
        {"longitude without latitude, polar alone",
         [](Site& s) {
             s.weather.longitude = 180;
             s.points.clear();
             s.polar = PolarNetwork{0, 0, 100000000, {5e-324}};
         }},
        {"extreme numbers",
         [](Site& s) {
             s.receptorHeight = -0.0 + 1e-300;
             s.sources[0] = {"x", -0.0, 0.1, 1e15, 1e-300, 0.1 + 0.2,
                             std::numeric_limits<double>::max(), 1e300};
             s.points[0] = {"p", -0.0, std::numeric_limits<double>::denorm_min()};
             s.points.push_back({"q", 123456789012345680.0, 9876543210987654000.0});
             s.points.push_back({"r", -9.3e18, 2.5e-8});
             s.weather.timeZone = -0.0;
         }},
        {"awkward names",
         [](Site& s) {
             s.sources = {Boiler("котёл \"№1\""), Boiler("back\\slash"), Boiler("two\nlines"),
                          Boiler("tab\tand\rreturn"), Boiler("'single'"), Boiler("#not a comment"),
                          Boiler("\x01\x7f"), Boiler("''' \"\"\"")};
             s.points[0].name = "школа № 5 = [x]";
         }},
    };
    for (const SiteCase& c : cases) {
        SCOPED_TRACE(c.what);
        Site site;
        site.sources = {Boiler()};
        site.points = {{"school", 350, -120}};
        c.change(site);
        site = Consistent(site);
        const std::string text = SiteFileText(site);
        SCOPED_TRACE(text);
        try {
            ExpectSameSite(ParseSiteFile(text, "site.toml"), site);
        } catch (const InputError& error) {
            ADD_FAILURE() << error.what();
        }
    }
}

TEST(SiteFileText, WritesTheKeysInTheFilesOrderAndLayout)
{
    Site site;
    site.urban = 0;
    site.receptorHeight = 1.5;
    site.weather.latitude = 40.5;
    site.weather.timeZone = -5;
    site.sources = {Boiler("котёл \"А\"")};
    site.polar = PolarNetwork{0, 0.1, 36, {100, 200, -0.0 + 500}};
    site.points = {{"school", 350, -120}};
    EXPECT_EQ(SiteFileText(Consistent(site)),
              "terrain = \"rural\"\n"
              "wind-height = 10\n"
              "receptor-height = 1.5\n"
              "latitude = 40.5\n"
              "time-zone = -5\n"
              "\n"
              "[[source]]\n"
              "name = \"котёл \\\"А\\\"\"\n"
              "x = 0\n"
              "y = 0\n"
              "emission = 100\n"
              "stack-height = 50\n"
              "stack-diameter = 1\n"
              "exit-velocity = 10\n"
              "gas-temperature = 150\n"
              "\n"
              "[polar]\n"
              "x = 0\n"
              "y = 0.1\n"
              "directions = 36\n"
              "distances = [100, 200, 500]\n"
              "\n"
              "[[receptor]]\n"
              "name = \"school\"\n"
              "x = 350\n"
              "y = -120\n");
}

TEST(SiteFileText, NegativeZeroIsAFloat)
{
    Site site;
    site.sources = {Boiler()};
    site.sources[0].x = -0.0;
    site.points = {{"p", 0, 0}};
    EXPECT_NE(SiteFileText(Consistent(site)).find("\nx = -0.0\n"), std::string::npos);
}

TEST(SiteChecks, SayWhatTheSiteFileSays)
{
    EXPECT_EQ(SiteValueFault("emission", 0), "мощность выброса должна быть больше 0, а не 0");
    EXPECT_EQ(SiteValueFault("emission", 1e-300), "");
    EXPECT_EQ(SiteValueFault("gas-temperature", -273), "температура газов должна быть выше -273 °С, а не -273");
    EXPECT_EQ(SiteValueFault("directions", 2.5),
              "число направлений должно быть целым, от 1 до 100000000, а не 2.5");
    EXPECT_EQ(SiteValueFault("directions", 1e8), "");
    EXPECT_EQ(SiteValueFault("latitude", -90), "");
    EXPECT_EQ(SiteValueFault("latitude", 90.5), "широта должна быть от -90 до 90, а не 90.5");
    EXPECT_EQ(SiteValueFault("x", -1e300), "");
    EXPECT_EQ(DuplicateSourceFault("boiler", "строка 3"), "источник «boiler» уже есть (строка 3)");

    const auto fault = [](const GridLayout& g) {
        const std::optional<SiteFault> f = GridFault(g);
        return f ? f->key + " | " + f->message : std::string("ok");
    };
    EXPECT_EQ(fault({0, 10, 0, 0, 10, 1, 0}), "x-step | x-step: шаг по x должен быть больше 0");
    EXPECT_EQ(fault({0, 10, 1, 10, 0, 1, 0}), "y-to | y-to: начало по y больше конца");
    EXPECT_EQ(fault({0, 1e8, 1, 0, 1, 1, 0}), "x-to | x-to: по x больше 100000000 узлов");
    EXPECT_EQ(fault({0, 1e4, 1, 0, 1e4, 1, 0}), " | сетка: в сетке больше 100000000 узлов");
    EXPECT_EQ(fault({0, 9999, 1, 0, 9999, 1, 0}), "ok");
    EXPECT_EQ(GridCells({0, 9999, 1, 0, 9999, 1, 0}), 100000000u);
    // Within a millionth of a step of the lattice the end is a node, as GridAxis has it.
    EXPECT_EQ(GridCells({0, 0.3, 0.1, 0, 0, 1, 0}), 4u);
    EXPECT_EQ(GridCells({0, 0.35, 0.1, -1, 1, 2, 0}), 8u);
    EXPECT_EQ(PolarCountFault(100000000, 1), "");
    EXPECT_EQ(PolarCountFault(100000000, 2), "polar: больше 100000000 приёмников");
}

} // namespace

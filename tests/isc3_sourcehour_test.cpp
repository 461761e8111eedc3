#include "model/isc3.h"
#include "tests/isc3case.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace {

using namespace isc3;
using namespace isc3test;

// --- The hour ------------------------------------------------------------

TEST(Isc3HourTest, MissingByIscst3sCodes)
{
    const Hour valid{180, 5, 10, 4, 290, 999};
    const struct {
        const char* what;
        Hour hour;
        bool missing;
    } cases[] = {
        {"valid", valid, false},
        {"mixing height 0 is real", {180, 5, 10, 4, 290, 0}, false},
        {"mixing height -89 is real", {180, 5, 10, 4, 290, -89}, false},
        {"mixing height 9999 is real", {180, 5, 10, 4, 290, 9999}, false},
        {"mixing height 90000 is real", {180, 5, 10, 4, 290, 90000}, false},
        {"mixing height above 90000", {180, 5, 10, 4, 290, 90001}, true},
        {"mixing height -90", {180, 5, 10, 4, 290, -90}, true},
        {"calm is real", {180, 0, 10, 4, 290, 999}, false},
        {"speed 89.9", {180, 89.9, 10, 4, 290, 999}, false},
        {"speed 90", {180, 90, 10, 4, 290, 999}, true},
        {"speed -9", {180, -9, 10, 4, 290, 999}, true},
        {"flow 0 and 360", {360, 5, 10, 4, 290, 999}, false},
        {"flow above 360", {361, 5, 10, 4, 290, 999}, true},
        {"flow below 0", {-1, 5, 10, 4, 290, 999}, true},
        {"flow code 999", {999, 5, 10, 4, 290, 999}, true},
        {"class 7", {180, 5, 10, 7, 290, 999}, false},
        {"class 0", {180, 5, 10, 0, 290, 999}, true},
        {"class 8", {180, 5, 10, 8, 290, 999}, true},
        {"temperature 0 K", {180, 5, 10, 4, 0, 999}, true},
        {"temperature 900 K", {180, 5, 10, 4, 900, 999}, false},
        {"temperature above 900 K", {180, 5, 10, 4, 900.5, 999}, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(IsMissing(c.hour), c.missing);
    }
}

// eq 1-6 and the 1 m/s floor; p is 0.15 for rural D, 0.25 for urban D.
TEST(Isc3SourceHourTest, WindAtTheStackTop)
{
    const auto profile = [](Case& c) {
        c.options.windExponents = {{0.1, 0.1, 0.1, 0.4, 0.1, 0.1}};
    };
    const struct {
        const char* what;
        Case c;
        double us;
    } cases[] = {
        // 5 * (50 / 10)^0.15
        {"rural", Case{}, 6.365250577732118},
        // 5 * 5^0.25
        {"urban", With([](Case& c) { c.options.terrain = Terrain::Urban; }), 7.476743906106103},
        // a 5 m stack takes the wind at 10 m: 5 * (10 / 20)^0.15
        {"short stack, high anemometer", With([](Case& c) {
             c.source.height = 5;
             c.hour.anemometerHeight = 20;
         }),
         4.506252313054151},
        // ... which an anemometer at 10 m or below measures as it is
        {"short stack", With([](Case& c) { c.source.height = 5; }), 5},
        {"short stack, low anemometer", With([](Case& c) {
             c.source.height = 5;
             c.hour.anemometerHeight = 2;
         }),
         5},
        {"raised to 1 m/s", With([](Case& c) {
             c.source.height = 5;
             c.hour.speed = 0.5;
         }),
         1},
        // WINDPROF 0.4 for D: 5 * 5^0.4
        {"WINDPROF", With([&](Case& c) {
             profile(c);
             c.options.regulatoryDefault = false;
         }),
         9.518269693579393},
        {"WINDPROF ignored under DFAULT", With(profile), 6.365250577732118},
        // a calm blows at 1 m/s: 1 * 5^0.15
        {"NOCALM", With([](Case& c) {
             c.options.regulatoryDefault = false;
             c.options.noCalm = true;
             c.hour.speed = 0;
         }),
         1.2730501155464236},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ExpectClose(c.c.Set().windAtStack, c.us);
    }
}

TEST(Isc3SourceHourTest, StackTipDownwash)
{
    // vs 5 < 1.5 us = 9.55: 50 - 2 * 1 * (1.5 - 5 / 6.36525)
    Case slow;
    slow.source.exitVelocity = 5;
    ExpectClose(slow.Set().releaseHeight, 48.57103006046353);
    // ignored under DFAULT
    slow.options.noStackTipDownwash = true;
    ExpectClose(slow.Set().releaseHeight, 48.57103006046353);
    slow.options.regulatoryDefault = false;
    EXPECT_EQ(slow.Set().releaseHeight, 50);
    // 10 - 2 * 10 * (1.5 - 1 / 5) = -16, held at 0; a 10 m stack has us = 5
    Case wide;
    wide.source = {0, 0, 10, 423.15, 1, 10, 100};
    EXPECT_EQ(wide.Set().releaseHeight, 0);
    // vs = 1.5 us exactly is not lowered
    Case even;
    even.source.height = 10;
    even.source.exitVelocity = 7.5;
    EXPECT_EQ(even.Set().releaseHeight, 10);
}

TEST(Isc3SourceHourTest, GasTemperatureAndFluxes)
{
    // eqs 1-8, 1-9: Fb = 9.80616 * 10 * 1 * 130 / (4 * 423.15),
    // Fm = 100 * 1 * 293.15 / (4 * 423.15)
    const SourceHour warm = Case{}.Set();
    ExpectClose(warm.buoyancyFlux, 7.531612903225807);
    ExpectClose(warm.momentumFlux, 17.319508448540706);
    // -130 K means 130 K above the air: the same gas
    Case above;
    above.source.exitTemperature = -130;
    const SourceHour same = above.Set();
    ExpectClose(same.exitTemperature, 423.15);
    ExpectClose(same.buoyancyFlux, warm.buoyancyFlux);
    // gas cooler than the air is taken at the air's temperature: Fb 0,
    // Fm = 100 / 4, momentum rise 3 * 1 * 10 / us
    Case cool;
    cool.source.exitTemperature = 280;
    const SourceHour cold = cool.Set();
    EXPECT_EQ(cold.exitTemperature, 293.15);
    EXPECT_EQ(cold.buoyancyFlux, 0);
    ExpectClose(cold.momentumFlux, 25);
    EXPECT_FALSE(cold.buoyant);
    ExpectClose(cold.finalRise, 4.713090181390586);
}

// --- Final rise ------------------------------------------------------------

struct RiseCase {
    const char* what;
    Case c;
    bool buoyant;
    double crossover;
    double rise;
    double xfb;
    double xfm;
};


TEST(Isc3SourceHourTest, FinalRiseAndItsDistances)
{
    const std::vector<RiseCase> cases = {
        // Fb 7.5316 < 55: crossover 0.0297 * 423.15 * 10^0.333333 = 27.08 < 130;
        // 21.425 Fb^0.75 / 6.36525; xfb 49 Fb^0.625;
        // xfm 4 * 1 * (10 + 3 * 6.36525)^2 / (10 * 6.36525)
        {"weak buoyant", Case{}, true, 27.075955679311697, 15.302814673583091,
         173.08166895972076, 53.19902232168973},
        // Ts 314 K: crossover 0.0297 * 314 * 10^0.333333 = 20.09 <= 20.85;
        // Fb 9.80616 * 10 * 20.85 / 1256
        {"just above the crossover", With([](Case& c) { c.source.exitTemperature = 314; }), true,
         20.09181161125812, 4.8508391255938355, 66.44398964380677, 53.19902232168973},
        // Ts 312 K: crossover 19.96 > 18.85: momentum 3 * 1 * 10 / 6.36525
        {"just below the crossover", With([](Case& c) { c.source.exitTemperature = 312; }),
         false, 19.96383828889342, 4.713090181390586, 62.63519302957128, 53.19902232168973},
        // ds 3, vs 15, Ts 450, Ta 290: Fb 117.674 >= 55; crossover
        // 0.00575 * 450 * (225 / 3)^0.333333 = 10.91 < 160; 38.71 Fb^0.6 / us;
        // xfb 119 Fb^0.4; xfm 4 * 3 * (15 + 3 us)^2 / (15 us)
        {"strong buoyant", With([](Case& c) {
             c.hour.temperature = 290;
             c.source = {0, 0, 50, 450, 15, 3, 100};
         }),
         true, 10.91189440333862, 106.27125245890866, 801.3441112545826, 146.10834524801473},
        // ds 5, vs 40, Ts 300, Ta 290: Fb 81.718 >= 55; crossover
        // 0.00575 * 300 * (1600 / 5)^0.333333 = 11.80 > 10: 3 * 5 * 40 / us
        {"strong momentum", With([](Case& c) {
             c.hour.temperature = 290;
             c.source = {0, 0, 50, 300, 40, 5, 100};
         }),
         false, 11.798811345603662, 94.26180362781172, 692.5865494770525, 274.3260324368768},
        // F, Ta 280: s = 9.80616 * 0.035 / 280, us 5 * 5^0.55 = 12.117;
        // crossover 0.019582 * 10 * 280 * sqrt(s) = 1.92; Fb 8.2935;
        // 2.6 (Fb / (us s))^0.333333 = 21.41 < 4 Fb^0.25 s^-0.375 = 83.87;
        // xfb 2.0715 us / sqrt(s), xfm 0.5 pi us / sqrt(s)
        {"stable buoyant", With([](Case& c) {
             c.hour.stabilityClass = 6;
             c.hour.temperature = 280;
         }),
         true, 1.9196390308528954, 21.409848674253155, 716.9418799847817, 543.6493707967767},
        // ISCST3's crossover takes Ta: Ts - Ta = 1.925 lies between
        // 0.019582 vs Ta sqrt(s) = 1.9196 and the guide's 0.019582 vs Ts sqrt(s)
        // = 1.9328; Fb = 9.80616 * 10 * 1.925 / (4 * 281.925)
        {"stable crossover of the air", With([](Case& c) {
             c.hour.stabilityClass = 6;
             c.hour.temperature = 280;
             c.source.exitTemperature = 281.925;
         }),
         true, 1.9196390308528954, 5.829270498365178, 716.9418799847817, 543.6493707967767},
        // DTHETADZ 1 K/m (s = 0.035022), ds 10, vs 20, Ts 500, a 10 m stack at
        // 1 m/s: Fb 2157.36; 2.6 (Fb / s)^0.333333 = 102.68 above
        // 4 Fb^0.25 s^-0.375 = 95.81, the calm-wind limit
        {"stable calm-wind limit", With([](Case& c) {
             c.options.regulatoryDefault = false;
             c.options.thetaGradients = {{0, 0, 0, 0, 1, 1}};
             c.hour = {90, 1, 10, 6, 280, 1200};
             c.source = {0, 0, 10, 500, 20, 10, 100};
         }),
         true, 20.5218044563723, 95.81037751888097, 11.06915492167961, 8.393621960752103},
        // E, Ta 280, Ts 281, vs 20: crossover 0.019582 * 20 * 280 * sqrt(s) =
        // 2.90 > 1: momentum min(1.5 (Fm / (us sqrt(s)))^0.333333 = 11.31,
        // 3 * 1 * 20 / us = 6.83), us = 5 * 5^0.35 = 8.782
        {"stable momentum, unstable bound", With([](Case& c) {
             c.hour.stabilityClass = 5;
             c.hour.temperature = 280;
             c.source.exitTemperature = 281;
             c.source.exitVelocity = 20;
         }),
         false, 2.902221418657033, 6.831903833101837, 687.3991231434328, 521.2474137947077},
        // the same at 1 m/s (us 1.756): 1.5 (Fm / (us sqrt(s)))^0.333333 =
        // 19.34 < 3 * 20 / us = 34.16
        {"stable momentum", With([](Case& c) {
             c.hour.stabilityClass = 5;
             c.hour.temperature = 280;
             c.hour.speed = 1;
             c.source.exitTemperature = 281;
             c.source.exitVelocity = 20;
         }),
         false, 2.902221418657033, 19.34041232673718, 137.47982462868654, 104.24948275894153},
    };
    for (const RiseCase& rc : cases) {
        SCOPED_TRACE(rc.what);
        const SourceHour h = rc.c.Set();
        EXPECT_EQ(h.buoyant, rc.buoyant);
        ExpectClose(h.crossover, rc.crossover);
        ExpectClose(h.finalRise, rc.rise);
        ExpectClose(h.buoyantDistance, rc.xfb);
        ExpectClose(h.momentumDistance, rc.xfm);
        ExpectClose(h.finalRiseDistance, std::max(rc.xfb, rc.xfm));
    }
}

TEST(Isc3SourceHourTest, ClassSevenIsF)
{
    for (const Terrain terrain : {Terrain::Rural, Terrain::Urban}) {
        Case g;
        g.options.terrain = terrain;
        g.hour.stabilityClass = 7;
        Case f = g;
        f.hour.stabilityClass = 6;
        const SourceHour hg = g.Set();
        EXPECT_EQ(hg.classIndex, 5);
        EXPECT_TRUE(hg.stable);
        EXPECT_EQ(hg.windAtStack, f.Set().windAtStack);
        EXPECT_EQ(hg.finalRise, f.Set().finalRise);
        EXPECT_EQ(g.At(1000), f.At(1000));
    }
}

TEST(Isc3ConcentrationTest, Calms)
{
    Case calm;
    calm.hour.speed = 0;
    EXPECT_TRUE(calm.Set().silent);
    // NOCALM is not a regulatory option
    calm.options.noCalm = true;
    EXPECT_TRUE(calm.Set().silent);
    calm.options.regulatoryDefault = false;
    EXPECT_FALSE(calm.Set().silent);
    EXPECT_GT(calm.At(1000), 0);
}

} // namespace

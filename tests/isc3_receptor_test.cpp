#include "model/isc3.h"
#include "tests/faults.h"
#include "tests/isc3case.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <stdexcept>
#include <utility>
#include <vector>

namespace {

using namespace isc3;
using namespace isc3test;

// --- The plume along the wind -----------------------------------------------

struct PlumeCase {
    const char* what;
    Case c;
    double x;
    double rise;
    double height;
    double sigmaY;
    double sigmaZ;
};

Case Gradual(auto change)
{
    Case c = Nondefault();
    c.options.gradualRise = true;
    change(c);
    return c;
}

TEST(Isc3PlumeTest, GradualAndFinalRise)
{
    const auto none = [](Case&) {};
    const auto momentum = [](Case& c) { c.source.exitTemperature = 312; };
    const auto stable = [](Case& c) {
        c.hour = {90, 1, 10, 5, 280, 1200};
        c.source.exitTemperature = 281;
        c.source.exitVelocity = 20;
    };
    const std::vector<PlumeCase> cases = {
        // beyond xf = 173.08: the final rise 15.3028; sigmaY 465.11628 tan(8.333
        // degrees) = 68.1267 and sigmaZ 32.093 widened by (15.3028 / 3.5)^2
        {"final rise", Case{}, 1000, 15.302814673583091, 65.30281467358309, 68.26689731863067,
         32.389459216565406},
        // below xf under DFAULT: the height is final, BID takes the gradual
        // rise 1.60 (Fb 100^2)^0.333333 / us = 10.6153 (momentum
        // (3 Fm 53.199 / (beta^2 us^2))^0.333333 = 4.17, beta = 1/3 + us / 10)
        {"DFAULT below xf", Case{}, 100, 10.615297800044338, 65.30281467358309, 8.74383312541285,
         5.55267200929853},
        {"GRDRIS below xf", Gradual(none), 100, 10.615297800044338, 60.61529780004434,
         8.74383312541285, 5.55267200929853},
        // 1.60 (Fb 30^2)^0.333333 / us
        {"GRDRIS near the stack", Gradual(none), 30, 4.757148413040331, 54.75714841304033,
         3.0047140346074905, 2.12407999694826},
        // just short of xf the rise is all but final
        {"GRDRIS at 173 m", Gradual(none), 173, 15.297815743298871, 65.29781574329887,
         14.298298614615629, 8.673799756658232},
        {"GRDRIS beyond xf", Gradual(none), 200, 15.302814673583091, 65.30281467358309,
         16.165810146963068, 9.557909543085733},
        // Ts 312 K (momentum, xf 62.635): (3 Fm 10 / (beta^2 us^2))^0.333333 =
        // 2.644 above the buoyant 1.60 (Fb 10^2)^0.333333 / us = 1.330
        {"momentum gradual", Gradual(momentum), 10, 2.6443313789106355, 52.644331378910636,
         1.2219259395049102, 0.9823190363148792},
        // beyond xfm = 53.2 the momentum part stays at its value there,
        // (3 Fm 53.199 / (beta^2 us^2))^0.333333 = 4.616, above the buoyant 4.391
        {"momentum gradual beyond xfm", Gradual(momentum), 60, 4.61618834642772,
         54.61618834642772, 5.274061061918805, 3.2613068344604215},
        // E at 1 m/s (us 1.7565, sqrt(s) 0.026181, beta = 1/3 + us / 20):
        // (3 Fm sin(sqrt(s) 5 / us) / (beta^2 us sqrt(s)))^0.333333 = 13.974,
        // the buoyant 1.60 (Fb 5^2)^0.333333 / us = 1.488; rural E sigma at 5 m
        {"stable momentum gradual", Gradual(stable), 5, 13.974002318941814, 63.974002318941814,
         4.010012889776271, 4.002967711575032},
        // at 20 m the momentum rise 22.08 is above the final 19.34
        {"stable gradual at most final", Gradual(stable), 20, 19.34041232673718,
         69.34041232673718, 5.692958045576386, 5.6018055709179375},
    };
    for (const PlumeCase& pc : cases) {
        SCOPED_TRACE(pc.what);
        const Plume p = PlumeAt(pc.c.Set(), pc.x);
        ExpectClose(p.rise, pc.rise);
        ExpectClose(p.height, pc.height);
        ExpectClose(p.sigmaY, pc.sigmaY);
        ExpectClose(p.sigmaZ, pc.sigmaZ);
    }
}

TEST(Isc3PlumeTest, BuoyancyInducedDispersion)
{
    Case off = Nondefault();
    off.options.noBuoyancyDispersion = true;
    // at 1000 m the rural D coefficients themselves: 465.11628 tan(8.333
    // degrees) and 32.093 * 1^0.81066; at 100 m 46.5 tan(0.017453293 (8.333
    // + 0.72382 ln 10)) and 34.459 * 0.1^0.86974
    const Plume far = PlumeAt(off.Set(), 1000);
    ExpectClose(far.sigmaY, 68.1267410799233);
    ExpectClose(far.sigmaZ, 32.093);
    const Plume near = PlumeAt(off.Set(), 100);
    ExpectClose(near.sigmaY, 8.200968184497388);
    ExpectClose(near.sigmaZ, 4.651174892531855);
    // NOBID is ignored under DFAULT
    Case ignored;
    ignored.options.noBuoyancyDispersion = true;
    ExpectClose(PlumeAt(ignored.Set(), 1000).sigmaZ, 32.389459216565406);
    // 100e6 V / (2 pi us sigmaY sigmaZ), V = 2 exp(-65.3028^2 / (2 * 32.093^2))
    ExpectClose(off.At(1000), 288.5549018016646);
}

TEST(Isc3PlumeTest, CoefficientsByClassAndTerrain)
{
    // NOBID, so that the coefficients show as they are. Rural: 465.11628 X
    // tan(0.017453293 (c - d ln X)) and a X^b, X = 0.5 km; urban at 500 m:
    // k x (1 + 0.0004 x)^-0.5, and 0.24 x (1 + 0.001 x)^0.5, 0.20 x,
    // 0.14 x (1 + 0.0003 x)^-0.5, 0.08 x (1 + 0.0015 x)^-0.5.
    const struct {
        int cls;
        double ruralY, ruralZ, urbanY, urbanZ;
    } cases[] = {
        {1, 113.03814803921186, 104.65170980044181, 146.0593486680443, 146.96938456699067},
        {2, 82.75223909037453, 51.092852947678885, 146.0593486680443, 146.96938456699067},
        {3, 54.77109831546902, 32.43362208892302, 100.41580220928046, 100},
        {4, 36.14619349603764, 18.29689264165363, 73.02967433402215, 65.27533657682196},
        {5, 27.016033635252747, 12.80138815568348, 50.20790110464023, 30.237157840738178},
        {6, 17.966059519501258, 8.395558503802999, 50.20790110464023, 30.237157840738178},
        {7, 17.966059519501258, 8.395558503802999, 50.20790110464023, 30.237157840738178},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.cls);
        Case rural = Nondefault();
        rural.options.noBuoyancyDispersion = true;
        rural.hour.stabilityClass = c.cls;
        rural.hour.mixingHeight = 5000;
        const Plume r = PlumeAt(rural.Set(), 500);
        ExpectClose(r.sigmaY, c.ruralY);
        ExpectClose(r.sigmaZ, c.ruralZ);
        Case urban = rural;
        urban.options.terrain = Terrain::Urban;
        const Plume u = PlumeAt(urban.Set(), 500);
        ExpectClose(u.sigmaY, c.urbanY);
        ExpectClose(u.sigmaZ, c.urbanZ);
    }
}

TEST(Isc3PlumeTest, SigmaZAtMost5000)
{
    const auto sigmaZ = [](int cls, Terrain terrain, double x) {
        Case c;
        c.hour.stabilityClass = cls;
        c.hour.mixingHeight = 9000;
        c.options.terrain = terrain;
        return PlumeAt(c.Set(), x).sigmaZ;
    };
    // rural A beyond 3110 m is 5000 by the table, BID (17.4 / 3.5) leaves it so
    EXPECT_EQ(sigmaZ(1, Terrain::Rural, 5000), 5000);
    // rural B: 109.3 * 100^1.0971 = 17093
    EXPECT_EQ(sigmaZ(2, Terrain::Rural, 1e5), 5000);
    // urban A: 0.24 * 8000 * 9^0.5 = 5760; urban D: 0.14e6 * 301^-0.5 = 8069
    EXPECT_EQ(sigmaZ(1, Terrain::Urban, 8000), 5000);
    EXPECT_EQ(sigmaZ(4, Terrain::Urban, 1e6), 5000);
    // rural D at 100 km, 44.053 * 100^0.51179 with BID, is not held
    ExpectClose(sigmaZ(4, Terrain::Rural, 1e5), 465.13034869537614);
}

// --- Receptors left out ----------------------------------------------------

TEST(Isc3ConcentrationTest, ReceptorsLeftOut)
{
    // Class A at 110 m: sigmaY 29.48, 6 sigmaY = 177 lies beyond the 50
    // degrees of 1.191754 * 110 = 131.09 m, which alone decides.
    Case a;
    a.hour.stabilityClass = 1;
    a.hour.mixingHeight = 3000;
    // 100e6 V / (2 pi us sy sz) exp(-131^2 / (2 * 29.482^2)), us 5 * 5^0.07,
    // V = 2 exp(-67.4056^2 / (2 * 15.860^2)) (images nil under 3000 m)
    ExpectClose(a.At(110, 131), 7.508883936015153e-05);
    EXPECT_EQ(a.At(110, 132), 0);
    EXPECT_EQ(a.At(-100, 0), 0);
    EXPECT_EQ(a.At(0, 50), 0);

    // A ground-level release of no buoyancy: he = 3 * 1 * 0.1 / 5 = 0.06 m,
    // at 1 m sigmaY 0.11024 and sigmaZ 0.08475 (BID with the gradual rise
    // 0.00491 m): 100e6 * 2 exp(-0.06^2 / (2 sz^2)) / (2 pi 5 sy sz)
    Case ground;
    ground.source = {0, 0, 0, 293.15, 0.1, 1, 100};
    ExpectClose(ground.At(1), 530348246.7600006);
    EXPECT_EQ(ground.At(0.98), 0);

    // 6 sigmaY at 1000 m is 409.60 m: exp(-5.99^2 / 2) times the axis value
    const double sigmaY = 68.26689731863067;
    Case d;
    ExpectClose(d.At(1000, 5.99 * sigmaY), 4.791383421843628e-06);
    EXPECT_EQ(d.At(1000, 6.01 * sigmaY), 0);
    EXPECT_EQ(d.At(1000, 6 * sigmaY), 0);
}

TEST(Isc3ConcentrationTest, ExponentGuardAtMinus50)
{
    // At 1000 m ln(V / (2 pi us sigmaY sigmaZ)) = -12.7293221176; a decay of
    // psi x / us = 50 - 12.7293 -+ 0.1 takes the exponent just above and
    // just below -50: 100e6 exp(-49.9) = 2.13e-14, then 0.
    Case c = Nondefault();
    c.options.decay = 0.23660067886556715;
    ExpectClose(c.At(1000), 2.1315982402125556e-14);
    c.options.decay = 0.2378737289811136;
    EXPECT_EQ(c.At(1000), 0);
}

TEST(Isc3ConcentrationTest, WindDirectionAndSourcePosition)
{
    // The flow toward 30 degrees from a source at (100, 200): 1000 m along
    // the flow is the base case's axis, 100 m to its right its y = 100.
    Case c;
    c.hour.flowVector = 30;
    c.source.x = 100;
    c.source.y = 200;
    const double along = 30 * std::numbers::pi / 180;
    const double rx = 100 + 1000 * std::sin(along);
    const double ry = 200 + 1000 * std::cos(along);
    ExpectClose(c.At(rx, ry), 296.2959027211841);
    // 100e6 V exp(-100^2 / (2 * 68.2669^2)) / (2 pi us sy sz)
    ExpectClose(c.At(rx + 100 * std::cos(along), ry - 100 * std::sin(along)),
                101.34010845243685);
    EXPECT_EQ(c.At(100 - 1000 * std::sin(along), 200 - 1000 * std::cos(along)), 0);
}

// --- Vertical term -----------------------------------------------------------

TEST(Isc3VerticalTest, LidsAndImages)
{
    Case under;
    under.hour.mixingHeight = 400;
    const SourceHour lid = under.Set();
    // 2 i 400 -+ 150 with sigmaZ 300: direct 2 exp(-150^2 / (2 * 300^2)) =
    // 1.7650 plus the images of orders 1 to 3 (order 3 totals below 5e-9)
    ExpectClose(VerticalTerm(lid, 150, 0, 300), 1.9695697123896299);
    ExpectClose(VerticalTerm(lid, 150, 30, 300), 1.9670973568364338);
    // above the lid: 0, unless the plume is well mixed
    EXPECT_EQ(VerticalTerm(lid, 150, 500, 300), 0);
    // sqrt(2 pi) 700 / 400
    ExpectClose(VerticalTerm(lid, 150, 500, 700), 4.38659948060425);

    Case shallow;
    shallow.hour.mixingHeight = 100;
    shallow.source.height = 40;
    const SourceHour mixed = shallow.Set();
    // sigmaZ / zi = 1.6 is well mixed: sqrt(2 pi) 1.6; just below, the image
    // sum is close to it
    ExpectClose(VerticalTerm(mixed, 50, 0, 200), 5.0132565492620005);
    ExpectClose(VerticalTerm(mixed, 50, 0, 160), 4.010605239409601);
    ExpectClose(VerticalTerm(mixed, 50, 0, 159.99), 4.010354576582138);

    // No lid: E or F, or a mixing height of 10000 m: the plume and its ground
    // image, 2 exp(-150^2 / (2 * 300^2))
    for (const auto& [cls, zi] : {std::pair{5, 400.0}, {6, 400.0}, {4, 10000.0}}) {
        SCOPED_TRACE(cls);
        Case c;
        c.hour.stabilityClass = cls;
        c.hour.mixingHeight = zi;
        ExpectClose(VerticalTerm(c.Set(), 150, 0, 300), 1.764993805169191);
    }
}

TEST(Isc3VerticalTest, Flagpole)
{
    Case c;
    // 100e6 (exp(-35.30^2 / (2 sz^2)) + exp(-95.30^2 / (2 sz^2))) / (2 pi us sy sz)
    ExpectClose(c.At(1000, 0, 30), 639.2494591163418);
    // 1300 m is above the mixing height of 1200 m
    EXPECT_EQ(c.At(1000, 0, 1300), 0);
}

// --- Hours and plumes above the lid ---------------------------------------------

TEST(Isc3ConcentrationTest, NothingThroughTheLid)
{
    const auto hourWith = [](int cls, double zi) {
        Case c;
        c.hour.stabilityClass = cls;
        c.hour.mixingHeight = zi;
        return c;
    };
    // the 50 m stack above a 40 m lid in D: the whole hour
    EXPECT_TRUE(hourWith(4, 40).Set().silent);
    EXPECT_EQ(hourWith(4, 40).At(1000), 0);
    // the plume (65.30 m) above a 60 m lid in D, the stack below it
    EXPECT_FALSE(hourWith(4, 60).Set().silent);
    EXPECT_EQ(hourWith(4, 60).At(1000), 0);
    // under a 66 m lid (sigmaZ / zi = 0.49) the images of eq 1-50:
    // 100e6 V / (2 pi us sy sz)
    ExpectClose(hourWith(4, 66).At(1000), 567.707232667558);
    // E has no lid: the same under 60 m as under any height;
    // us 5 * 5^0.35, s = 9.80616 * 0.02 / 293.15
    ExpectClose(hourWith(5, 60).At(1000), 10.831434235036358);
    EXPECT_FALSE(hourWith(5, 40).Set().silent);
    // a mixing height of 0 or below: nothing this hour, in any class
    for (const int cls : {1, 4, 6}) {
        for (const double zi : {0.0, -5.0}) {
            EXPECT_TRUE(hourWith(cls, zi).Set().silent);
            EXPECT_EQ(hourWith(cls, zi).At(1000), 0);
        }
    }
}

// --- Decay ------------------------------------------------------------------

TEST(Isc3ConcentrationTest, Decay)
{
    // exp(-psi x / us) on the base case's 296.2959
    Case user = Nondefault();
    user.options.decay = 1e-4;
    ExpectClose(user.At(1000), 291.67737921032113);
    // DFAULT has no decay of its own choosing ...
    Case regulatory;
    regulatory.options.decay = 1e-4;
    ExpectClose(regulatory.At(1000), 296.2959027211841);
    regulatory.options.sulphurDioxide = true;
    ExpectClose(regulatory.At(1000), 296.2959027211841);
    // ... but for SO2 in an urban run: 4.81e-5 per second
    regulatory.options.terrain = Terrain::Urban;
    ExpectClose(regulatory.At(1000), 223.45669282493122);
    regulatory.options.sulphurDioxide = false;
    ExpectClose(regulatory.At(1000), 224.89888673103312);
}

TEST(Isc3ConcentrationTest, StackTipDownwashOption)
{
    // vs 5: hs' 48.571 under DFAULT whatever NOSTD says, 50 with NOSTD
    Case slow;
    slow.source.exitVelocity = 5;
    slow.options.noStackTipDownwash = true;
    ExpectClose(slow.At(1000), 458.09100612990113);
    slow.options.regulatoryDefault = false;
    ExpectClose(slow.At(1000), 422.6705271320816);
}

// --- Faults -------------------------------------------------------------------

TEST(Isc3FaultTest, NamedNotNaN)
{
    const struct {
        const char* what;
        Case c;
        double x;
        FloatingPointFault fault;
    } cases[] = {
        // the crossover 0.0297 Ts (vs / ds^2)^0.333333
        {"zero diameter", With([](Case& c) { c.source.diameter = 0; }), 1000, kDivByZero},
        // xfm = 4 ds (vs + 3 us)^2 / (vs us)
        {"zero exit velocity", With([](Case& c) { c.source.exitVelocity = 0; }), 1000,
         kDivByZero},
        // Fb < 0 raised to 0.75
        {"negative exit velocity", With([](Case& c) { c.source.exitVelocity = -1; }), 1000,
         kInvalid},
        // rural A at 20000 km: 24.1667 - 2.5334 ln 20000 < 0, so sigmaY < 0
        // and the logarithm of the concentration's factor is invalid
        {"rural sigmaY turned negative", With([](Case& c) {
             c.options.regulatoryDefault = false;
             c.options.noBuoyancyDispersion = true;
             c.hour.stabilityClass = 1;
             c.hour.mixingHeight = 9000;
         }),
         2e7, kInvalid},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(FaultOf([&] { c.c.At(c.x); }), c.fault);
    }
    Case unknown;
    unknown.hour.stabilityClass = 0;
    EXPECT_THROW(unknown.Set(), std::invalid_argument);
    unknown.hour.stabilityClass = 8;
    EXPECT_THROW(unknown.Set(), std::invalid_argument);
}

} // namespace

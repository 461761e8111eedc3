#include "model/dispersion.h"
#include "tests/faults.h"
#include "model/plume.h"

#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

// Expected values with kExact follow from exact binary arithmetic; the others
// were computed separately at 60 significant digits, rounding to double at the
// same points as the model, and agree with it to a unit or two in the last
// place of a double.

namespace {

// Relative tolerance of the separately computed values; 0 asks for equality.
constexpr double kClose = 1e-15;
constexpr double kExact = 0;

// A value the model returns without a fault is always a finite number.
void ExpectValue(long double actual, double expected, double tolerance)
{
    ASSERT_TRUE(std::isfinite(actual)) << static_cast<double>(actual);
    if (tolerance == kExact)
        EXPECT_EQ(actual, expected);
    else
        EXPECT_NEAR(static_cast<double>(actual), expected, tolerance * std::fabs(expected));
}

// --- Wind at the release height -------------------------------------------

struct WindArgs {
    StabilityClass cls;
    UrbanFlag urban;
    double hStack;
    double zRef;
    double uRef;
};

double Wind(const WindArgs& a)
{
    return WindAtReleaseHeight(a.cls, a.urban, a.hStack, a.zRef, a.uRef);
}

struct WindCase {
    const char* what;
    WindArgs args;
    double expected;
    double tolerance;
};

TEST(WindAtReleaseHeightTest, FollowsThePowerLawOfClassAndTerrain)
{
    const std::vector<WindCase> cases = {
        {"reference stack", {"D", 1, 50, 10, 5}, 7.476743906106103, kClose},
        {"zRef 0 means 10 m", {"D", 1, 50, 0, 5}, 7.476743906106103, kClose},
        {"zRef -0 means 10 m", {"D", 1, 50, -0.0, 5}, 7.476743906106103, kClose},
        {"rural", {"D", 0, 50, 10, 5}, 6.365250577732118, kClose},
        {"any flag but 1 is rural", {"D", 2, 50, 10, 5}, 6.365250577732118, kClose},
        {"A urban", {"A", 1, 100, 10, 4}, 5.6501501784910175, kClose},
        {"A rural", {"A", 0, 100, 10, 4}, 4.6995902197581181, kClose},
        {"B urban", {"B", 1, 100, 10, 4}, 5.6501501784910175, kClose},
        {"B rural", {"B", 0, 100, 10, 4}, 4.6995902197581181, kClose},
        {"C urban", {"C", 1, 100, 10, 4}, 6.3395727698444544, kClose},
        {"C rural", {"C", 0, 100, 10, 4}, 5.0357016471766691, kClose},
        {"D urban", {"D", 1, 100, 10, 4}, 7.113117640155691, kClose},
        {"D rural", {"D", 0, 100, 10, 4}, 5.6501501784910175, kClose},
        {"E urban", {"E", 1, 100, 10, 4}, 7.9810492598755181, kClose},
        {"E rural", {"E", 0, 100, 10, 4}, 8.9548845542733577, kClose},
        {"F urban", {"F", 1, 100, 10, 4}, 7.9810492598755181, kClose},
        {"F rural", {"F", 0, 100, 10, 4}, 14.19253556934302, kClose},
        {"0.342 raised to the floor", {"F", 0, 5, 10, 0.5}, 1, kExact},
        {"stack of height 0, A", {"A", 1, 0, 10, 5}, 1, kExact},
        {"stack of height 0, F rural", {"F", 0, 0, 10, 5}, 1, kExact},
        {"height 0 over a negative zRef", {"D", 1, 0, -10, 5}, 1, kExact},
        {"both heights negative", {"D", 1, -50, -10, 5}, 7.476743906106103, kClose},
        {"no wind", {"D", 1, 50, 10, 0}, 1, kExact},
    };
    for (const WindCase& c : cases) {
        SCOPED_TRACE(c.what);
        ExpectValue(Wind(c.args), c.expected, c.tolerance);
    }
}

TEST(WindAtReleaseHeightTest, FaultsByKind)
{
    const struct {
        const char* what;
        WindArgs args;
        FloatingPointFault fault;
    } cases[] = {
        {"negative zRef", {"D", 1, 50, -10, 5}, kInvalid},
        {"negative stack height", {"D", 1, -50, 10, 5}, kInvalid},
        {"speed beyond a double", {"D", 1, 1000, 10, 1e308}, kOverflow},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(FaultOf([&] { Wind(c.args); }), c.fault);
    }
}

// --- Classes the coefficient tables do not know ----------------------------

TEST(UnknownClassTest, CoefficientFunctionsRefuseIt)
{
    for (const StabilityClass cls : {"", "d", "D ", " D", "G", "AB"}) {
        SCOPED_TRACE("class '" + cls + "'");
        EXPECT_THROW(WindAtReleaseHeight(cls, 1, 50, 10, 5), std::invalid_argument);
        EXPECT_THROW(SigmaY(cls, 1000), std::invalid_argument);
        EXPECT_THROW(SigmaZ(cls, 1000), std::invalid_argument);
        // Refused before the distance test, so that no result depends on it.
        EXPECT_THROW(SigmaY(cls, 0), std::invalid_argument);
        EXPECT_THROW(SigmaZ(cls, -1), std::invalid_argument);
    }
}

TEST(UnknownClassTest, MessageQuotesTheText)
{
    try {
        SigmaZ("", 1000);
        FAIL() << "no error";
    } catch (const std::invalid_argument& error) {
        EXPECT_STREQ(error.what(), "unknown stability class ''");
    }
}

// --- Effective release height ----------------------------------------------

struct RiseArgs {
    StabilityClass cls;
    double x;
    double dStack;
    double vGas;
    double hStack;
    double uS;
    double tGas;
    double tAmb;
};

long double Rise(const RiseArgs& a)
{
    return EffectiveReleaseHeight(a.cls, a.x, a.dStack, a.vGas, a.hStack, a.uS, a.tGas, a.tAmb);
}

// The reference stack: d 1, v 10, h 50, gas at 150 °C in air at 20 °C, which
// gives a buoyancy flux of 7.53 and a final rise at 173 m.
RiseArgs Reference(StabilityClass cls, double x, double uS)
{
    return {std::move(cls), x, 1, 10, 50, uS, 150, 20};
}

struct RiseCase {
    const char* what;
    RiseArgs args;
    double expected;
    double tolerance;
};

TEST(EffectiveReleaseHeightTest, MomentumRiseAndDownwash)
{
    const std::vector<RiseCase> cases = {
        {"gas as warm as the air", {"D", 1000, 1, 10, 50, 5, 20, 20}, 56, kExact},
        {"class plays no part", {"F", 1000, 1, 10, 50, 5, 20, 20}, 56, kExact},
        {"unknown class too", {"", 1000, 1, 10, 50, 5, 20, 20}, 56, kExact},
        {"gas colder than the air", {"D", 1000, 1, 10, 50, 5, 10, 20}, 56, kExact},
        {"negative x has no power here", {"D", -100, 1, 10, 50, 5, 20, 20}, 56, kExact},
        {"downwash to 49", {"D", 1000, 1, 5, 50, 5, 20, 20}, 52, kExact},
        {"vGas exactly 1.5 uS", {"D", 1000, 1, 7.5, 50, 5, 20, 20}, 54.5, kExact},
        {"downwash below ground", {"D", 1000, 1, 0, 1, 5, 20, 20}, -2, kExact},
    };
    for (const RiseCase& c : cases) {
        SCOPED_TRACE(c.what);
        ExpectValue(Rise(c.args), c.expected, c.tolerance);
    }
}

TEST(EffectiveReleaseHeightTest, BuoyantRise)
{
    // Fb is exactly 1 for gas at -28 °C in air at -38 °C (v 10, d 1), which
    // puts the final rise at exactly 49 m.
    const RiseArgs fluxOne = {"D", 49, 1, 10, 50, 5, -28, -38};
    RiseArgs fluxOneFar = fluxOne;
    fluxOneFar.x = 1000;
    RiseArgs fluxOneNear = fluxOne;
    fluxOneNear.x = 48;
    // Fb is exactly 55 for v 100, gas at 217 °C in air at 107 °C: the 0.4 law
    // puts the final rise at 591 m, the 0.625 law would put it at 600 m.
    const RiseArgs flux55 = {"D", 595, 1, 100, 50, 5, 217, 107};
    RiseArgs flux55Far = flux55;
    flux55Far.x = 1000;

    const std::vector<RiseCase> cases = {
        {"reference, beyond final rise", Reference("D", 1000, 5), 69.477094301842849, kClose},
        {"reference, still rising", Reference("D", 100, 5), 63.512623245710286, kClose},
        {"reference, at the stack", Reference("D", 0, 5), 50, kExact},
        {"slow wind", Reference("D", 1000, 1), 147.38547150921424, kClose},
        {"class A like D", Reference("A", 1000, 1), 147.38547150921424, kClose},
        {"unknown class like D", Reference("", 1000, 1), 147.38547150921424, kClose},
        {"lower case e like D", Reference("e", 1000, 1), 147.38547150921424, kClose},
        {"downwash, then buoyant rise", {"D", 1000, 1, 5, 50, 5, 150, 20}, 60.581149561665235,
         kClose},
        {"air at -273 without the stable law", {"D", 1000, 1, 10, 50, 5, 150, -273},
         97.186952315442627, kClose},
        {"x exactly at final rise", fluxOne, 54.284965849410152, kClose},
        {"x beyond final rise", fluxOneFar, 54.284965849410152, kClose},
        {"x before final rise", fluxOneNear, 54.226466878585122, kClose},
        {"Fb 55 takes the 0.4 law", flux55, 135.71672436594496, kClose},
        {"Fb 55 beyond final rise", flux55Far, 135.71672436594496, kClose},
        {"no diameter: no flux, no rise", {"D", 1000, 0, 10, 50, 5, 150, 20}, 50, kExact},
        {"no diameter, stable", {"F", 1000, 0, 10, 50, 5, 150, 20}, 50, kExact},
        {"no exit velocity: downwash only", {"D", 1000, 1, 0, 50, 5, 150, 20}, 47, kExact},
        {"no exit velocity, stable", {"F", 1000, 1, 0, 50, 5, 150, 20}, 47, kExact},
        {"hurricane at the stack", {"D", 1000, 1, 10, 50, 1e160, 1.7e308, 1e308}, 47, kClose},
    };
    for (const RiseCase& c : cases) {
        SCOPED_TRACE(c.what);
        ExpectValue(Rise(c.args), c.expected, c.tolerance);
    }
}

TEST(EffectiveReleaseHeightTest, StableClasses)
{
    // With uS 1, class "F" reaches the stable final rise at xs = 53.76 m,
    // before the final buoyant rise at 173 m.
    constexpr double kXsF = 53.76109719056814;
    // Fb 1 puts the final rise at 49 m, and this wind puts xs there too; the
    // stable law would give 69.95.
    const RiseArgs xsAtFinalRise = {"F", 1000, 1, 10, 50, 1.0727699033757239, -52.5, -61.5};
    const std::vector<RiseCase> cases = {
        {"F, xs beyond final rise", Reference("F", 1000, 5), 69.477094301842849, kClose},
        {"F, before final rise", Reference("F", 100, 5), 63.512623245710286, kClose},
        {"F, stable law", Reference("F", 1000, 1), 94.623928233349886, kClose},
        {"F, x exactly xs", Reference("F", kXsF, 1), 94.623928233349886, kClose},
        {"F, just before xs", Reference("F", std::nextafter(kXsF, 0.0), 1),
         94.670596805905559, kClose},
        {"F, gradual rise", Reference("F", 30, 1), 80.277766975882379, kClose},
        {"F, xs exactly at final rise", xsAtFinalRise, 69.971504774353263, kClose},
        {"E, stable law", Reference("E", 1000, 1), 103.77500771435943, kClose},
        {"E, at the stack", Reference("E", 0, 1), 50, kExact},
    };
    for (const RiseCase& c : cases) {
        SCOPED_TRACE(c.what);
        ExpectValue(Rise(c.args), c.expected, c.tolerance);
    }
}

TEST(EffectiveReleaseHeightTest, FaultsByKind)
{
    const struct {
        const char* what;
        RiseArgs args;
        FloatingPointFault fault;
    } cases[] = {
        {"gas at -273", {"D", 1000, 1, 10, 50, 5, -273, -300}, kDivByZero},
        {"negative exit velocity", {"D", 1000, 1, -10, 50, 5, 150, 20}, kInvalid},
        {"gas below -273", {"D", 1000, 1, 10, 50, 5, -300, -310}, kInvalid},
        {"negative x, D", Reference("D", -1, 5), kInvalid},
        {"negative x, F", Reference("F", -1, 5), kInvalid},
        {"negative x, F, stable law", Reference("F", -1, 1), kInvalid},
        {"negative x, no flux", {"D", -1, 0, 10, 50, 5, 150, 20}, kInvalid},
        {"F, air at -273", {"F", 1000, 1, 10, 50, 5, 150, -273}, kDivByZero},
        {"E, air at -273", {"E", 1000, 1, 10, 50, 5, 150, -273}, kDivByZero},
        {"F, air below -273", {"F", 1000, 1, 10, 50, 5, 150, -300}, kInvalid},
        {"E, air below -273", {"E", 1000, 1, 10, 50, 5, 150, -300}, kInvalid},
        {"downwash beyond a double", {"D", 1000, 1e308, 0, 50, 5, 20, 20}, kOverflow},
        {"flux beyond a double", {"D", 1000, 1e300, 1e300, 50, 5, 1e300, 0}, kOverflow},
        {"xs beyond a double", {"F", 1000, 1, 10, 50, 1e160, 1.7e308, 1e308}, kOverflow},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(FaultOf([&] { Rise(c.args); }), c.fault);
    }
}

// --- Dispersion coefficients ------------------------------------------------

struct SigmaCase {
    StabilityClass cls;
    double x;
    double expected;
    double tolerance;
};

TEST(SigmaYTest, AngleOfTheClass)
{
    const std::vector<SigmaCase> cases = {
        {"A", 1000, 208.70963945731475, kClose},
        {"B", 1000, 154.11975173674878, kClose},
        {"C", 1000, 103.11379971254141, kClose},
        {"D", 1000, 68.126741079923308, kClose},
        {"E", 1000, 50.938518576101485, kClose},
        {"F", 1000, 33.884236157157398, kClose},
        {"D", 1, 0.11023148359931409, kClose},
        {"C", 0.001, 0.00024211905711079952, kClose},
        {"F", 50000, 1117.4229260486524, kClose},
        {"D", 1e308, 3.9031428542028331e307, kClose},
        {"A", 1e308, 4.6494395421379722e307, kClose},
        {"D", 0, 0, kExact},
        {"A", -5, 0, kExact},
    };
    for (const SigmaCase& c : cases) {
        SCOPED_TRACE(c.cls + " at " + std::to_string(c.x));
        ExpectValue(SigmaY(c.cls, c.x), c.expected, c.tolerance);
    }
}

// Each band holds its upper bound, so every bound gives the value of the band
// below it; the next double above gives the band above.
TEST(SigmaZTest, BandsAndTheirBounds)
{
    const std::vector<SigmaCase> cases = {
        {"A", 100, 13.947564125508443, kClose},
        {"A", std::nextafter(100.0, 200.0), 13.953299853961648, kClose},
        {"A", 150, 21.395002055291123, kClose},
        {"A", 200, 29.301953676409152, kClose},
        {"A", 250, 37.676701755210608, kClose},
        {"A", 300, 47.440759203106779, kClose},
        {"A", 400, 71.163717549495033, kClose},
        {"A", 500, 104.65170980044181, kClose},
        {"A", std::nextafter(500.0, 600.0), 104.65313700480112, kClose},
        {"A", 1000, 453.85, kExact},
        {"B", 200, 20.232610472005661, kClose},
        {"B", std::nextafter(200.0, 300.0), 20.232524967081662, kClose},
        {"B", 400, 39.999899514924579, kClose},
        {"B", std::nextafter(400.0, 500.0), 39.998175206801491, kClose},
        {"B", 1000, 109.3, kExact},
        {"C", 1000, 61.141, kExact},
        {"C", 50000, 2189.2504723218358, kClose},
        {"D", 300, 12.093001594927751, kClose},
        {"D", std::nextafter(300.0, 400.0), 12.092982724699194, kClose},
        {"D", 1000, 32.093, kExact},
        {"D", 3000, 65.11645030112318, kClose},
        {"D", 10000, 134.882827085153, kClose},
        {"D", 30000, 251.1667383102147, kClose},
        {"D", std::nextafter(30000.0, 40000.0), 251.16052146017427, kClose},
        {"D", 50000, 326.20555140075675, kClose},
        {"E", 100, 3.5341973469663555, kClose},
        {"E", 300, 8.6976684619746401, kClose},
        {"E", 1000, 21.628, kExact},
        {"E", 2000, 33.488604560902274, kClose},
        {"E", 4000, 49.766793224426465, kClose},
        {"E", 10000, 79.071449176826377, kClose},
        {"E", 20000, 109.30274990393842, kClose},
        {"E", 40000, 141.86113250775608, kClose},
        {"E", std::nextafter(40000.0, 50000.0), 141.85764419369013, kClose},
        {"E", 100000, 186.04206470168538, kClose},
        {"F", 200, 4.0929336438271386, kClose},
        {"F", 700, 10.930101658695667, kClose},
        {"F", 1000, 13.953, kExact},
        {"F", 2000, 21.627176751102958, kClose},
        {"F", 3000, 26.976245547596367, kClose},
        {"F", 7000, 39.999305011385779, kClose},
        {"F", 15000, 54.885504757571773, kClose},
        {"F", 30000, 68.83754562394337, kClose},
        {"F", 60000, 83.254171178768615, kClose},
        {"F", std::nextafter(60000.0, 70000.0), 83.255060224634946, kClose},
        {"F", 100000, 93.022351496578736, kClose},
        {"D", 0, 0, kExact},
        {"A", -1, 0, kExact},
    };
    for (const SigmaCase& c : cases) {
        SCOPED_TRACE(c.cls + " at " + std::to_string(c.x));
        ExpectValue(SigmaZ(c.cls, c.x), c.expected, c.tolerance);
    }
}

TEST(SigmaZTest, LimitOfClassesAToC)
{
    const std::vector<SigmaCase> cases = {
        {"A", 3100, 4976.5514795141597, kClose},
        {"A", 3107, 5000, kExact}, // the power law gives 5000.37
        {"A", 3110, 5000, kExact},
        {"A", 3111, 5000, kExact},
        {"A", 1e308, 5000, kExact},
        {"B", 32000, 4896.8883616298217, kClose},
        {"B", 33000, 5000, kExact},
        {"C", 120000, 4875.9098151564594, kClose},
        {"C", 125000, 5000, kExact},
        {"C", 1e308, 5000, kExact},
        {"D", 1e9, 51846.027886988733, kClose},
        {"D", 1e308, 5.4944659851054761e157, kClose},
    };
    for (const SigmaCase& c : cases) {
        SCOPED_TRACE(c.cls + " at " + std::to_string(c.x));
        ExpectValue(SigmaZ(c.cls, c.x), c.expected, c.tolerance);
    }
}

TEST(SigmaZTest, PowerLawBeyondADoubleOverflowsBeforeTheLimit)
{
    EXPECT_EQ(FaultOf([] { SigmaZ("B", 1e308); }), kOverflow);
}

// --- Vertical term -----------------------------------------------------------

struct VerticalCase {
    const char* what;
    StabilityClass cls;
    double uRef;
    double h;
    double z;
    double sigmaZ;
    double expected;
    double tolerance;
};

TEST(VerticalTermTest, DirectTermsAndLidReflections)
{
    const std::vector<VerticalCase> cases = {
        {"lid far away", "D", 5, 50, 0, 32.093, 0.5942284608519407, kClose},
        {"low lid", "A", 1, 50, 0, 453.85, 3.555410293768922, kClose},
        {"unknown class has a lid", "", 1, 50, 0, 453.85, 3.555410293768922, kClose},
        {"E has no lid", "E", 1, 50, 0, 453.85, 1.9878996418349832, kClose},
        {"F has no lid", "F", 1, 50, 0, 453.85, 1.9878996418349832, kClose},
        {"E, no wind", "E", 0, 50, 0, 32.093, 0.5942284608519407, kClose},
        {"E, strong wind", "E", 1e6, 50, 0, 32.093, 0.5942284608519407, kClose},
        {"E, lid beyond offsets of a double", "E", 1e305, 50, 0, 32.093, 0.5942284608519407,
         kClose},
        {"elevated receptor", "D", 5, 62.7, 30, 100, 1.598666969401439, kClose},
        {"B under a low lid", "B", 0.5, 80, 10, 300, 4.6999280149331264, kClose},
        {"receptor far above", "E", 5, 50, 1e6, 10, 0, kExact},
        {"thin plume", "D", 5, 50, 0, 1e-3, 0, kExact},
        {"no spread", "D", 5, 50, 0, 0, 0, kExact},
        {"negative spread", "A", 5, 50, 0, -1, 0, kExact},
    };
    for (const VerticalCase& c : cases) {
        SCOPED_TRACE(c.what);
        ExpectValue(VerticalTerm(c.cls, c.uRef, c.h, c.z, c.sigmaZ), c.expected, c.tolerance);
    }
}

// Without wind the lid lies on the ground: every order of reflection repeats
// the plume and its ground image twice.
TEST(VerticalTermTest, LidOnTheGroundRepeatsTheDirectTerms)
{
    for (const StabilityClass cls : {"A", "B", "C", "D"}) {
        SCOPED_TRACE(cls);
        const long double direct = VerticalTerm("E", 0, 50, 0, 32.093);
        EXPECT_NEAR(static_cast<double>(VerticalTerm(cls, 0, 50, 0, 32.093)),
                    static_cast<double>(21 * direct), 1e-14 * 21 * direct);
    }
}

// The reflection sum is held as a double: with the receptor on the plume axis
// and no wind, each order adds 1, 1 and twice the ground image 3.8e-17, which
// lies below the last digit of the sum and is lost, so the lid adds exactly 20.
TEST(VerticalTermTest, ReflectionSumKeepsNoDigitsBeyondADouble)
{
    const long double direct = VerticalTerm("E", 0, 50, 50, 11.5);
    ASSERT_GT(direct, 1.0L);
    // Equal but for the rounding of 21 + 3.8e-17 to long double.
    EXPECT_LT(std::fabs(VerticalTerm("D", 0, 50, 50, 11.5) - 20 - direct), 1e-18L);
}

TEST(VerticalTermTest, FaultsByKind)
{
    const struct {
        const char* what;
        StabilityClass cls;
        double uRef;
        FloatingPointFault fault;
    } cases[] = {
        {"reflection offset beyond a double", "D", 1e305, kOverflow},
        {"lid beyond a double", "D", 1e306, kOverflow},
        {"lid beyond a double, no-lid class", "E", 1e306, kOverflow},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(FaultOf([&] { VerticalTerm(c.cls, c.uRef, 50, 0, 32.093); }), c.fault);
    }
}

// --- Concentration at the receptor --------------------------------------------

struct ConcentrationArgs {
    double q;
    double uS;
    double x;
    double y;
    double v;
    double sigmaY;
    double sigmaZ;
};

long double Concentration(const ConcentrationArgs& a)
{
    return ReceptorConcentration(a.q, a.uS, a.x, a.y, a.v, a.sigmaY, a.sigmaZ);
}

// Class "D" at 1000 m (H 50, z 0, uRef 5) and class "A" there (uRef 1).
constexpr double kVD = 0.5942284608519407;
constexpr double kSigmaYD = 68.126741079923308;
constexpr double kVA = 3.555410293768922;
constexpr double kSigmaYA = 208.70963945731475;

TEST(ReceptorConcentrationTest, Values)
{
    const struct {
        const char* what;
        ConcentrationArgs args;
        double expected;
        double tolerance;
    } cases[] = {
        {"on the axis, D", {100, 6, 1000, 0, kVD, kSigmaYD, 32.093}, 720.93216003434441, kClose},
        {"50 m off the axis", {100, 6, 1000, 50, kVD, kSigmaYD, 32.093}, 550.71707952055584,
         kClose},
        {"off the axis the other side", {100, 6, 1000, -50, kVD, kSigmaYD, 32.093},
         550.71707952055584, kClose},
        {"on the axis, A", {100, 6, 1000, 0, kVA, kSigmaYA, 453.85}, 99.564326222283938, kClose},
        {"far off the axis", {100, 6, 1000, 1e6, kVD, kSigmaYD, 32.093}, 0, kExact},
        {"at the stack, nothing divided", {100, 6, 0, 0, 0, 0, 0}, 0, kExact},
        {"upwind", {100, 6, -10, 0, kVD, kSigmaYD, 32.093}, 0, kExact},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ExpectValue(Concentration(c.args), c.expected, c.tolerance);
    }
}

TEST(ReceptorConcentrationTest, FaultsByKind)
{
    const struct {
        const char* what;
        ConcentrationArgs args;
        FloatingPointFault fault;
    } cases[] = {
        {"beyond a double", {1e308, 1, 1000, 0, 2, 1e-10, 1e-10}, kOverflow},
        {"no horizontal spread", {100, 6, 1000, 0, kVD, 0, 32.093}, kDivByZero},
        {"no spread and no vertical term", {100, 6, 1000, 0, 0, 0, 32.093}, kInvalid},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(FaultOf([&] { Concentration(c.args); }), c.fault);
    }
}

// --- The whole chain of the main window ---------------------------------------

// The reference stack: q 100 g/s, h 50, d 1, v 10, gas 150 °C, wind 5 m/s at
// 10 m, class "D", urban, air 20 °C, receptor on the ground 1000 m downwind.
PlumeInputs ReferenceRun()
{
    PlumeInputs in;
    in.q = 100;
    in.cls = "D";
    in.x = 1000;
    in.y = 0;
    in.z = 0;
    in.hStack = 50;
    in.dStack = 1;
    in.vGas = 10;
    in.tGas = 150;
    in.uRef = 5;
    in.zRef = 10;
    in.urban = 1;
    in.tAmb = 20;
    return in;
}

TEST(PlumeConcentrationTest, ReferenceRun)
{
    PlumeInputs rural = ReferenceRun();
    rural.urban = 0;
    PlumeInputs offAxis = ReferenceRun();
    offAxis.y = 50;
    PlumeInputs defaultHeight = ReferenceRun();
    defaultHeight.zRef = 0;

    const struct {
        const char* what;
        PlumeInputs in;
        double expected;
    } cases[] = {
        {"urban", ReferenceRun(), 288.78278074938595},
        {"rural", rural, 288.61462885570268},
        {"50 m off the axis", offAxis, 220.59996549821061},
        {"empty measurement height", defaultHeight, 288.78278074938595},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ExpectValue(PlumeConcentration(c.in), c.expected, kClose);
    }
}

// An emission of 1 with every other field at its start value: x is 0.
TEST(PlumeConcentrationTest, ReceptorAtTheStackGivesZero)
{
    PlumeInputs in;
    in.q = 1;
    in.cls = "A";
    in.x = in.y = in.z = 0;
    in.hStack = in.dStack = in.vGas = in.tGas = 0;
    in.uRef = 0;
    in.zRef = 10;
    in.urban = 1;
    in.tAmb = 0;
    ExpectValue(PlumeConcentration(in), 0, kExact);
}

TEST(PlumeConcentrationTest, ErrorsLeaveTheChain)
{
    PlumeInputs noClass = ReferenceRun();
    noClass.cls = "";
    EXPECT_THROW(PlumeConcentration(noClass), std::invalid_argument);

    PlumeInputs upwind = ReferenceRun();
    upwind.x = -100;
    EXPECT_EQ(FaultOf([&] { PlumeConcentration(upwind); }), kInvalid);
}

} // namespace

// What the screening searches rely on: where the laws change, and how fast
// the coefficients grow between.
struct ChangeCase {
    const char* cls;
    double uS;
    double end;   // distance where the rise stops, 0 for none
    bool jumps;
};

TEST(RiseDistancesTest, WhereTheHeightStopsGrowing)
{
    // Reference stack; "F" with uS 1 stops in stable air before the final rise.
    const ChangeCase cases[] = {
        {"D", 5, 173.05, false},
        {"F", 5, 173.05, false},
        {"F", 1, 53.8, true},
        {"E", 1, 71.1, true},
    };
    for (const ChangeCase& c : cases) {
        SCOPED_TRACE(c.cls);
        const RiseDistances rise = RiseDistancesOf(c.cls, 1, 10, 50, c.uS, 150, 20);
        EXPECT_NEAR(rise.end, c.end, 0.05);
        EXPECT_EQ(rise.jumps, c.jumps);
        EXPECT_EQ(rise.hDown, 50);
        auto height = [&](double x) {
            return EffectiveReleaseHeight(c.cls, x, 1, 10, 50, c.uS, 150, 20);
        };
        // Constant from end on; short of it, still rising (or, in stable air,
        // a different law).
        EXPECT_EQ(height(rise.end), height(rise.end * 3));
        EXPECT_NE(height(std::nextafter(rise.end, 0.0)), height(rise.end));
    }
    EXPECT_EQ(RiseDistancesOf("D", 1, 10, 50, 5, 20, 20).end, 0); // momentum rise
    EXPECT_EQ(RiseDistancesOf("D", 1, 5, 50, 5, 20, 20).hDown, 49);
    EXPECT_THROW(RiseDistancesOf("D", 1, 10, 50, 5, -273, -300), FloatingPointError);
}

TEST(SigmaZBandBoundsTest, BoundsOfEachClass)
{
    EXPECT_EQ(SigmaZBandBounds("B"), (std::vector<double>{200, 400}));
    EXPECT_TRUE(SigmaZBandBounds("C").empty());
    EXPECT_EQ(SigmaZBandBounds("A").back(), 3110);
    EXPECT_EQ(SigmaZBandBounds("F").size(), 9u);
}

// The growth functions against the slope of the logarithm of the coefficient
// between two nearby distances.
TEST(GrowthTest, MatchesTheSlopeOfTheCoefficients)
{
    for (const char* cls : {"A", "B", "C", "D", "E", "F"}) {
        for (const double x : {20.0, 160.0, 999.0, 2500.0, 45000.0}) {
            SCOPED_TRACE(std::string(cls) + " " + std::to_string(x));
            const double dx = x * 1e-6;
            auto slope = [&](auto sigma) {
                return x * (std::log(static_cast<double>(sigma(cls, x + dx))) -
                            std::log(static_cast<double>(sigma(cls, x)))) / dx;
            };
            EXPECT_NEAR(SigmaZGrowth(cls, x), slope(SigmaZ), 1e-5);
            const GrowthRange gy = SigmaYGrowthOver(cls, x, x + dx);
            EXPECT_NEAR(static_cast<double>(gy.least), slope(SigmaY), 1e-5);
            EXPECT_LE(gy.least, gy.greatest);
        }
    }
    EXPECT_EQ(SigmaZGrowth("A", 4000), 0);
    EXPECT_EQ(SigmaZGrowth("B", 1e6), 0); // held at 5000 m
    EXPECT_EQ(SigmaZGrowth("D", 0), 0);
}

TEST(GrowthTest, SigmaYIncreasesOverOrdinaryDistancesOnly)
{
    for (const char* cls : {"A", "B", "C", "D", "E", "F"})
        EXPECT_TRUE(SigmaYIncreasesOver(cls, 1, 100000)) << cls;
    EXPECT_FALSE(SigmaYIncreasesOver("A", 1, 1e10));
    EXPECT_FALSE(SigmaYIncreasesOver("D", 0, 100));
}

#include "tests/faults.h"
#include "model/plume.h"
#include "site/plumekernel.h"
#include "site/sourcehour.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cfenv>
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <optional>
#include <random>
#include <string>
#include <vector>

// The fast engine of site runs against the calculator's checked chain, which
// it stands in for, and against its own scalar reference.

namespace {

// The engine's promise: 1e-12 relative. Below kFloor the bound is absolute:
// there the checked chain's own factors (the lateral term, the vertical term,
// each rounded to double) are subnormal doubles, whose last bit alone is more
// than 1e-12 of them, times at most some 1e10 of the other factor.
constexpr double kRelative = 1e-12;
constexpr double kFloor = 1e-290;

bool Close(double actual, double expected)
{
    return std::fabs(actual - expected) <= kRelative * std::fabs(expected) + kFloor;
}

// A receptor's expected value and fault by the checked chain, as a site run
// defines them.
struct Checked {
    double value = 0;
    std::uint8_t fault = 0;
};

Checked CheckedAt(const SourceHour& plume, double east, double north)
{
    const ReceptorOffset offset = OffsetOf(plume.kernel, east, north);
    if (!(offset.x >= 1))
        return {};
    PlumeInputs in = plume.inputs;
    in.x = offset.x;
    in.y = offset.y;
    try {
        return {ToDouble(Extended(PlumeConcentrationUnderLid(in, plume.mixingHeight))), 0};
    } catch (const FloatingPointError& error) {
        return {0, static_cast<std::uint8_t>(1 + static_cast<int>(error.fault()))};
    }
}

Source ReferenceSource()
{
    return {.name = "stack",
            .x = 0,
            .y = 0,
            .emission = 100,
            .stackHeight = 50,
            .stackDiameter = 1,
            .exitVelocity = 10,
            .gasTemperature = 150};
}

WeatherHour ReferenceHour(double fromDegrees = 270)
{
    return {.date = {2024, 1, 1},
            .hour = 1,
            .status = HourStatus::Ok,
            .windDirection = fromDegrees,
            .windSpeed = 5,
            .airTemperature = 20,
            .cls = "D",
            .mixingHeight = std::nullopt,
            .sunElevation = std::nullopt};
}

struct Added {
    std::vector<double> sum;
    std::vector<std::uint8_t> fault;
};

Added RunAt(const SourceHour& plume, const std::vector<double>& x, const std::vector<double>& y)
{
    Added run{std::vector<double>(x.size(), 0), std::vector<std::uint8_t>(x.size(), 0)};
    AddSourceHour(plume, x, y, run.sum, run.fault);
    return run;
}

// --- Directions: the wind blows from windDirection toward the opposite --------

TEST(SiteKernel, ReceptorDownwindGetsTheCalculatorsValueAndUpwindNothing)
{
    const double kReference = 288.78278;
    struct Case {
        double from;
        double downEast;
        double downNorth;
    };
    const double diagonal = 1000 / std::sqrt(2.0);
    // Directions below -180° too, which no weather file has but a caller may
    // pass.
    for (const Case c : {Case{270, 1000, 0}, Case{90, -1000, 0}, Case{0, 0, -1000},
                         Case{360, 0, -1000}, Case{180, 0, 1000},
                         Case{225, diagonal, diagonal}, Case{-630, -1000, 0},
                         Case{-720, 0, -1000}}) {
        SCOPED_TRACE(c.from);
        const SourceHour plume = PrepareSourceHour(ReferenceSource(), ReferenceHour(c.from), Site{});
        const Added run = RunAt(plume, {c.downEast, -c.downEast}, {c.downNorth, -c.downNorth});
        EXPECT_NEAR(run.sum[0], kReference, 1e-5);
        EXPECT_EQ(run.sum[1], 0);
        EXPECT_EQ(run.fault, (std::vector<std::uint8_t>{0, 0}));
    }
}

TEST(SiteKernel, AddsToTheSumAndCountsAWindBelowOneMetreAsOne)
{
    WeatherHour slow = ReferenceHour();
    slow.windSpeed = 0.4;
    WeatherHour one = ReferenceHour();
    one.windSpeed = 1;
    const SourceHour a = PrepareSourceHour(ReferenceSource(), slow, Site{});
    const SourceHour b = PrepareSourceHour(ReferenceSource(), one, Site{});
    std::vector<double> sum = {10, 20};
    std::vector<std::uint8_t> fault = {0, 3};
    AddSourceHour(a, std::vector<double>{800, -800}, std::vector<double>{30, 0}, sum, fault);
    EXPECT_NEAR(sum[0] - 10, CheckedAt(b, 800, 30).value, 1e-12 * sum[0]);
    EXPECT_EQ(sum[1], 20);
    EXPECT_EQ(fault, (std::vector<std::uint8_t>{0, 3}));
}

// --- The lid of the weather ------------------------------------------------------

TEST(SiteKernel, MixingHeightIsTheLidAndAPlumeAboveItLeavesNothingInClassesAToD)
{
    // The reference stack is 69.5 m high from its final rise on (173 m).
    struct Case {
        std::string cls;
        std::optional<double> mixingHeight;
        bool likeCalculator; // the same as with the calculator's lid
        bool nothing;
    };
    for (const Case& c : {Case{"D", 1600, true, false}, Case{"D", 60, false, true},
                          Case{"A", 60, false, true}, Case{"E", 60, true, false},
                          Case{"F", 60, true, false}, Case{"B", 300, false, false}}) {
        SCOPED_TRACE(c.cls);
        SCOPED_TRACE(*c.mixingHeight);
        PlumeInputs in{.q = 100, .cls = c.cls, .x = 1000, .y = 0, .z = 0, .hStack = 50,
                       .dStack = 1, .vGas = 10, .tGas = 150, .uRef = 5, .zRef = 10,
                       .urban = 1, .tAmb = 20};
        const long double calculator = PlumeConcentration(in);
        const long double underLid = PlumeConcentrationUnderLid(in, c.mixingHeight);
        EXPECT_EQ(PlumeConcentrationUnderLid(in, std::nullopt), calculator);
        if (c.nothing)
            EXPECT_EQ(underLid, 0);
        else if (c.likeCalculator)
            EXPECT_EQ(underLid, calculator);
        else
            EXPECT_NE(underLid, calculator);

        WeatherHour hour = ReferenceHour();
        hour.cls = c.cls;
        hour.mixingHeight = c.mixingHeight;
        const SourceHour plume = PrepareSourceHour(ReferenceSource(), hour, Site{});
        const Added run = RunAt(plume, {1000}, {0});
        EXPECT_TRUE(Close(run.sum[0], static_cast<double>(underLid)))
            << run.sum[0] << " " << static_cast<double>(underLid);
    }
}

TEST(SiteKernel, PlumeStillRisingBelowTheLidCountsUntilItPassesIt)
{
    // Final rise at 173 m and 69.5 m: with a lid at 60 m the plume is below
    // it close to the stack (60 m at 97 m) and gone through it farther out.
    WeatherHour hour = ReferenceHour();
    hour.mixingHeight = 60;
    Site site;
    site.receptorHeight = 55; // close to the plume, where something arrives
    const SourceHour plume = PrepareSourceHour(ReferenceSource(), hour, site);
    const std::vector<double> x = {20, 40, 60, 100, 150, 300};
    const Added run = RunAt(plume, x, std::vector<double>(x.size(), 0));
    for (std::size_t i = 0; i < x.size(); ++i) {
        SCOPED_TRACE(x[i]);
        const double h = static_cast<double>(EffectiveReleaseHeight(
            "D", x[i], 1, 10, 50, WindAtReleaseHeight("D", 1, 50, 10, 5), 150, 20));
        const Checked checked = CheckedAt(plume, x[i], 0);
        EXPECT_EQ(checked.value == 0, h > 60);
        EXPECT_TRUE(Close(run.sum[i], checked.value)) << run.sum[i] << " " << checked.value;
    }
}

// --- Faults: found by the flags and named by the checked chain -------------------

// The floating-point flags that the engine tests, as the kernel raises them
// at one receptor alone.
int KernelFlags(const KernelPlume& plume, double east, double north)
{
    const double zero = 0;
    double out = 0;
    unsigned char inexact = 0;
    std::feclearexcept(FE_ALL_EXCEPT);
    PlumeKernel(plume, &east, &north, &zero, &out, &inexact, 1);
    return std::fetestexcept(FE_INVALID | FE_DIVBYZERO | FE_OVERFLOW);
}

// Every receptor's value and fault as the checked chain gives them, whatever
// block it shares with others: parts of a run cut anywhere give the same bits.
void ExpectTheCheckedChainsFaults(const SourceHour& plume, const std::vector<double>& east,
                                  const std::vector<double>& north)
{
    const Added run = RunAt(plume, east, north);
    for (std::size_t i = 0; i < east.size(); ++i) {
        SCOPED_TRACE(testing::Message() << "receptor (" << east[i] << ", " << north[i] << ")");
        const Checked checked = CheckedAt(plume, east[i], north[i]);
        EXPECT_EQ(run.fault[i], checked.fault);
        EXPECT_TRUE(Close(run.sum[i], checked.value)) << run.sum[i] << " " << checked.value;
        const Added alone = RunAt(plume, {east[i]}, {north[i]});
        EXPECT_EQ(alone.sum[0], run.sum[i]);
        EXPECT_EQ(alone.fault[0], run.fault[i]);
    }
}

std::uint8_t Code(FloatingPointFault fault)
{
    return static_cast<std::uint8_t>(1 + static_cast<int>(fault));
}

TEST(SiteKernel, FaultsOfTheSourceHourSendEveryReceptorToTheCheckedChain)
{
    struct Case {
        const char* what;
        Source source;
        WeatherHour hour;
        std::vector<double> x;
        std::uint8_t expected; // at the first receptor; the others as the chain says
    };
    Source cold = ReferenceSource();
    cold.gasTemperature = -273;
    WeatherHour colder = ReferenceHour();
    colder.airTemperature = -280;
    Source backward = ReferenceSource();
    backward.exitVelocity = -10;
    WeatherHour stableAtZero = ReferenceHour();
    stableAtZero.cls = "E";
    stableAtZero.airTemperature = -273;
    for (const Case& c : {
             Case{"gas at -273 degrees", cold, colder, {1000, -1000, 50}, Code(kDivByZero)},
             Case{"negative buoyancy flux", backward, ReferenceHour(), {1000, 2, -5},
                  Code(kInvalid)},
             Case{"stable air at -273 degrees", ReferenceSource(), stableAtZero, {1000, -3},
                  Code(kDivByZero)},
         }) {
        SCOPED_TRACE(c.what);
        const SourceHour plume = PrepareSourceHour(c.source, c.hour, Site{});
        EXPECT_TRUE(plume.checkedOnly);
        EXPECT_EQ(RunAt(plume, c.x, std::vector<double>(c.x.size(), 0)).fault[0], c.expected);
        ExpectTheCheckedChainsFaults(plume, c.x, std::vector<double>(c.x.size(), 0));
    }
}

// The distance at which the kernel's Pasquill-Gifford angle is exactly 0 on
// the instruction set in use, so that its sigmaY is 0 (some 10^8 m): the
// nearest double to 1000 exp(c / d) at which a receptor 10 m off the axis
// raises a flag. 0 if none within some thousands of doubles does.
double ZeroAngleDistance(const KernelPlume& plume)
{
    const double centre = 1000 * std::exp(plume.angleC / plume.angleD);
    double below = centre;
    double above = centre;
    for (int k = 0; k < 3000; ++k) {
        for (const double east : {below, above}) {
            if (KernelFlags(plume, east, 10) != 0)
                return east;
        }
        below = std::nextafter(below, 0.0);
        above = std::nextafter(above, HUGE_VAL);
    }
    return 0;
}

// Faults of single receptors, beside receptors that have none: the source-hour
// goes to the kernel, whose flags send the block receptor by receptor and the
// faulting receptor alone to the checked chain. On every instruction set.
TEST(SiteKernel, FaultsOfSingleReceptorsAreSeenByTheKernelAndNamedByTheCheckedChain)
{
    enum class Flags { Raised, None, Either };
    struct Receptor {
        double east;
        double north;
        Flags flags; // by the kernel at the receptor alone
    };
    struct Case {
        const char* what;
        Source source;
        WeatherHour hour;
        Site site;
        std::vector<Receptor> receptors;
    };
    WeatherHour classB = ReferenceHour();
    classB.cls = "B";
    // 10^303 g/s from a 1 m stack with no rise, the receptors 1 m high: the
    // plume's factor is beyond a double a few metres downwind, on the axis
    // and, where the lateral term is 0, far off it: the checked chain names
    // the overflow there too.
    Source huge = ReferenceSource();
    huge.emission = 1e303;
    huge.stackHeight = 1;
    huge.stackDiameter = 0.1;
    huge.exitVelocity = 0.1;
    huge.gasTemperature = 10;
    Source negative = huge;
    negative.emission = -1e303;
    WeatherHour slow = ReferenceHour();
    slow.windSpeed = 3;
    Site low;
    low.receptorHeight = 1;
    WeatherHour highLid = ReferenceHour();
    highLid.cls = "C";
    highLid.mixingHeight = 1e308;
    const std::vector<Case> cases = {
        {"a receptor at 10^308 m, sigma z beyond a double", ReferenceSource(), classB, Site{},
         {{1000, 0, Flags::None}, {2000, 0, Flags::None}, {1e308, 0, Flags::Raised},
          {3000, 0, Flags::None}, {-10, 0, Flags::None}, {5000, 20, Flags::None}}},
        {"the plume's factor beyond a double", huge, slow, low,
         {{1.2, 0, Flags::Either}, {2, 0, Flags::Raised}, {2, 1000, Flags::Raised},
          {3, -1000, Flags::Raised}, {20, 0, Flags::Either}, {20, 1000, Flags::Either},
          {-2, 0, Flags::None}}},
        {"a negative factor beyond a double", negative, slow, low,
         {{2, 0, Flags::Raised}, {2, 1000, Flags::Raised}, {-2, 0, Flags::None}}},
        {"the lid's images beyond a double", ReferenceSource(), highLid, Site{},
         {{1000, 0, Flags::Raised}, {1000, 5000, Flags::Raised}, {-1000, 0, Flags::None}}},
    };
    for (const std::string& target : KernelTargets()) {
        SCOPED_TRACE(target);
        const KernelTargetScope scope(target);
        for (const Case& c : cases) {
            SCOPED_TRACE(c.what);
            const SourceHour plume = PrepareSourceHour(c.source, c.hour, c.site);
            ASSERT_FALSE(plume.checkedOnly);
            std::vector<double> east;
            std::vector<double> north;
            bool faults = false;
            for (const Receptor& r : c.receptors) {
                SCOPED_TRACE(testing::Message()
                             << "receptor (" << r.east << ", " << r.north << ")");
                if (r.flags != Flags::Either) {
                    EXPECT_EQ(KernelFlags(plume.kernel, r.east, r.north) != 0,
                              r.flags == Flags::Raised);
                }
                faults = faults || CheckedAt(plume, r.east, r.north).fault != 0;
                east.push_back(r.east);
                north.push_back(r.north);
            }
            EXPECT_TRUE(faults);
            ExpectTheCheckedChainsFaults(plume, east, north);
        }

        // Where the kernel's angle is 0 its sigmaY is 0 and its lateral term
        // divides by 0; the checked chain's angle, in wider arithmetic, is not
        // quite 0 there.
        const SourceHour plume = PrepareSourceHour(ReferenceSource(), ReferenceHour(), Site{});
        const double zero = ZeroAngleDistance(plume.kernel);
        ASSERT_GT(zero, 0);
        SCOPED_TRACE(testing::Message() << "sigma y 0 at " << zero << " m");
        EXPECT_NE(KernelFlags(plume.kernel, zero, 0), 0);
        EXPECT_NE(KernelFlags(plume.kernel, zero, 10), 0);
        EXPECT_EQ(KernelFlags(plume.kernel, 1000, 0), 0);
        ExpectTheCheckedChainsFaults(plume, {1000, zero, 2000, zero, 3000},
                                     {0, 0, 0, 10, 30});
    }
}

TEST(SiteKernel, SumBeyondADoubleIsAnOverflowAndLeavesTheSumAsItWas)
{
    Source huge = ReferenceSource();
    huge.emission = 1e300;
    const SourceHour plume = PrepareSourceHour(huge, ReferenceHour(), Site{});
    ASSERT_FALSE(plume.checkedOnly);
    for (const std::string& target : KernelTargets()) {
        SCOPED_TRACE(target);
        const KernelTargetScope scope(target);
        std::vector<double> sum = {DBL_MAX, DBL_MAX, 1};
        std::vector<std::uint8_t> fault = {0, 0, 0};
        AddSourceHour(plume, std::vector<double>{1000, -1000, 1000}, std::vector<double>{0, 0, 0},
                      sum, fault);
        EXPECT_EQ(fault, (std::vector<std::uint8_t>{Code(kOverflow), 0, 0}));
        EXPECT_EQ(sum[0], DBL_MAX);
        EXPECT_EQ(sum[1], DBL_MAX);
        EXPECT_TRUE(Close(sum[2] - 1, CheckedAt(plume, 1000, 0).value));
    }
}

TEST(SiteKernel, PaddingAndUpwindLanesRaiseNoFlag)
{
    // A raised flag sends the whole block to the checked chain, and a
    // receptor that raises one alone takes the checked chain's value: lanes
    // that hold no receptor, or one upwind or under 1 m, must not raise one.
    // Nor where the plume's factor would overflow at their harmless 1000 m
    // and does not at the receptors': a hot jet from the ground, 10^303 g/s,
    // its plume still rising and thin at 256 m.
    Source jet = ReferenceSource();
    jet.emission = 1e303;
    jet.stackHeight = 0;
    jet.stackDiameter = 0.2;
    jet.gasTemperature = 270;
    WeatherHour windy = ReferenceHour();
    windy.windSpeed = 20;
    windy.cls = "F";
    windy.airTemperature = 10;
    Site low;
    low.windHeight = 1;
    std::vector<SourceHour> plumes;
    for (const std::string cls : {"A", "D", "F"}) {
        WeatherHour hour = ReferenceHour();
        hour.cls = cls;
        plumes.push_back(PrepareSourceHour(ReferenceSource(), hour, Site{}));
    }
    plumes.push_back(PrepareSourceHour(jet, windy, low));
    for (const std::string& target : KernelTargets()) {
        SCOPED_TRACE(target);
        const KernelTargetScope scope(target);
        for (const SourceHour& plume : plumes) {
            SCOPED_TRACE(plume.inputs.cls);
            for (std::size_t n = 1; n <= 17; ++n) {
                SCOPED_TRACE(n);
                const bool jetting = plume.inputs.q == jet.emission;
                std::vector<double> x(n, 256);
                for (std::size_t i = 0; i < n && !jetting; ++i)
                    x[i] = i % 3 == 0 ? -1000.0 * static_cast<double>(i)
                                      : 0.5 * static_cast<double>(i);
                const std::vector<double> y(n, 0);
                std::vector<double> out(n);
                std::vector<unsigned char> inexact(n);
                std::feclearexcept(FE_ALL_EXCEPT);
                PlumeKernel(plume.kernel, x.data(), y.data(), y.data(), out.data(), inexact.data(),
                            n);
                EXPECT_EQ(std::fetestexcept(FE_INVALID | FE_DIVBYZERO | FE_OVERFLOW), 0);
                for (std::size_t i = 0; i < n; ++i)
                    EXPECT_TRUE(Close(out[i], CheckedAt(plume, x[i], 0).value));
            }
        }
    }
}

// --- Random source-hours against the checked chain -------------------------------

struct RandomCase {
    Source source;
    WeatherHour hour;
    Site site;
    std::vector<double> x;
    std::vector<double> y;
};

// Every class and terrain, with and without a mixing height; receptors near
// and far, upwind, and on both sides of the bounds of the vertical bands.
RandomCase MakeCase(std::mt19937_64& random, int index)
{
    auto uniform = [&](double from, double to) {
        return std::uniform_real_distribution<double>(from, to)(random);
    };
    auto logUniform = [&](double from, double to) {
        return std::exp(uniform(std::log(from), std::log(to)));
    };
    static const char* const kClasses[] = {"A", "B", "C", "D", "E", "F"};
    RandomCase c;
    c.site.urban = index % 2;
    c.site.windHeight = uniform(2, 20);
    c.site.receptorHeight = index % 3 == 0 ? 0 : uniform(0, 40);
    c.hour = ReferenceHour(uniform(0, 360));
    c.hour.cls = kClasses[(index / 2) % 6];
    c.hour.windSpeed = logUniform(0.3, 20);
    c.hour.airTemperature = uniform(-30, 40);
    if (index % 4 >= 2)
        c.hour.mixingHeight = logUniform(30, 4000);
    c.source.x = uniform(-2000, 2000);
    c.source.y = uniform(-2000, 2000);
    c.source.emission = logUniform(0.1, 1000);
    c.source.stackHeight = logUniform(3, 300);
    c.source.stackDiameter = logUniform(0.2, 8);
    c.source.exitVelocity = logUniform(0.5, 30);
    c.source.gasTemperature = c.hour.airTemperature + uniform(-20, 500);

    const double toward = (c.hour.windDirection + 180) * M_PI / 180;
    auto place = [&](double downwind, double crosswind) {
        c.x.push_back(c.source.x + downwind * std::sin(toward) + crosswind * std::cos(toward));
        c.y.push_back(c.source.y + downwind * std::cos(toward) - crosswind * std::sin(toward));
    };
    for (int i = 0; i < 100; ++i) {
        const double distance = logUniform(0.5, 60000);
        const double sideways = uniform(-1, 1) * uniform(0, 1) * distance;
        place(i % 5 == 0 ? -distance : distance, sideways);
    }
    for (const double bound : {100.0, 200.0, 300.0, 400.0, 1000.0, 3000.0, 3110.0, 10000.0}) {
        for (const double off : {-1e-9, 0.0, 1e-9})
            place(bound * (1 + off), uniform(-0.1, 0.1) * bound);
    }
    return c;
}

TEST(SiteKernel, RandomSourceHoursAgreeWithTheCheckedChainAndTheScalarReference)
{
    // Every instruction set the engine is built for that this processor has
    // (AVX-512, AVX2, SSE4, ...): a user's machine may pick any of them.
    const std::vector<std::string> targets = KernelTargets();
    std::mt19937_64 random(20261216);
    double worst = 0;
    int nonzero = 0;
    int inexactCount = 0;
    std::size_t receptors = 0;
    for (int index = 0; index < 1200; ++index) {
        const RandomCase c = MakeCase(random, index);
        const SourceHour plume = PrepareSourceHour(c.source, c.hour, c.site);
        ASSERT_FALSE(plume.checkedOnly);
        const std::size_t n = c.x.size();
        receptors += n;
        std::vector<Checked> checked(n);
        std::vector<KernelValue> scalar(n);
        for (std::size_t i = 0; i < n; ++i) {
            checked[i] = CheckedAt(plume, c.x[i], c.y[i]);
            scalar[i] = PlumeKernelReference(plume.kernel, c.x[i], c.y[i]);
        }
        for (const std::string& target : targets) {
            const KernelTargetScope scope(target);
            const Added run = RunAt(plume, c.x, c.y);
            std::vector<double> vector(n);
            std::vector<unsigned char> inexact(n);
            const std::vector<double> zero(n, 0);
            PlumeKernel(plume.kernel, c.x.data(), c.y.data(), zero.data(), vector.data(),
                        inexact.data(), n);
            for (std::size_t i = 0; i < n; ++i) {
                const double expected = checked[i].value;
                const double reference = scalar[i].exact ? scalar[i].value : expected;
                if (!scalar[i].exact || inexact[i]) {
                    inexactCount += target == targets.front();
                    vector[i] = reference;
                }
                ASSERT_EQ(run.fault[i], 0);
                ASSERT_TRUE(Close(run.sum[i], expected) && Close(vector[i], reference) &&
                            Close(reference, expected))
                    << target << ", case " << index << " class " << c.hour.cls
                    << " receptor " << i << ": engine " << run.sum[i] << ", vector "
                    << vector[i] << ", reference " << reference << ", checked " << expected;
                if (expected > kFloor) {
                    nonzero += target == targets.front();
                    worst = std::max(worst, std::fabs(run.sum[i] - expected) / expected);
                }
            }
        }
    }
    // How close the engine came, and how often it marked a receptor inexact
    // and took the checked chain's height and sigmaZ: 6.4e-13 and 10 % of
    // these receptors (many far below or above thin plumes) when written. A
    // worst difference far below, or a share far from it, means that the
    // cases or the test of exactness no longer try what they did.
    const double share = static_cast<double>(inexactCount) / static_cast<double>(receptors);
    std::printf("worst relative difference %.3g over %d values above 1e-290 and %zu instruction "
                "sets; %d receptors of %zu marked inexact (%.1f %%)\n",
                worst, nonzero, targets.size(), inexactCount, receptors, 100 * share);
    EXPECT_GT(worst, 1e-13);
    EXPECT_LT(worst, kRelative);
    EXPECT_GT(share, 0.05);
    EXPECT_LT(share, 0.2);
}

} // namespace

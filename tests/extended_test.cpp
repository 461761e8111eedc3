#include "model/extended.h"
#include "tests/faults.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <functional>

namespace {

const Extended kMax = LDBL_MAX;

TEST(FloatingPointErrorTest, MessageOfEachKind)
{
    EXPECT_STREQ(FloatingPointError(kInvalid).what(), "Invalid floating point operation");
    EXPECT_STREQ(FloatingPointError(kDivByZero).what(), "Floating point division by zero");
    EXPECT_STREQ(FloatingPointError(kOverflow).what(), "Floating point overflow");
}

TEST(ExtendedTest, FaultsByKind)
{
    const struct {
        const char* what;
        std::function<void()> call;
        FloatingPointFault fault;
    } cases[] = {
        {"sum beyond the range", [] { kMax + kMax; }, kOverflow},
        {"difference beyond the range", [] { -kMax - kMax; }, kOverflow},
        {"product beyond the range", [] { kMax * 2; }, kOverflow},
        {"quotient beyond the range", [] { kMax / 0.5L; }, kOverflow},
        {"1 / 0", [] { Extended(1) / 0; }, kDivByZero},
        {"-1 / -0", [] { Extended(-1) / -0.0L; }, kDivByZero},
        {"0 / 0", [] { Extended(0) / 0; }, kInvalid},
        {"Ln(0)", [] { Ln(0); }, kDivByZero},
        {"Ln(-0)", [] { Ln(-0.0L); }, kDivByZero},
        {"Ln(-1)", [] { Ln(-1); }, kInvalid},
        {"Exp(12000)", [] { Exp(12000); }, kOverflow},
        {"negative base, fractional exponent", [] { Power(-8, 1.0L / 3); }, kInvalid},
        {"zero base, negative fractional exponent", [] { Power(0, -0.5L); }, kDivByZero},
        {"zero base, negative whole exponent", [] { Power(0, -2); }, kDivByZero},
        {"whole power beyond the range", [] { Power(kMax, 2); }, kOverflow},
        {"fractional power beyond the range", [] { Power(10, 5000.5L); }, kOverflow},
        {"ToDouble beyond a double", [] { ToDouble(1e309L); }, kOverflow},
        {"ToDouble below -DBL_MAX", [] { ToDouble(-1e309L); }, kOverflow},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(FaultOf(c.call), c.fault);
    }
}

// Each operation checks its own result, so a later operation never turns the
// first fault into another kind (an infinity times 0, say, into a NaN).
TEST(ExtendedTest, FirstFaultWins)
{
    const struct {
        const char* what;
        std::function<void()> call;
        FloatingPointFault fault;
    } cases[] = {
        {"overflow, then times 0", [] { (kMax * 2) * 0; }, kOverflow},
        {"overflow, then minus itself", [] {
             const Extended big = kMax + kMax;
             big - big;
         },
         kOverflow},
        {"division by zero, then times 0", [] { (Extended(1) / 0) * 0; }, kDivByZero},
        {"invalid, then divided by 0", [] { Ln(-1) / 0; }, kInvalid},
        {"division by zero inside the power", [] { Power(0, -0.5L) * 0; }, kDivByZero},
        {"overflow, then the logarithm", [] { Ln(kMax * -2); }, kOverflow},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(FaultOf(c.call), c.fault);
    }
}

TEST(ExtendedTest, ValuesWithoutFault)
{
    const struct {
        const char* what;
        std::function<Extended()> call;
        long double expected;
    } cases[] = {
        {"whole power of a negative base", [] { return Power(-2, 3); }, -8},
        {"negative whole power", [] { return Power(2, -2); }, 0.25L},
        {"zero exponent", [] { return Power(-5, 0); }, 1},
        {"zero to the zero", [] { return Power(0, 0); }, 1},
        {"zero base, positive exponent", [] { return Power(0, 0.5L); }, 0},
        {"one to a fractional power", [] { return Power(1, 0.3L); }, 1},
        {"five eighths of 256", [] { return Power(256, 0.625L); }, 32},
        {"Ln(1)", [] { return Ln(1); }, 0},
        {"Exp(0)", [] { return Exp(0); }, 1},
        {"Tan(0)", [] { return Tan(0); }, 0},
        {"Exp underflows to 0", [] { return Exp(-20000); }, 0},
        {"product underflows to 0", [] { return Extended(LDBL_MIN) * LDBL_MIN; }, 0},
        {"quotient underflows to 0", [] { return Extended(LDBL_MIN) / kMax; }, 0},
        {"largest product", [] { return Extended(LDBL_MAX / 2) * 2; }, LDBL_MAX},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(c.call().value(), c.expected);
    }
}

TEST(ExtendedTest, FractionalPowersFollowExpOfLn)
{
    EXPECT_NEAR(static_cast<double>(Power(8, 1.0L / 3).value()), 2, 1e-15);
    EXPECT_NEAR(static_cast<double>(Power(5, 0.25L).value()), 1.4953487812212205, 1e-15);
    EXPECT_NEAR(static_cast<double>(Power(0.5L, -0.5L).value()), 1.4142135623730951, 1e-15);
}

TEST(ToDoubleTest, RoundsToNearest)
{
    // The halfway point between DBL_MAX and the next power of two: exactly
    // there the tie goes to the even neighbour, which is beyond the range.
    const long double halfway = static_cast<long double>(DBL_MAX) + std::ldexp(1.0L, 970);
    const long double belowHalfway = std::nextafter(halfway, 0.0L);

    EXPECT_EQ(ToDouble(DBL_MAX), DBL_MAX);
    EXPECT_EQ(ToDouble(-static_cast<long double>(DBL_MAX)), -DBL_MAX);
    EXPECT_EQ(ToDouble(std::nextafter(static_cast<long double>(DBL_MAX), LDBL_MAX)), DBL_MAX);
    EXPECT_EQ(ToDouble(belowHalfway), DBL_MAX);
    EXPECT_EQ(ToDouble(-belowHalfway), -DBL_MAX);
    EXPECT_EQ(FaultOf([&] { ToDouble(halfway); }), kOverflow);
    EXPECT_EQ(ToDouble(1e-400L), 0);
    EXPECT_TRUE(std::signbit(ToDouble(-1e-400L)));
    EXPECT_EQ(ToDouble(static_cast<long double>(DBL_TRUE_MIN) * 0.75L), DBL_TRUE_MIN);
    EXPECT_EQ(ToDouble(0.1L), 0.1);
    EXPECT_EQ(ToDouble(1 + LDBL_EPSILON), 1);
}

} // namespace

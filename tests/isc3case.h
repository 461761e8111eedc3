#ifndef VELTRANE_TESTS_ISC3CASE_H
#define VELTRANE_TESTS_ISC3CASE_H

// The stack and hour that the ISC3 tests change one thing of at a time.
//
// Their expected values were computed separately with python3 in double
// precision, straight from the equations of the ISC3 User's Guide, Volume II
// (and ISCST3's departures from it), each step written out in the comment of
// its case; the model computes in long double, so they agree to about 1e-13.

#include <gtest/gtest.h>

#include <cmath>

#include "model/isc3.h"

namespace isc3test {

inline constexpr double kClose = 1e-11;

inline void ExpectClose(long double actual, double expected)
{
    ASSERT_TRUE(std::isfinite(actual)) << static_cast<double>(actual);
    EXPECT_NEAR(static_cast<double>(actual), expected, kClose * std::fabs(expected));
}

// A 50 m stack, 1 m wide, gas at 423.15 K leaving at 10 m/s, 100 g/s, in a
// rural class-D hour with 5 m/s at 10 m blowing toward the east (so the
// downwind distance is the receptor's x), air at 293.15 K under a mixing
// height of 1200 m; DFAULT.
struct Case {
    isc3::Hour hour{90, 5, 10, 4, 293.15, 1200};
    isc3::Source source{0, 0, 50, 423.15, 10, 1, 100};
    isc3::Options options{};

    isc3::SourceHour Set() const { return isc3::SourceHourOf(hour, source, options); }
    long double At(double x, double y = 0, double z = 0) const
    {
        return isc3::Concentration(Set(), isc3::Receptor{x, y, z});
    }
};

// The case with one change made.
template <class Change>
Case With(Change change)
{
    Case c;
    change(c);
    return c;
}

inline Case Nondefault()
{
    return With([](Case& c) { c.options.regulatoryDefault = false; });
}

} // namespace isc3test

#endif

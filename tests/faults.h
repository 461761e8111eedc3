#ifndef VELTRANE_TESTS_FAULTS_H
#define VELTRANE_TESTS_FAULTS_H

// Floating-point faults in GoogleTest expectations:
//   EXPECT_EQ(FaultOf([] { Ln(0); }), kDivByZero);
//   EXPECT_EQ(FaultOf([] { Ln(1); }), std::nullopt);

#include <optional>
#include <ostream>

#include "model/extended.h"

inline void PrintTo(FloatingPointFault fault, std::ostream* os)
{
    switch (fault) {
    case FloatingPointFault::InvalidOperation:
        *os << "InvalidOperation";
        return;
    case FloatingPointFault::DivisionByZero:
        *os << "DivisionByZero";
        return;
    case FloatingPointFault::Overflow:
        *os << "Overflow";
        return;
    }
}

inline constexpr auto kInvalid = FloatingPointFault::InvalidOperation;
inline constexpr auto kDivByZero = FloatingPointFault::DivisionByZero;
inline constexpr auto kOverflow = FloatingPointFault::Overflow;

// The fault that ends call, or none when it runs to its end.
template <typename Call>
std::optional<FloatingPointFault> FaultOf(Call call)
{
    try {
        call();
    } catch (const FloatingPointError& error) {
        return error.fault();
    }
    return std::nullopt;
}

#endif

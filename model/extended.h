#ifndef VELTRANE_MODEL_EXTENDED_H
#define VELTRANE_MODEL_EXTENDED_H

// Arithmetic in the widest floating type of the platform (long double: the
// 80-bit format with a 64-bit significand on x86-64) in which a floating-point
// fault is never silent.
//
// Every operation of Extended checks its own result before the next one runs,
// so the first fault in evaluation order is the one reported:
//   - an invalid operation (0 / 0, the logarithm of a negative number, any
//     operation whose result is not a number) throws FloatingPointError with
//     kind InvalidOperation;
//   - a division of a nonzero number by zero, and the logarithm of zero, throw
//     DivisionByZero;
//   - a result beyond the range of the type (or, in ToDouble, of a double)
//     throws Overflow.
// Underflow and rounding pass silently: exp(-20000) is 0, ToDouble(1e-400L)
// is 0.
//
// The checks look at operands and results instead of the processor's status
// flags, so that no optimisation can move an operation across its check.
// Operands are finite by construction: every value enters as a finite double
// or constant, and no operation lets a non-finite result through.

#include <cmath>
#include <compare>
#include <stdexcept>

enum class FloatingPointFault { InvalidOperation, DivisionByZero, Overflow };

// The error that ends a command after a floating-point fault. what() is one of
// "Invalid floating point operation", "Floating point division by zero" and
// "Floating point overflow".
class FloatingPointError : public std::runtime_error {
public:
    explicit FloatingPointError(FloatingPointFault fault);
    FloatingPointFault fault() const { return fault_; }

private:
    FloatingPointFault fault_;
};

// Throws FloatingPointError(fault). Out of line, so that the inline checks
// below stay a compare and a branch.
[[noreturn]] void ThrowFloatingPointError(FloatingPointFault fault);

class Extended {
public:
    constexpr Extended(long double value) : value_(value) {}
    constexpr long double value() const { return value_; }

    friend Extended operator+(Extended a, Extended b) { return Checked(a.value_ + b.value_); }
    friend Extended operator-(Extended a, Extended b) { return Checked(a.value_ - b.value_); }
    friend Extended operator*(Extended a, Extended b) { return Checked(a.value_ * b.value_); }
    friend Extended operator/(Extended a, Extended b);
    friend Extended operator-(Extended a) { return Extended(-a.value_); }

    friend bool operator==(Extended a, Extended b) { return a.value_ == b.value_; }
    friend auto operator<=>(Extended a, Extended b) { return a.value_ <=> b.value_; }

private:
    static Extended Checked(long double result)
    {
        if (std::isnan(result)) [[unlikely]]
            ThrowFloatingPointError(FloatingPointFault::InvalidOperation);
        if (std::isinf(result)) [[unlikely]]
            ThrowFloatingPointError(FloatingPointFault::Overflow);
        return Extended(result);
    }
    long double value_;
};

// The checks are inline: the model calls them in every step, and a call into
// another translation unit per operation costs more than the operation.
inline Extended operator/(Extended a, Extended b)
{
    if (b.value_ == 0) [[unlikely]] {
        ThrowFloatingPointError(a.value_ == 0 ? FloatingPointFault::InvalidOperation
                                              : FloatingPointFault::DivisionByZero);
    }
    return Extended::Checked(a.value_ / b.value_);
}

// Natural logarithm: Ln(0) is a division by zero, Ln of a negative number an
// invalid operation.
inline Extended Ln(Extended x)
{
    if (x.value() == 0) [[unlikely]]
        ThrowFloatingPointError(FloatingPointFault::DivisionByZero);
    if (x.value() < 0) [[unlikely]]
        ThrowFloatingPointError(FloatingPointFault::InvalidOperation);
    return Extended(std::log(x.value()));
}

// Exponential: Exp(12000) overflows, Exp(-12000) is 0.
inline Extended Exp(Extended x)
{
    const long double result = std::exp(x.value());
    if (std::isinf(result)) [[unlikely]]
        ThrowFloatingPointError(FloatingPointFault::Overflow);
    return Extended(result);
}

// Tangent of an angle in radians.
inline Extended Tan(Extended x)
{
    const long double result = std::tan(x.value());
    if (!std::isfinite(result)) [[unlikely]]
        ThrowFloatingPointError(FloatingPointFault::InvalidOperation);
    return Extended(result);
}

// Sine and cosine of an angle in radians: finite for every finite angle.
inline Extended Sin(Extended x) { return Extended(std::sin(x.value())); }
inline Extended Cos(Extended x) { return Extended(std::cos(x.value())); }

// b to the power e, by the model's rule: 1 when e = 0; 0 when b = 0 and e > 0;
// repeated multiplication when e is a whole number; otherwise Exp(e * Ln(b)).
// So Power(-8, 1.0L / 3) is an invalid operation, Power(0, -0.5) a division by
// zero, Power(-2, 3) is -8 and Power(0, -2) a division by zero.
Extended Power(Extended b, Extended e);

// Rounds to the nearest double. A value beyond the range of a double is an
// overflow; a value too small for one becomes the nearest double (0 or a
// subnormal) without a fault.
inline double ToDouble(Extended x)
{
    const double result = static_cast<double>(x.value());
    if (std::isinf(result)) [[unlikely]]
        ThrowFloatingPointError(FloatingPointFault::Overflow);
    return result;
}

#endif

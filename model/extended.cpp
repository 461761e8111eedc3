#include "model/extended.h"

#include <cmath>

namespace {

const char* FaultMessage(FloatingPointFault fault)
{
    switch (fault) {
    case FloatingPointFault::InvalidOperation:
        return "Invalid floating point operation";
    case FloatingPointFault::DivisionByZero:
        return "Floating point division by zero";
    case FloatingPointFault::Overflow:
        return "Floating point overflow";
    }
    return "Invalid floating point operation";
}

} // namespace

FloatingPointError::FloatingPointError(FloatingPointFault fault)
    : std::runtime_error(FaultMessage(fault)), fault_(fault)
{
}

void ThrowFloatingPointError(FloatingPointFault fault)
{
    throw FloatingPointError(fault);
}

Extended Power(Extended b, Extended e)
{
    if (e.value() == 0)
        return Extended(1);
    if (b.value() == 0 && e.value() > 0)
        return Extended(0);
    // Whole exponents multiply; the bound only keeps an absurd exponent from
    // looping for ever (the model's own exponents are all fractional).
    const long double whole = std::trunc(e.value());
    if (whole == e.value() && std::fabs(whole) <= 64) {
        Extended result(1);
        for (long long n = static_cast<long long>(std::fabs(whole)); n > 0; --n)
            result = result * b;
        return whole > 0 ? result : Extended(1) / result;
    }
    return Exp(e * Ln(b));
}

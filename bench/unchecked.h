#ifndef VELTRANE_BENCH_UNCHECKED_H
#define VELTRANE_BENCH_UNCHECKED_H

// Plain long double arithmetic with the interface of Extended and no fault
// checks: the model's chain instantiated with it (chain.h) is the same chain
// without the cost of the checks, for measuring that cost.

#include <cmath>
#include <compare>

class Unchecked {
public:
    constexpr Unchecked(long double value) : value_(value) {}
    constexpr long double value() const { return value_; }

    friend Unchecked operator+(Unchecked a, Unchecked b) { return a.value_ + b.value_; }
    friend Unchecked operator-(Unchecked a, Unchecked b) { return a.value_ - b.value_; }
    friend Unchecked operator*(Unchecked a, Unchecked b) { return a.value_ * b.value_; }
    friend Unchecked operator/(Unchecked a, Unchecked b) { return a.value_ / b.value_; }
    friend Unchecked operator-(Unchecked a) { return -a.value_; }
    friend bool operator==(Unchecked a, Unchecked b) { return a.value_ == b.value_; }
    friend auto operator<=>(Unchecked a, Unchecked b) { return a.value_ <=> b.value_; }

private:
    long double value_;
};

inline Unchecked Ln(Unchecked x) { return std::log(x.value()); }
inline Unchecked Exp(Unchecked x) { return std::exp(x.value()); }
inline Unchecked Tan(Unchecked x) { return std::tan(x.value()); }
inline double ToDouble(Unchecked x) { return static_cast<double>(x.value()); }

// The model's power rule without its checks.
inline Unchecked Power(Unchecked b, Unchecked e)
{
    if (e.value() == 0)
        return 1;
    if (b.value() == 0 && e.value() > 0)
        return 0;
    return std::exp(e.value() * std::log(b.value()));
}

#endif

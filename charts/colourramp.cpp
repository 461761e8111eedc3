#include "charts/colourramp.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace {

// Ten evenly spaced colours of the viridis ramp.
constexpr std::array<QRgb, 10> kRamp = {
    0x440154, 0x482878, 0x3E4A89, 0x31688E, 0x26828E,
    0x1F9E89, 0x35B779, 0x6DCD59, 0xB4DE2C, 0xFDE725,
};

} // namespace

ColourRamp ColourRamp::For(double highest, double lowestPositive, std::span<const double> marks)
{
    if (!(highest > 0) || !std::isfinite(highest))
        return ColourRamp(0, 1, false);
    double low = std::max(lowestPositive, highest / 1000);
    if (highest / low <= 100)
        return ColourRamp(0, highest, false);
    for (double mark : marks)
        if (mark > 0 && mark < low)
            low = mark;
    return ColourRamp(low, highest, true);
}

ColourRamp::ColourRamp(double low, double high, bool logarithmic)
    : low_(low), high_(high), logarithmic_(logarithmic)
{
}

double ColourRamp::fraction(double value) const
{
    if (!(high_ > low_))
        return 0;
    double f = 0;
    if (logarithmic_)
        f = value > 0 ? std::log(value / low_) / std::log(high_ / low_) : 0;
    else
        f = (value - low_) / (high_ - low_);
    return std::clamp(f, 0.0, 1.0);
}

QColor ColourRamp::colourAt(double fraction)
{
    const double at = std::clamp(fraction, 0.0, 1.0) * (kRamp.size() - 1);
    const auto k = std::min<std::size_t>(std::size_t(at), kRamp.size() - 2);
    const double t = at - double(k);
    const QColor a = QColor::fromRgb(kRamp[k]);
    const QColor b = QColor::fromRgb(kRamp[k + 1]);
    return QColor::fromRgbF(float(a.redF() + t * (b.redF() - a.redF())),
                            float(a.greenF() + t * (b.greenF() - a.greenF())),
                            float(a.blueF() + t * (b.blueF() - a.blueF())));
}

std::vector<double> ColourRamp::ticks(int count) const
{
    std::vector<double> result;
    if (!(high_ > low_))
        return result;
    // A hair of tolerance keeps an end that is itself round.
    const double slack = 1e-9;
    if (logarithmic_) {
        const bool fine = high_ / low_ <= 1000 * (1 + slack);
        for (int e = int(std::floor(std::log10(low_))); e <= int(std::ceil(std::log10(high_))); ++e) {
            for (double m : {1.0, 2.0, 5.0}) {
                if (m != 1 && !fine)
                    continue;
                const double v = m * std::pow(10.0, e);
                if (v >= low_ * (1 - slack) && v <= high_ * (1 + slack))
                    result.push_back(v);
            }
        }
        return result;
    }
    const double raw = (high_ - low_) / std::max(count, 1);
    const double power = std::pow(10.0, std::floor(std::log10(raw)));
    const double f = raw / power;
    const double step = (f <= 1 ? 1 : f <= 2 ? 2 : f <= 5 ? 5 : 10) * power;
    for (double v = std::ceil(low_ / step - slack) * step; v <= high_ + step * slack; v += step)
        result.push_back(std::fabs(v) < step * slack ? 0 : v);
    return result;
}

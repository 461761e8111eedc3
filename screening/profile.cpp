#include "screening/profile.h"

#include <cmath>

std::vector<double> DefaultDistances(double from, double to)
{
    std::vector<double> distances{from};
    auto add = [&](double x) {
        if (x > from && x < to)
            distances.push_back(x);
    };
    for (int x = 100; x <= 3000; x += 100)
        add(x);
    for (int x = 3500; x <= 10000; x += 500)
        add(x);
    for (const double x : {15000, 20000, 25000, 30000, 40000, 50000})
        add(x);
    if (to != from)
        distances.push_back(to);
    return distances;
}

std::vector<double> CurveDistances(double from, double to, std::size_t count)
{
    std::vector<double> distances;
    if (count < 2 || from == to) {
        distances.push_back(from);
        if (to != from)
            distances.push_back(to);
        return distances;
    }
    const bool logarithmic = to >= 10 * from;
    const double a = logarithmic ? std::log(from) : from;
    const double b = logarithmic ? std::log(to) : to;
    distances.push_back(from);
    for (std::size_t i = 1; i + 1 < count; ++i) {
        const double t = a + (b - a) * static_cast<double>(i) / static_cast<double>(count - 1);
        distances.push_back(logarithmic ? std::exp(t) : t);
    }
    distances.push_back(to);
    return distances;
}

std::vector<ProfilePoint> Profile(const Scenario& scenario, std::span<const double> distances,
                                  double y, double z)
{
    std::vector<ProfilePoint> points;
    points.reserve(distances.size());
    for (const double x : distances)
        points.push_back({x, ConcentrationAt(scenario, x, y, z)});
    return points;
}

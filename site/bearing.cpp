#include "site/bearing.h"

#include <cmath>
#include <numbers>

Direction Bearing(double degrees)
{
    if (std::fmod(degrees, 90) == 0) {
        constexpr Direction kCompass[] = {{0, 1}, {1, 0}, {0, -1}, {-1, 0}};
        return kCompass[static_cast<int>(degrees / 90) % 4];
    }
    const double radians = degrees * std::numbers::pi / 180;
    return {std::sin(radians), std::cos(radians)};
}

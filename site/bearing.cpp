#include "site/bearing.h"

#include <cmath>
#include <numbers>

Direction Bearing(double degrees)
{
    if (std::fmod(degrees, 90) == 0) {
        constexpr Direction kCompass[] = {{0, 1}, {1, 0}, {0, -1}, {-1, 0}};
        // A negative bearing (a direction below -180° turned around) counts
        // its quarters back from north.
        return kCompass[(static_cast<int>(degrees / 90) % 4 + 4) % 4];
    }
    const double radians = degrees * std::numbers::pi / 180;
    return {std::sin(radians), std::cos(radians)};
}

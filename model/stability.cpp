#include "model/stability.h"

#include <array>
#include <cstddef>

namespace {

constexpr double kLowSun = 15;
constexpr double kModerateSun = 35;
constexpr double kStrongSun = 60;
constexpr double kNightCloudLimit = 40;
constexpr double kDayCloudLimit = 50;
constexpr double kOvercast = 100;
// 7000 ft and 16000 ft at 0.304 m to the foot, as the method's tables were
// converted; not the exact foot.
constexpr double kLowCeiling = 2128;
constexpr double kHighCeiling = 4864;

// Lower bounds of the wind bands of the class table, in m/s. As long double
// literals they carry a 64-bit significand, which decides on which side of a
// threshold a typed decimal such as 1.9 falls.
constexpr std::array<long double, 8> kWindBands = {0.8L, 1.9L, 2.9L, 3.4L,
                                                   3.9L, 4.9L, 5.5L, 6.0L};

// The class of each wind band (rows, the band below 0.8 first) and net
// radiation index (columns, from 4 down to -2).
constexpr std::array<const char*, kWindBands.size() + 1> kClassTable = {
    "AABCDFG", // below 0.8
    "ABBCDFG", // 0.8 to 1.9
    "ABCDDEF", // 1.9 to 2.9
    "BBCDDEF", // 2.9 to 3.4
    "BBCDDDE", // 3.4 to 3.9
    "BCCDDDE", // 3.9 to 4.9
    "CCDDDDE", // 4.9 to 5.5: clear nights stay slightly stable up to 5.5
    "CCDDDDD", // 5.5 to 6
    "CDDDDDD", // 6 and above
};

constexpr const char* kLowSunWarning =
    "Предупреждение: Если \"Угол падения солнечных лучей\" <= 15°, \"Время суток\" должно "
    "быть НОЧЬ (1 час после/до восхода/заката независимо от географической широты и "
    "сезона)!";

int InsolationClass(double sunAngle)
{
    if (sunAngle >= kStrongSun)
        return 4;
    if (sunAngle >= kModerateSun)
        return 3;
    if (sunAngle >= kLowSun)
        return 2;
    return 1;
}

int NetRadiationIndex(bool isDay, double sunAngle, double cloudCover, double ceiling)
{
    if (cloudCover == kOvercast && ceiling < kLowCeiling)
        return 0;
    if (!isDay)
        return cloudCover > kNightCloudLimit ? -1 : -2;

    const int insolation = InsolationClass(sunAngle);
    if (cloudCover <= kDayCloudLimit)
        return insolation;
    int index = insolation;
    if (ceiling < kLowCeiling)
        index -= 2;
    else if (ceiling < kHighCeiling)
        index -= 1;
    if (cloudCover == kOvercast)
        index -= 1;
    return index < 1 ? 1 : index;
}

// The row of the class table: the number of band bounds at or below wind. A
// wind that compares with nothing (not a number) takes the first row.
std::size_t WindBand(double wind)
{
    std::size_t band = 0;
    while (band < kWindBands.size() && wind >= kWindBands[band])
        ++band;
    return band;
}

} // namespace

StabilityClass EstimateStabilityClass(double day, double sunAngle, double cloudCover,
                                      double ceiling, double wind,
                                      const StabilityWarning& warn)
{
    const bool isDay = day == 1;
    if (isDay && !(sunAngle > kLowSun))
        warn(kLowSunWarning);

    const int index = NetRadiationIndex(isDay, sunAngle, cloudCover, ceiling);
    return StabilityClass(1, kClassTable[WindBand(wind)][4 - index]);
}

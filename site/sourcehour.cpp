#include "sourcehour.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "extended.h"

namespace {

struct Offset {
    double x; // downwind
    double y; // crosswind
};

Offset DownwindOf(const SourceHour& plume, double x, double y)
{
    const double east = x - plume.sourceX;
    const double north = y - plume.sourceY;
    return {east * plume.towardEast + north * plume.towardNorth,
            north * plume.towardEast - east * plume.towardNorth};
}

} // namespace

SourceHour PrepareSourceHour(const Source& source, const WeatherHour& hour, const Site& site)
{
    SourceHour plume;
    plume.inputs = PlumeInputs{
        .q = source.emission,
        .cls = hour.cls,
        .x = 0,
        .y = 0,
        .z = site.receptorHeight,
        .hStack = source.stackHeight,
        .dStack = source.stackDiameter,
        .vGas = source.exitVelocity,
        .tGas = source.gasTemperature,
        .uRef = std::max(hour.windSpeed, 1.0),
        .zRef = site.windHeight,
        .urban = site.urban,
        .tAmb = hour.airTemperature,
    };
    plume.mixingHeight = hour.mixingHeight;
    plume.sourceX = source.x;
    plume.sourceY = source.y;
    // The wind blows toward the opposite of where it comes from. The four
    // points of the compass are exact, so that a receptor due downwind lies
    // on the plume's axis.
    const double toward = std::fmod(hour.windDirection + 180, 360);
    if (std::fmod(toward, 90) == 0) {
        constexpr double kEast[] = {0, 1, 0, -1};
        constexpr double kNorth[] = {1, 0, -1, 0};
        const int quarter = static_cast<int>(toward / 90) % 4;
        plume.towardEast = kEast[quarter];
        plume.towardNorth = kNorth[quarter];
    } else {
        const double radians = toward * std::numbers::pi / 180;
        plume.towardEast = std::sin(radians);
        plume.towardNorth = std::cos(radians);
    }
    return plume;
}

void AddSourceHour(const SourceHour& plume, std::span<const double> x, std::span<const double> y,
                   std::span<double> sum, std::span<std::uint8_t> fault)
{
    for (std::size_t i = 0; i < x.size(); ++i) {
        const Offset offset = DownwindOf(plume, x[i], y[i]);
        if (!(offset.x >= 1))
            continue;
        PlumeInputs in = plume.inputs;
        in.x = offset.x;
        in.y = offset.y;
        try {
            const Extended c(PlumeConcentrationUnderLid(in, plume.mixingHeight));
            sum[i] = ToDouble(Extended(sum[i]) + c);
        } catch (const FloatingPointError& error) {
            fault[i] = static_cast<std::uint8_t>(1 + static_cast<int>(error.fault()));
        }
    }
}

#include "model/isc3.h"

#include "model/extended.h"
#include "model/isc3plume.h"
#include "model/isc3rise.h"

namespace isc3 {

bool IsMissing(const Hour& hour)
{
    const bool speed = hour.speed >= 90 || hour.speed <= -9;
    // The file's own codes (above 900, -90 or below) lie outside 0 to 360 too.
    const bool flow = hour.flowVector < 0 || hour.flowVector > 360;
    const bool cls = hour.stabilityClass < 1 || hour.stabilityClass > 7;
    const bool temperature = hour.temperature <= 0 || hour.temperature > 900;
    const bool mixing = hour.mixingHeight > 90000 || hour.mixingHeight <= -90;
    return speed || flow || cls || temperature || mixing;
}

SourceHour SourceHourOf(const Hour& hour, const Source& source, const Options& options)
{
    return chain::SourceHourOf<Extended>(hour, source, options);
}

Plume PlumeAt(const SourceHour& sourceHour, double x)
{
    return chain::PlumeAt<Extended>(sourceHour, x);
}

long double VerticalTerm(const SourceHour& sourceHour, double he, double zr, double sigmaZ)
{
    return chain::VerticalTerm<Extended>(sourceHour, he, zr, sigmaZ);
}

long double Concentration(const SourceHour& sourceHour, const Receptor& receptor)
{
    return chain::Concentration<Extended>(sourceHour, receptor);
}

} // namespace isc3

#include "weather/sun.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

using Minutes = std::chrono::duration<double, std::ratio<60>>;

constexpr double kDegree = std::numbers::pi / 180;

double Sin(double degrees) { return std::sin(degrees * kDegree); }
double Cos(double degrees) { return std::cos(degrees * kDegree); }
double Tan(double degrees) { return std::tan(degrees * kDegree); }

// What the spreadsheet works out from the Julian century alone.
struct Orbit {
    double declination = 0;    // degrees
    double equationOfTime = 0; // minutes
};

Orbit OrbitAt(UtcInstant instant)
{
    // The Julian day of the Unix epoch is 2440587.5; J2000.0 is 2451545.
    const double julianDay = static_cast<double>(instant.time_since_epoch().count()) / 86400 + 2440587.5;
    const double t = (julianDay - 2451545) / 36525;
    const double meanLongitude = std::fmod(280.46646 + t * (36000.76983 + t * 0.0003032), 360);
    const double meanAnomaly = 357.52911 + t * (35999.05029 - 0.0001537 * t);
    const double eccentricity = 0.016708634 - t * (0.000042037 + 0.0000001267 * t);
    const double centre = Sin(meanAnomaly) * (1.914602 - t * (0.004817 + 0.000014 * t)) +
                          Sin(2 * meanAnomaly) * (0.019993 - 0.000101 * t) +
                          Sin(3 * meanAnomaly) * 0.000289;
    const double omega = 125.04 - 1934.136 * t;
    const double apparentLongitude = meanLongitude + centre - 0.00569 - 0.00478 * Sin(omega);
    const double meanObliquity =
        23 + (26 + (21.448 - t * (46.815 + t * (0.00059 - t * 0.001813))) / 60) / 60;
    const double obliquity = meanObliquity + 0.00256 * Cos(omega);
    const double y = Tan(obliquity / 2) * Tan(obliquity / 2);
    const double e = eccentricity;
    const double l = meanLongitude;
    const double m = meanAnomaly;
    Orbit orbit;
    orbit.declination = std::asin(Sin(obliquity) * Sin(apparentLongitude)) / kDegree;
    orbit.equationOfTime = 4 / kDegree *
                           (y * Sin(2 * l) - 2 * e * Sin(m) + 4 * e * y * Sin(m) * Cos(2 * l) -
                            0.5 * y * y * Sin(4 * l) - 1.25 * e * e * Sin(2 * m));
    return orbit;
}

// The true solar time of the instant in minutes, 0 to 1440 (720 at noon).
double TrueSolarTime(double longitude, UtcInstant instant, const Orbit& orbit)
{
    const auto day = std::chrono::floor<std::chrono::days>(instant);
    const double minutes = Minutes(instant - day).count();
    const double solar = std::fmod(minutes + orbit.equationOfTime + 4 * longitude, 1440);
    return solar < 0 ? solar + 1440 : solar;
}

UtcInstant Shifted(UtcInstant instant, double minutes)
{
    return instant + std::chrono::round<std::chrono::seconds>(Minutes(minutes));
}

// The instant near `from` at which the true solar time is `target` minutes,
// found by moving from it and working the orbit out again where it lands.
UtcInstant SolarTimeNear(double longitude, UtcInstant from, double target, const Orbit& orbit)
{
    double shift = target - TrueSolarTime(longitude, from, orbit);
    shift -= 1440 * std::round(shift / 1440);
    return Shifted(from, shift);
}

// The cosine of the sunrise hour angle; beyond ±1 the sun does not cross the
// horizon that day.
double SunriseCosine(double latitude, double declination)
{
    return Cos(90.833) / (Cos(latitude) * Cos(declination)) - Tan(latitude) * Tan(declination);
}

// The horizon crossing before (side −1) or after (side +1) the noon.
std::optional<UtcInstant> Crossing(double latitude, double longitude, UtcInstant noon, int side)
{
    UtcInstant at = noon;
    for (int pass = 0; pass < 3; ++pass) {
        const Orbit orbit = OrbitAt(at);
        const double c = SunriseCosine(latitude, orbit.declination);
        if (!(std::abs(c) <= 1))
            return pass == 0 ? std::nullopt : std::optional(at);
        const double hourAngle = std::acos(c) / kDegree;
        at = SolarTimeNear(longitude, at, 720 + side * 4 * hourAngle, orbit);
    }
    return at;
}

SunDay DayAround(double latitude, double longitude, UtcInstant near)
{
    SunDay day;
    day.noon = near;
    for (int pass = 0; pass < 3; ++pass)
        day.noon = SolarTimeNear(longitude, day.noon, 720, OrbitAt(day.noon));
    day.sunrise = Crossing(latitude, longitude, day.noon, -1);
    day.sunset = Crossing(latitude, longitude, day.noon, +1);
    if (!day.sunrise || !day.sunset) {
        day.sunrise.reset();
        day.sunset.reset();
        day.polarDay = SunriseCosine(latitude, OrbitAt(day.noon).declination) < -1;
    }
    return day;
}

} // namespace

double SunElevation(double latitude, double longitude, UtcInstant instant)
{
    const Orbit orbit = OrbitAt(instant);
    const double solarTime = TrueSolarTime(longitude, instant, orbit);
    const double hourAngle = solarTime / 4 < 0 ? solarTime / 4 + 180 : solarTime / 4 - 180;
    const double cosZenith = Sin(latitude) * Sin(orbit.declination) +
                             Cos(latitude) * Cos(orbit.declination) * Cos(hourAngle);
    const double elevation = 90 - std::acos(std::clamp(cosZenith, -1.0, 1.0)) / kDegree;
    // The spreadsheet's refraction in arc seconds, by bands of elevation.
    double refraction = 0;
    if (elevation > 85) {
        refraction = 0;
    } else if (elevation > 5) {
        const double t = Tan(elevation);
        refraction = 58.1 / t - 0.07 / (t * t * t) + 0.000086 / std::pow(t, 5);
    } else if (elevation > -0.575) {
        const double e = elevation;
        refraction = 1735 + e * (-518.2 + e * (103.4 + e * (-12.79 + e * 0.711)));
    } else {
        refraction = -20.772 / Tan(elevation);
    }
    return elevation + refraction / 3600;
}

SunDay SunriseSunset(double latitude, double longitude, std::chrono::sys_days date, double timeZone)
{
    const UtcInstant localNoon = Shifted(UtcInstant(date), 60 * (12 - timeZone));
    return DayAround(latitude, longitude, localNoon);
}

bool IsDay(double latitude, double longitude, UtcInstant instant)
{
    const SunDay day = DayAround(latitude, longitude, instant);
    if (day.polarDay)
        return true;
    if (!day.sunrise || !day.sunset)
        return false;
    using std::chrono::hours;
    return instant >= *day.sunrise + hours(1) && instant < *day.sunset - hours(1);
}

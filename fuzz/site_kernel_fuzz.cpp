// The site engine's fast path against the calculator's checked chain: one
// source-hour and up to 40 receptors from the bytes, through AddSourceHour on
// one of the instruction sets the kernel is built for, must give at every
// receptor the checked chain's fault, or else its value as sourcehour.h
// promises it for inputs of the size of real sites and weather (generously:
// up to 1000 km, stacks up to 1 km high, receptors up to 100 m, 10^6 g/s): to
// 1e-12 relative (absolute below 1e-290 µg/m³, where the chain's own factors
// are subnormal), and 4e-15 more per unit of the Gaussians' exponent where the
// value is far below the plume's centre. A receptor alone must give the same
// bits and fault as among the others.
//
// Input: a byte of flags (the class in bits 0-2, then urban terrain, a mixing
// height and sums to start from), a byte choosing the instruction set, the
// source's emission, position, height, diameter, exit velocity and gas
// temperature, the hour's wind direction, speed and air temperature, the
// site's wind and receptor heights, the mixing height, then a byte of
// receptor count and each receptor's east and north (and starting sum);
// numbers as Bytes::Double reads them.

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "fuzz/bytes.h"
#include "fuzz/check.h"
#include "model/dispersion.h"
#include "model/extended.h"
#include "model/plume.h"
#include "site/plumekernel.h"
#include "site/sourcehour.h"

namespace {

struct Expected {
    double sum = 0;
    std::uint8_t fault = 0;
    double exponent = 0;  // of the Gaussians: the value is e^-exponent of the axis's
    bool promised = true; // the inputs are of the size that the promise covers
};

// Inputs of the size of real sources, weather and receptors, generously:
// where sourcehour.h promises AddSourceHour's agreement with the chain.
bool Plausible(const Source& source, const WeatherHour& hour, const Site& site)
{
    auto within = [](double value, double from, double to) { return value >= from && value <= to; };
    return within(source.emission, 0, 1e6) && within(source.stackHeight, 0, 1000) &&
           within(source.stackDiameter, 0, 100) && within(source.exitVelocity, 0, 1000) &&
           within(source.gasTemperature, -100, 2000) && within(hour.windSpeed, 0, 100) &&
           within(hour.airTemperature, -100, 100) &&
           within(hour.mixingHeight.value_or(100), 10, 1e4) && within(site.windHeight, 0.1, 1000) &&
           within(site.receptorHeight, 0, 100);
}

// What AddSourceHour promises at one receptor: the checked chain's value
// added to the sum, or its fault (an overflow of the sum too) with the sum
// left as it was.
Expected CheckedChain(const SourceHour& plume, bool plausible, double east, double north,
                      double sum)
{
    const ReceptorOffset offset = OffsetOf(plume.kernel, east, north);
    if (!(offset.x >= 1))
        return {sum, 0};
    PlumeInputs in = plume.inputs;
    in.x = offset.x;
    in.y = offset.y;
    Expected expected;
    expected.promised = plausible && in.x <= 1e6 && std::fabs(in.y) <= 1e6;
    long double c = 0;
    try {
        c = PlumeConcentrationUnderLid(in, plume.mixingHeight);
        expected.sum = ToDouble(Extended(sum) + Extended(c));
    } catch (const FloatingPointError& error) {
        expected.sum = sum;
        expected.fault = static_cast<std::uint8_t>(1 + static_cast<int>(error.fault()));
        return expected;
    }
    // The value at the plume's centre, both direct terms 1, over this one;
    // none where sigma z is beyond a double and the chain stopped before it.
    try {
        const long double axis = 2 * std::fabs(plume.kernel.scale) /
                                 (SigmaY(in.cls, in.x) * SigmaZ(in.cls, in.x));
        if (c != 0)
            expected.exponent = static_cast<double>(std::max(std::log(axis / std::fabs(c)), 0.0L));
    } catch (const FloatingPointError&) {
    }
    return expected;
}

// The engine's sum against the chain's. Within 1e-12 of the largest double
// the two may fall either side of it: an overflow that the chain names may be
// the engine's sum near the largest double. The engine names no fault that
// the chain does not: its faults are the chain's own.
void CheckReceptor(double sum, std::uint8_t fault, const Expected& expected)
{
    constexpr std::uint8_t kOverflow = 1 + static_cast<int>(FloatingPointFault::Overflow);
    const double relative = 1e-12 + 4e-15 * expected.exponent;
    // Beyond the sizes of the promise too, a fault is named, never a NaN or
    // an infinity left in the sum.
    FUZZ_CHECK(std::isfinite(sum));
    if (fault == expected.fault) {
        FUZZ_CHECK(!expected.promised ||
                   std::fabs(sum - expected.sum) <= relative * std::fabs(expected.sum) + 1e-290);
    } else {
        FUZZ_CHECK(expected.fault == kOverflow && fault == 0 &&
                   std::fabs(sum) >= DBL_MAX * (1 - relative));
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static const std::vector<std::string> targets = KernelTargets();
    Bytes bytes(data, size);
    const std::uint8_t flags = bytes.Byte();
    const std::string& target = targets[bytes.Byte() % targets.size()];

    Source source;
    WeatherHour hour;
    hour.status = HourStatus::Ok;
    hour.cls = std::string(1, static_cast<char>('A' + (flags & 7) % 6));
    Site site;
    site.urban = (flags >> 3) & 1;
    double mixingHeight = 0;
    for (double* field :
         {&source.emission, &source.x, &source.y, &source.stackHeight, &source.stackDiameter,
          &source.exitVelocity, &source.gasTemperature, &hour.windDirection, &hour.windSpeed,
          &hour.airTemperature, &site.windHeight, &site.receptorHeight, &mixingHeight}) {
        if (!bytes.Double(*field))
            return -1;
    }
    if ((flags >> 4) & 1)
        hour.mixingHeight = mixingHeight;
    const bool startSums = (flags >> 5) & 1;

    const std::size_t count = bytes.Byte() % 41;
    std::vector<double> east(count);
    std::vector<double> north(count);
    std::vector<double> start(count, 0);
    for (std::size_t i = 0; i < count; ++i) {
        if (!bytes.Double(east[i]) || !bytes.Double(north[i]))
            return -1;
        if (startSums && !bytes.Double(start[i]))
            return -1;
    }

    const KernelTargetScope scope(target);
    const SourceHour plume = PrepareSourceHour(source, hour, site);
    std::vector<double> sum = start;
    std::vector<std::uint8_t> fault(count, 0);
    AddSourceHour(plume, east, north, sum, fault);
    const bool plausible = Plausible(source, hour, site);
    for (std::size_t i = 0; i < count; ++i) {
        CheckReceptor(sum[i], fault[i],
                      CheckedChain(plume, plausible, east[i], north[i], start[i]));
        double alone[] = {start[i]};
        std::uint8_t aloneFault[] = {0};
        AddSourceHour(plume, std::span(&east[i], 1), std::span(&north[i], 1), alone, aloneFault);
        FUZZ_CHECK(aloneFault[0] == fault[i]);
        FUZZ_CHECK(alone[0] == sum[i]);
    }
    return 0;
}

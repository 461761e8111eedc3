#include "site/sourcehour.h"

#include <algorithm>
#include <cfenv>
#include <cmath>
#include <limits>

#include "model/chain.h"
#include "model/extended.h"
#include "site/bearing.h"

namespace {

constexpr int kFaultFlags = FE_INVALID | FE_DIVBYZERO | FE_OVERFLOW;

// Receptors per block between two looks at the flags: enough that the look
// costs little, few enough that a block done again by the checked chain does.
constexpr std::size_t kBlock = 256;

// The fast engine's constants, each by the checked chain as it computes it
// for every receptor. Throws FloatingPointError where that chain would fault
// whatever the receptor.
void PrepareKernel(SourceHour& plume)
{
    const PlumeInputs& in = plume.inputs;
    KernelPlume& k = plume.kernel;
    const int index = chain::ClassIndex(in.cls);
    const double uS = chain::WindAtReleaseHeight<Extended>(in.cls, in.urban, in.hStack, in.zRef,
                                                           in.uRef);
    const chain::Rise rise = chain::RiseBeforeDistance<Extended>(in.cls, in.dStack, in.vGas,
                                                                 in.hStack, uS, in.tGas, in.tAmb);
    auto heightAt = [&](double x) {
        return ToDouble(Extended(chain::EffectiveReleaseHeight<Extended>(
            in.cls, x, in.dStack, in.vGas, in.hStack, uS, in.tGas, in.tAmb)));
    };
    k.hDown = rise.hDown;
    if (!rise.buoyant) {
        k.riseEnd = 0;
        k.hFar = heightAt(1);
    } else {
        k.riseEnd = rise.stableLimit ? rise.xs : rise.xf;
        k.hFar = heightAt(k.riseEnd);
        k.riseFactor =
            ToDouble(Power(Extended(rise.fb), Extended(chain::kOneThird)) / uS * 1.6L);
    }

    k.angleC = chain::kAngles[index].c;
    k.angleD = chain::kAngles[index].d;
    const auto bands = chain::kVerticalBands[index];
    k.bandCount = 0;
    for (const chain::VerticalBand& band : bands) {
        k.bandUpper[k.bandCount] = band.upper;
        k.bandA[k.bandCount] = band.a;
        k.bandB[k.bandCount] = band.b;
        ++k.bandCount;
    }
    // Beyond the last bound of "A" the coefficient is 5000 m: 5000 * xk^0.
    if (bands.back().upper != chain::kBeyond) {
        k.bandUpper[k.bandCount] = chain::kBeyond;
        k.bandA[k.bandCount] = chain::kSigmaZLimit;
        k.bandB[k.bandCount] = 0;
        ++k.bandCount;
    }
    const bool limited = in.cls == "A" || in.cls == "B" || in.cls == "C";
    k.sigmaZLimit = limited ? chain::kSigmaZLimit : std::numeric_limits<double>::infinity();

    k.reflects = !chain::IsStable(in.cls);
    k.lid = plume.mixingHeight ? *plume.mixingHeight : ToDouble(Extended(320) * in.uRef);
    k.throughLid = plume.mixingHeight && k.reflects;
    k.scale = ToDouble(Extended(in.q) * 1000000 / (chain::kTwoPi * Extended(uS)));
}

void AddChecked(const SourceHour& plume, double x, double y, double& sum, std::uint8_t& fault)
{
    const ReceptorOffset offset = OffsetOf(plume.kernel, x, y);
    if (!(offset.x >= 1))
        return;
    PlumeInputs in = plume.inputs;
    in.x = offset.x;
    in.y = offset.y;
    try {
        const Extended c(PlumeConcentrationUnderLid(in, plume.mixingHeight));
        sum = ToDouble(Extended(sum) + c);
    } catch (const FloatingPointError& error) {
        fault = static_cast<std::uint8_t>(1 + static_cast<int>(error.fault()));
    }
}

// A receptor the engine marks inexact: the checked chain's own height and
// sigmaZ, which its steep vertical exponent needs to the last bit, and the
// rest in double; the whole checked chain where that faults or flags.
void AddSteep(const SourceHour& plume, double x, double y, double& sum, std::uint8_t& fault)
{
    const PlumeInputs& in = plume.inputs;
    const ReceptorOffset offset = OffsetOf(plume.kernel, x, y);
    try {
        const double uS = chain::WindAtReleaseHeight<Extended>(in.cls, in.urban, in.hStack,
                                                               in.zRef, in.uRef);
        const double h = ToDouble(Extended(chain::EffectiveReleaseHeight<Extended>(
            in.cls, offset.x, in.dStack, in.vGas, in.hStack, uS, in.tGas, in.tAmb)));
        const double sigmaZ = ToDouble(Extended(chain::SigmaZ<Extended>(in.cls, offset.x)));
        std::feclearexcept(kFaultFlags);
        const double c = PlumeKernelWith(plume.kernel, offset.x, offset.y, h, sigmaZ);
        const double total = sum + c;
        if (!std::fetestexcept(kFaultFlags)) {
            sum = total;
            return;
        }
    } catch (const FloatingPointError&) {
    }
    AddChecked(plume, x, y, sum, fault);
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
    KernelPlume& k = plume.kernel;
    k.sourceX = source.x;
    k.sourceY = source.y;
    k.z = site.receptorHeight;
    // The wind blows toward the opposite of where it comes from.
    const Direction toward = Bearing(std::fmod(hour.windDirection + 180, 360));
    k.towardEast = toward.east;
    k.towardNorth = toward.north;
    try {
        PrepareKernel(plume);
    } catch (const FloatingPointError&) {
        plume.checkedOnly = true;
    }
    return plume;
}

void AddSourceHour(const SourceHour& plume, std::span<const double> east,
                   std::span<const double> north, std::span<double> sum,
                   std::span<std::uint8_t> fault)
{
    double out[kBlock];
    unsigned char inexact[kBlock];
    // The engine's value at a receptor depends on that receptor alone, not on
    // the block around it: so a run cut into parts anywhere gives the same
    // bits. A flagged block is therefore gone through again receptor by
    // receptor, and only the receptors that flag alone take the checked chain.
    auto fast = [&](std::size_t start, std::size_t count) {
        std::feclearexcept(kFaultFlags);
        PlumeKernel(plume.kernel, east.data() + start, north.data() + start, sum.data() + start,
                    out, inexact, count);
        if (std::fetestexcept(kFaultFlags))
            return false;
        for (std::size_t k = 0; k < count; ++k) {
            const std::size_t i = start + k;
            if (inexact[k])
                AddSteep(plume, east[i], north[i], sum[i], fault[i]);
            else
                sum[i] = out[k];
        }
        return true;
    };
    for (std::size_t start = 0; start < east.size(); start += kBlock) {
        const std::size_t count = std::min(kBlock, east.size() - start);
        if (!plume.checkedOnly && fast(start, count))
            continue;
        for (std::size_t i = start; i < start + count; ++i) {
            if (plume.checkedOnly || !fast(i, 1))
                AddChecked(plume, east[i], north[i], sum[i], fault[i]);
        }
    }
}

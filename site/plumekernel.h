#ifndef VELTRANE_SITE_PLUMEKERNEL_H
#define VELTRANE_SITE_PLUMEKERNEL_H

// The fast engine of a site run: one source's plume in one hour at many
// receptors, in double precision and in the vector registers the processor
// has (Highway's code for AVX-512, AVX2, SSE4 or SSSE3, chosen at run time).
//
// It computes what the calculator's checked chain computes (chain.h) from
// constants found once per source and hour by that chain, and it does not
// check for faults itself: the caller clears the floating-point flags before
// a block and tests them after it (FE_INVALID, FE_DIVBYZERO, FE_OVERFLOW),
// and a block that raised one is recomputed by the checked chain. Lanes that
// hold no receptor, and receptors less than 1 m downwind, raise no flag of
// their own: they are computed at a harmless distance and then dropped.
//
// Results agree with the checked chain to 1e-12 relative where they are
// normal doubles, except at receptors that the engine marks inexact, for
// inputs of the sizes that AddSourceHour's promise covers (sourcehour.h). The
// lid's images are summed order by order only while an image can still reach
// 2^-60 of the direct terms; the rest could not change the result in its 16th
// digit. A block whose lateral terms are all 0 (receptors far off the plume's
// axis) skips the vertical term, unless the checked chain could fault in it
// there: the plume's factor or its lid beyond what a double holds.
//
// Two kinds of coordinates meet here: PlumeKernel and PlumeKernelReference
// take receptors at (east, north) in the site's coordinates, in metres;
// ReceptorOffset and PlumeKernelWith take the downwind and crosswind
// distances (x, y) from the source that OffsetOf finds from them.
// Example: the source at (100, 200) and the wind from the west
// (towardEast 1, towardNorth 0): the receptor at east 1100, north 150 is
// x = 1000 m downwind and y = -50 m crosswind.

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

// What depends on the source and the hour alone, with the quantities of the
// checked chain as it computes them.
struct KernelPlume {
    double sourceX = 0;
    double sourceY = 0;
    double towardEast = 0;  // unit vector toward which the wind blows
    double towardNorth = 0;
    double z = 0;           // receptor height, m

    // Effective height: below riseEnd hDown + riseFactor * x^(2/3) (the
    // gradual buoyant rise), from riseEnd on hFar.
    double riseEnd = 0;
    double hDown = 0;
    double riseFactor = 0;
    double hFar = 0;

    // Pasquill-Gifford angle of the class, degrees.
    double angleC = 0;
    double angleD = 0;

    // Bands of the vertical power law a * (x/1000)^b, upper bounds
    // increasing, the last unbounded; sigmaZ at most sigmaZLimit.
    static constexpr int kMaxBands = 10;
    int bandCount = 0;
    double bandUpper[kMaxBands] = {};
    double bandA[kMaxBands] = {};
    double bandB[kMaxBands] = {};
    double sigmaZLimit = 0;

    bool reflects = false;    // classes "A" to "D": images at the lid
    double lid = 0;           // m
    bool throughLid = false;  // a mixing height: a plume above it leaves nothing

    double scale = 0; // q * 1e6 / (2 pi uS), rounded to double
};

// Downwind distance x and crosswind distance y (its sign of no account) of
// the receptor at (east, north) from the source, as the vector engine and the
// checked chain both take them.
struct ReceptorOffset {
    double x;
    double y;
};
inline ReceptorOffset OffsetOf(const KernelPlume& plume, double east, double north)
{
    const double de = east - plume.sourceX;
    const double dn = north - plume.sourceY;
    return {de * plume.towardEast + dn * plume.towardNorth,
            dn * plume.towardEast - de * plume.towardNorth};
}

// The vector engine, the one the run uses: out[i] = sum[i] + the
// concentration in µg/m³ at the receptor (east[i], north[i]), for i < n; 0 is
// added less than 1 m downwind. inexact[i] is 1 where the value may differ
// from the checked chain's by more than 1e-12 relative: a receptor far below
// or above a thin plume (a vertical exponent in the hundreds), where units in
// the last place of the height or sigmaZ show; AddSourceHour gives such a
// receptor the checked chain's own height and sigmaZ. Else 0.
// Example: the plume of the example in sourcehour.h, sum {0, 5} at the
// receptors (1000, 0) and (-1000, 0): out is about {289, 5}, inexact {0, 0},
// and no flag is raised.
void PlumeKernel(const KernelPlume& plume, const double* east, const double* north,
                 const double* sum, double* out, unsigned char* inexact, std::size_t n);

// The instruction sets the vector engine is built for that this processor
// runs, best first, by Highway's names: "AVX3", "AVX2", "SSE4", "SSSE3", and
// last the build's own baseline, which Debian's Highway calls "SCALAR" in a
// build for any x86-64 (plain doubles, one lane). PlumeKernel uses the first.
// Results agree with the checked chain to 1e-12 on each, but not to the bit
// from one to another.
std::vector<std::string> KernelTargets();

// Makes PlumeKernel use the named one of KernelTargets(), so that tests and
// benchmarks can try each; an empty name goes back to the best. Not to be
// called while a kernel runs. Throws std::invalid_argument for another name.
void UseKernelTarget(std::string_view name);

// The named instruction set for the guard's lifetime, then the best again,
// however the scope is left:
//   for (const std::string& target : KernelTargets()) {
//       const KernelTargetScope scope(target);
//       ... PlumeKernel on target ...
//   }
class KernelTargetScope {
public:
    explicit KernelTargetScope(std::string_view name) { UseKernelTarget(name); }
    ~KernelTargetScope() { UseKernelTarget(""); }
    KernelTargetScope(const KernelTargetScope&) = delete;
    KernelTargetScope& operator=(const KernelTargetScope&) = delete;
};

// The same concentration at the receptor (east, north), step by step in
// scalar double arithmetic with the standard library's functions: the
// reference that the vector engine is tested against, with the same test of
// exactness.
struct KernelValue {
    double value;
    bool exact;
};
KernelValue PlumeKernelReference(const KernelPlume& plume, double east, double north);

// The reference's value at downwind distance x (at least 1 m) and crosswind
// distance y for a height h and a sigmaZ given: with the checked chain's own
// h and sigmaZ it agrees with the checked chain to 1e-12 where the engine
// cannot, the errors that remain being those of exp(-E) in double.
double PlumeKernelWith(const KernelPlume& plume, double x, double y, double h, double sigmaZ);

#endif

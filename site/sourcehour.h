#ifndef VELTRANE_SITE_SOURCEHOUR_H
#define VELTRANE_SITE_SOURCEHOUR_H

// One stack's plume in one hour of weather, and its concentrations at many
// receptors at once: what depends on the source and the hour alone (the
// wind at the stack, the buoyancy flux, the distances of final rise, the
// lid) is computed once, the rest per receptor.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>

#include "model/plume.h"
#include "site/plumekernel.h"
#include "site/site.h"
#include "weather/weatherhour.h"

// The plume of source in hour (an Ok hour) at the site's wind height,
// terrain and receptor height. A wind below 1 m/s counts as 1 m/s. The lid
// is the hour's mixing height when it has one, else the calculator's
// 320 m per m/s of wind.
struct SourceHour {
    KernelPlume kernel;                  // the fast engine's constants
    PlumeInputs inputs{};                // the checked chain's, x and y left 0
    std::optional<double> mixingHeight;  // the lid, when the weather gives it
    // The checked chain faults on what the source and the hour alone decide
    // (a gas at -273 °C, say): every receptor goes through the checked chain,
    // which names the fault wherever it reaches.
    bool checkedOnly = false;
};

SourceHour PrepareSourceHour(const Source& source, const WeatherHour& hour, const Site& site);

// Adds the source's concentration in µg/m³ at each receptor (east[i],
// north[i], in the site's coordinates) to sum[i]. A receptor less than 1 m
// downwind of the source gets nothing. Where the calculator's checked chain
// faults, nothing is added and fault[i] is set to 1 + the FloatingPointFault;
// so it is where the sum itself would overflow (Overflow). fault[i] is left
// as it was elsewhere. All four spans have the same size.
// The receptors go through the fast engine (plumekernel.h) in blocks; a block
// that raises a floating-point flag is done again receptor by receptor, and a
// receptor that raises one alone goes through the checked chain
// (PlumeConcentrationUnderLid), so that faults are found and named exactly.
// A receptor's value and fault depend on it alone, never on the others in the
// call: a run cut into parts anywhere gives the same bits.
// A receptor that the engine marks inexact (a steep vertical exponent) takes
// the checked chain's own effective height and sigmaZ, the rest in double.
// Values agree with the checked chain's to 1e-12 relative where they are
// above 1e-290 µg/m³ (below, the chain's own factors are subnormal doubles),
// for inputs of the size of real sites and weather, taken generously: up to
// 1000 km downwind and off the axis, stacks up to 1 km high and receptors up
// to 100 m, mixing heights of 10 m to 10 km, 10^6 g/s. Where a
// value is e^-E of the plume's centre-line value (far off the axis, far above
// or below the plume), the last bits of the exponents add up to 4e-15
// relative per unit of E. Beyond those sizes the faults are still the chain's,
// the values not promised to 1e-12: 10^8 m downwind, where the class's angle
// passes 0, sigmaY is the difference of two nearly equal numbers.
// Example: the reference stack (plume.h) at the origin, wind from the west
// at 5 m/s, class "D", 20 °C, no mixing height: the receptor at (1000, 0)
// gets about 289 µg/m³, the one at (-1000, 0) nothing.
void AddSourceHour(const SourceHour& plume, std::span<const double> east,
                   std::span<const double> north, std::span<double> sum,
                   std::span<std::uint8_t> fault);

#endif

#ifndef VELTRANE_MODEL_ISC3_H
#define VELTRANE_MODEL_ISC3_H

// ISC3's regulatory point source on flat terrain, computed as EPA's ISCST3
// (version 02035) computes it: the equations of the ISC3 User's Guide,
// Volume II (EPA-454/B-95-003b), sections 1.1.1 to 1.1.7, with ISCST3's own
// rules where it departs from the guide (named where they are applied).
//
// One source in one hour is set up once (SourceHourOf: the wind at the stack
// top, the fluxes, the final rise and its distances, everything that does not
// depend on the receptor); Concentration then gives the concentration at any
// number of receptors from it. Building wakes are not modelled: the source
// stands free.
//
// Every function computes in Extended (extended.h) and holds its results as
// doubles; the first floating-point fault in evaluation order throws
// FloatingPointError, so an impossible input (a zero diameter or exit
// velocity, a distance at which the horizontal angle of the rural
// coefficients turns negative) is named, never a NaN or an infinity.
// Underflow passes: a far image of the vertical term is exactly 0.

#include <array>
#include <optional>

namespace isc3 {

enum class Terrain { Rural, Urban };

// Classes A to F; class 7 (G) is taken as F.
inline constexpr int kClassCount = 6;

// The run's model options. Under regulatoryDefault (DFAULT) every option
// below it is ignored: stack-tip downwash, buoyancy-induced dispersion and
// final rise apply, calms give 0, the exponents and gradients are ISC3's, and
// the decay is 0 except for SO2 in an urban run (4.81e-5 per second).
struct Options {
    Terrain terrain = Terrain::Rural;
    bool sulphurDioxide = false;        // the pollutant is SO2
    bool regulatoryDefault = true;      // DFAULT
    bool noStackTipDownwash = false;    // NOSTD
    bool noBuoyancyDispersion = false;  // NOBID
    bool gradualRise = false;           // GRDRIS
    bool noCalm = false;                // NOCALM: a calm hour has 1 m/s
    std::optional<std::array<double, kClassCount>> windExponents;  // ME WINDPROF, A to F
    std::optional<std::array<double, kClassCount>> thetaGradients; // ME DTHETADZ, K/m
    double decay = 0;                   // psi in 1/s (HALFLIFE or DCAYCOEF)
};

// One hour of the weather file.
struct Hour {
    double flowVector;       // degrees clockwise from north the wind blows toward
    double speed;            // m/s at the anemometer height; exactly 0 is a calm
    double anemometerHeight; // m
    int stabilityClass;      // 1 (A) to 7 (G)
    double temperature;      // ambient, K
    double mixingHeight;     // m: the rural or the urban column, by the terrain
};

struct Source {
    double x;               // m
    double y;               // m
    double height;          // of the stack above its base, m
    double exitTemperature; // K; a value below 0 means that many kelvin above the air
    double exitVelocity;    // m/s
    double diameter;        // m
    double emission;        // g/s
};

struct Receptor {
    double x;        // m
    double y;        // m
    double flagpole; // height above the ground, m
};

// Whether ISCST3 takes the hour as missing: a speed >= 90 or <= -9; a flow
// vector > 900, <= -90 or outside 0 to 360; a class outside 1 to 7; a
// temperature <= 0 K or > 900 K; a mixing height > 90000 or <= -90. Nothing
// else is missing: a mixing height of 0 or 9999 is a real value.
// Examples: {180, 5, 10, 4, 290, 999} is not missing; with speed 99, class 0
//   or temperature 0 it is.
bool IsMissing(const Hour& hour);

// What one source gives in one hour before a receptor is known.
struct SourceHour {
    // Nothing reaches any receptor this hour: a calm (without NOCALM), a
    // mixing height <= 0, or in classes A to D a stack taller than the mixing
    // height. The other members are then not computed.
    bool silent = false;
    int classIndex = 0;          // 0 (A) to 5 (F)
    bool stable = false;         // E or F
    bool urban = false;
    double sourceX = 0;
    double sourceY = 0;
    double sinFrom = 0;          // sine and cosine of the direction the wind blows from
    double cosFrom = 0;
    double emission = 0;         // g/s
    double windAtStack = 0;      // us, m/s, at least 1 (eq 1-6)
    double releaseHeight = 0;    // hs' after stack-tip downwash (eq 1-7), m
    double exitTemperature = 0;  // Ts as used, K
    double buoyancyFlux = 0;     // Fb, m^4/s^3 (eq 1-8)
    double momentumFlux = 0;     // Fm, m^4/s^2 (eq 1-9)
    double stability = 0;        // s = g (dtheta/dz) / Ta, 1/s^2; 1e-10 where dtheta/dz is 0
    double rootStability = 0;    // its square root; 1e-10 where dtheta/dz is 0
    double crossover = 0;        // the crossover temperature difference, K
    bool buoyant = false;        // Ts - Ta reaches the crossover
    double finalRise = 0;        // m
    double buoyantDistance = 0;  // xfb, m
    double momentumDistance = 0; // xfm, m
    double finalRiseDistance = 0; // xf = max(xfb, xfm), m
    double diameter = 0;         // m
    double exitVelocity = 0;     // m/s
    double mixingHeight = 0;     // m
    bool lid = false;            // A to D under a mixing height below 10000 m
    double decay = 0;            // psi, 1/s
    bool gradualRise = false;    // GRDRIS in effect
    bool buoyancyDispersion = true;
};

// Sets up source in hour; hour must not be missing (IsMissing).
// Example: rural, DFAULT, the hour {90, 5, 10, 4, 293.15, 1200} (the wind
//   from the west, class D) and the source {0, 0, 50, 423.15, 10, 1, 100}:
//   us = 5 * 5^0.15 = 6.365; no stack-tip downwash (10 >= 1.5 us);
//   Fb = 9.80616 * 10 * 1 * 130 / (4 * 423.15) = 7.532, Fm = 17.32; the
//   crossover 0.0297 * 423.15 * 10^0.333333 = 27.08 K is below Ts - Ta = 130 K,
//   so the rise is buoyant: 21.425 Fb^0.75 / us = 15.30 m, reached at
//   xf = max(49 Fb^0.625, 4 ds (vs + 3 us)^2 / (vs us)) = max(173.1, 53.2).
// Failures: a zero diameter (the crossover divides by it): DivisionByZero; a
//   zero exit velocity (the distance of momentum rise): DivisionByZero; a
//   negative exit velocity: InvalidOperation. A class outside 1 to 7:
//   std::invalid_argument.
SourceHour SourceHourOf(const Hour& hour, const Source& source, const Options& options);

// The plume at downwind distance x > 0.
struct Plume {
    double rise;   // the rise that spreads the plume: gradual below xf, final from xf
    double height; // he: hs' + final rise, or under GRDRIS hs' + rise
    double sigmaY; // m, with buoyancy-induced dispersion unless NOBID
    double sigmaZ; // m, likewise, at most 5000
};

// Example: SourceHourOf's example at x 1000 (beyond xf) has rise 15.30 and
//   height 65.30, sigmaY sqrt(68.13^2 + (15.30 / 3.5)^2) = 68.27 and sigmaZ
//   sqrt(32.093^2 + 4.372^2) = 32.39; at x 100 the rise that spreads it is the
//   gradual 1.60 (Fb x^2)^0.333333 / us = 10.62, the height still 65.30.
Plume PlumeAt(const SourceHour& sourceHour, double x);

// The vertical term (eq 1-50) at height zr for a plume at height he of
// vertical coefficient sigmaZ > 0: without a lid (E, F, or a mixing height of
// 10000 m or more) the plume and its ground image; where sigmaZ / zi >= 1.6,
// sqrt(2 pi) sigmaZ / zi; otherwise the images at 2 i zi -+ he up to i = 100,
// each exponential only where its exponent is above -50, stopping at the
// first order whose four terms total at most 5e-9, and 0 for a receptor above
// the mixing height.
// Examples: no lid, he 50, zr 0, sigmaZ 50: 2 exp(-0.5) = 1.2131; zi 100,
//   sigmaZ 200: 2.5066 * 2 = 5.0133.
long double VerticalTerm(const SourceHour& sourceHour, double he, double zr, double sigmaZ);

// Concentration in micrograms per cubic metre at receptor (eq 1-1), 0 where
// ISCST3 gives 0: a silent hour; more than 50 degrees off the plume axis
// (|y| > 1.191754 x, every x <= 0 among them); closer than 0.99 m; in A to D
// a plume above the mixing height; |y| of 6 sigmaY or more; and where the
// logarithm of D V / (2 pi us sigmaY sigmaZ) less y^2 / (2 sigmaY^2) is -50 or
// below.
// Example: SourceHourOf's example at the receptor {1000, 0, 0}: V =
//   2 exp(-65.30^2 / (2 * 32.39^2)) = 0.2620 and 100e6 V /
//   (2 pi * 6.365 * 68.27 * 32.39) = 296.3.
// Failure: rural with NOBID, beyond about 14000 km in class A the angle of
//   sigmaY turns negative and its logarithm is taken: InvalidOperation.
long double Concentration(const SourceHour& sourceHour, const Receptor& receptor);

} // namespace isc3

#endif

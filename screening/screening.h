#ifndef VELTRANE_SCREENING_SCREENING_H
#define VELTRANE_SCREENING_SCREENING_H

// Screening of one stack on the calculator's model: concentrations along the
// plume axis, the highest ground-level concentration and its distance, the
// worst weather, the stretches above a limit value and receptor grids.
//
// Every concentration reported here is computed by the calculator's own chain
// (PlumeConcentration, or its steps in the same order with the same rounding
// points), so it equals, bit for bit, what the main window shows for the
// same inputs. Concentrations are long doubles, as the chain returns them.
//
// A floating-point fault of the model at one distance or cell is that
// point's fault (an Outcome without a value); the other points are computed
// as usual. Nothing here checks the scenario: callers test the emission and
// the class first, as the main window does.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <stdexcept>
#include <stop_token>
#include <string>
#include <vector>

#include "dispersion.h"
#include "extended.h"
#include "plume.h"

// The calculator's inputs without the receptor point.
struct Scenario {
    double emission = 0;       // g/s, above 0
    double stackHeight = 0;    // m
    double stackDiameter = 0;  // m
    double exitVelocity = 0;   // m/s
    double gasTemperature = 0; // °C
    double windSpeed = 0;      // m/s, measured at windHeight
    double windHeight = 10;    // m (0 means 10, as in the calculator)
    UrbanFlag urban = 1;       // 1 urban, 0 rural
    StabilityClass cls;        // "A" to "F"
    double airTemperature = 0; // °C
};

// The main window's inputs for this scenario and receptor.
PlumeInputs ToPlumeInputs(const Scenario& scenario, double x, double y, double z);

// The value of one point of the model, or the fault that stopped it.
struct Outcome {
    long double concentration = 0; // µg/m³, meaningful only without a fault
    std::optional<FloatingPointFault> fault;

    bool ok() const { return !fault; }
};

// The message of a fault, as the calculator's error box shows it without the
// full stop: "Invalid floating point operation", "Floating point division by
// zero", "Floating point overflow".
std::string FaultMessage(FloatingPointFault fault);

// Exactly PlumeConcentration at (x, y, z), with a fault caught as the
// outcome's fault. Example: the reference stack (100 g/s, 50 m, 1 m, 10 m/s,
// 150 °C, 5 m/s at 10 m, urban, "D", 20 °C) at (1000, 0, 0) gives
// 288.78278...
Outcome ConcentrationAt(const Scenario& scenario, double x, double y, double z);

// --- Profiles ---------------------------------------------------------------

// The automated distances of SCREEN3 (every 100 m from 100 to 3000 m, every
// 500 m from 3500 to 10000 m, then 15, 20, 25, 30, 40 and 50 km) that lie
// strictly between from and to, with from and to themselves added at the
// ends; from == to gives that one distance. Requires from <= to.
// Examples: DefaultDistances(100, 50000) has 50 distances, 100 ... 50000;
//   DefaultDistances(150, 420) is {150, 200, 300, 400, 420}.
std::vector<double> DefaultDistances(double from, double to);

struct ProfilePoint {
    double x;
    Outcome outcome;
};

// The concentration at each distance, in the order given.
std::vector<ProfilePoint> Profile(const Scenario& scenario, std::span<const double> distances,
                                  double y, double z);

// Distances for drawing a curve from `from` to `to` (0 < from <= to):
// `count` of them, spaced evenly on a logarithmic scale when to is at least
// ten times from, else evenly; from and to are the first and the last.
std::vector<double> CurveDistances(double from, double to, std::size_t count);

// --- The maximum along the axis --------------------------------------------

// Thrown when every distance of a search faults, or the range holds no whole
// metre. what() says which.
class NoValueError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// How much work a search did: evaluations of the whole chain at one distance,
// and bounds of a stretch (each runs the chain's distance-only steps at the
// two ends of the stretch and bounds the vertical term's sum once).
struct SearchWork {
    std::size_t evaluations = 0;
    std::size_t bounds = 0;

    std::size_t total() const { return evaluations + bounds; }
};

struct Maximum {
    double x = 0;                  // m, a whole number
    long double concentration = 0; // µg/m³
    std::size_t faulted = 0;       // whole metres of the range where the model faults
    SearchWork work;
};

// The greatest concentration at (x, y, z) over every whole metre x from
// ceil(from) to floor(to), and the nearest such x to the stack where several
// tie: the same answer as evaluating every metre, found with far fewer
// evaluations (by bounding the concentration over stretches of distance and
// discarding the stretches that cannot hold the maximum). Requires
// 0 <= from <= to. Throws NoValueError when the range holds no whole metre or
// the model faults at every one.
// Example: the reference stack over 100 to 50000 m, y 0, z 0: 335.01665...
//   µg/m³ at 1428 m, with about 100 evaluations and 130 bounds instead of
//   49901 evaluations.
Maximum FindMaximum(const Scenario& scenario, double from, double to, double y, double z);

// The same by evaluating every whole metre: the reference for tests and
// benchmarks.
Maximum ScanMaximum(const Scenario& scenario, double from, double to, double y, double z);

// A stretch of whole metres from..to (both included) where the concentration
// reaches or exceeds a limit value.
struct Stretch {
    double from;
    double to;
};

// Every stretch of whole metres from ceil(from) to floor(to) where the
// concentration at (x, y, z) is at least limit, in increasing order; a
// distance where the model faults belongs to none. Requires 0 <= from <= to.
// The work done is added to *work when given.
std::vector<Stretch> Exceedances(const Scenario& scenario, double from, double to, double y,
                                 double z, double limit, SearchWork* work = nullptr);

// The same by evaluating every whole metre.
std::vector<Stretch> ScanExceedances(const Scenario& scenario, double from, double to,
                                     double y, double z, double limit);

// --- The worst weather -----------------------------------------------------

// The wind speeds at 10 m that SCREEN3's full meteorology pairs with a class:
// of 1, 1.5, 2, 2.5, 3, 3.5, 4, 4.5, 5, 8, 10, 15 and 20 m/s, class "A" takes
// 1 to 3, "B" 1 to 5, "C" 1 to 10, "D" all, "E" 1 to 5 and "F" 1 to 4.
std::vector<double> DefaultWindSpeeds(const StabilityClass& cls);

// The factors from the 1-hour maximum to the 3-hour, 8-hour, 24-hour and
// annual values of EPA's screening procedures: 0.9, 0.7, 0.4 and 0.08.
struct Averages {
    long double oneHour;
    long double threeHour;
    long double eightHour;
    long double day;
    long double annual;
};
Averages ScaledAverages(long double oneHour);

// One class and wind speed of the worst-weather table.
struct WeatherCase {
    StabilityClass cls;
    double windSpeed;                // m/s at the scenario's wind height
    std::optional<Maximum> maximum;  // none when the model faults everywhere
    std::string error;               // then why
};

struct WorstWeather {
    std::vector<WeatherCase> cases;  // class by class, winds in the order given
    std::optional<std::size_t> worst; // index of the greatest maximum; ties go to
                                      // the earlier case
};

// For each class and each of its wind speeds (DefaultWindSpeeds when winds is
// empty, otherwise winds for every class), the maximum over from..to with
// the scenario's class and wind speed replaced. Requires 0 <= from <= to.
WorstWeather FindWorstWeather(const Scenario& scenario, std::span<const StabilityClass> classes,
                              std::span<const double> winds, double from, double to, double y,
                              double z);

// --- Receptor grids --------------------------------------------------------

struct GridLayout {
    double xFrom, xTo, xStep;
    double yFrom, yTo, yStep;
    double z = 0;
};

// Thrown for a grid that cannot be computed: a step that is not above 0, a
// range whose from is above its to, or more than kMaxGridCells cells. what()
// names the fault in words.
class GridLayoutError : public std::invalid_argument {
public:
    using std::invalid_argument::invalid_argument;
};

inline constexpr std::size_t kMaxGridCells = 100'000'000;

// The coordinates from, from + step, from + 2 step, ... up to to (to itself
// included when it falls within a millionth of a step of the lattice).
// Throws GridLayoutError.
std::vector<double> GridAxis(double from, double to, double step, const char* name);

struct Grid {
    std::vector<double> x;
    std::vector<double> y;
    // One per cell, row by row: cell (i, j) of x[i], y[j] is at j * x.size() + i.
    std::vector<long double> concentration;
    // 0 for a computed cell, else 1 + the FloatingPointFault of the cell.
    std::vector<std::uint8_t> fault;
    bool cancelled = false;

    std::size_t cells() const { return concentration.size(); }
    Outcome at(std::size_t i, std::size_t j) const;
};

// Called now and then with the number of columns done, from whichever worker
// thread finished them (one call at a time).
using GridProgress = std::function<void(std::size_t done, std::size_t total)>;

// The concentration at every cell of the grid. What depends on x alone (the
// wind, the effective height, both dispersion coefficients and the vertical
// term) is computed once per column, and only ReceptorConcentration per
// cell, on `threads` threads (0: one per core). A stop request ends the work
// early with cancelled set and the remaining cells faultless zeros. Throws
// GridLayoutError before any work.
Grid ComputeGrid(const Scenario& scenario, const GridLayout& layout, const GridProgress& progress = {},
                 std::stop_token stop = {}, unsigned threads = 0);

// Cells of the grid at or above limit, and their area: each cell stands for
// xStep by yStep.
struct GridExceedance {
    std::size_t cells = 0;
    double area = 0; // m²
};
GridExceedance GridCellsAbove(const Grid& grid, const GridLayout& layout, double limit);

#endif

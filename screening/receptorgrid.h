#ifndef VELTRANE_SCREENING_RECEPTORGRID_H
#define VELTRANE_SCREENING_RECEPTORGRID_H

// The concentration at every cell of a receptor grid, computed on several
// threads, and the cells at or above a limit value.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <stdexcept>
#include <stop_token>
#include <vector>

#include "screening/scenario.h"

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
// cell, on `threads` threads (0: one per core, at least one), never more
// than there are blocks of 16 columns to share. A stop request ends the work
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

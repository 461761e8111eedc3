#ifndef VELTRANE_SCREENING_MAXIMUM_H
#define VELTRANE_SCREENING_MAXIMUM_H

// The highest concentration along the plume axis and its distance, found by
// bounding the concentration over stretches of distance, and the same by
// evaluating every metre.

#include <cstddef>
#include <stdexcept>

#include "screening/scenario.h"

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

#endif

#ifndef VELTRANE_SCREENING_EXCEEDANCES_H
#define VELTRANE_SCREENING_EXCEEDANCES_H

// The stretches of the plume axis where the concentration reaches a limit
// value, found with the maximum's bounds, and the same by evaluating every
// metre. A range without a whole metre throws NoValueError, as the maximum
// does.

#include <vector>

#include "screening/maximum.h"
#include "screening/scenario.h"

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

#endif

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
//
// This header brings in the whole library; each part has its own:
// scenario.h (one point), profile.h, maximum.h, exceedances.h,
// worstweather.h and receptorgrid.h.

#include "screening/exceedances.h"
#include "screening/maximum.h"
#include "screening/profile.h"
#include "screening/receptorgrid.h"
#include "screening/scenario.h"
#include "screening/worstweather.h"

#endif

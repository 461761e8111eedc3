#ifndef VELTRANE_SCREENING_PROFILE_H
#define VELTRANE_SCREENING_PROFILE_H

// Concentrations along the plume axis at chosen distances: SCREEN3's
// distances, those of a drawn curve, and the profile itself.

#include <cstddef>
#include <span>
#include <vector>

#include "screening/scenario.h"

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

#endif

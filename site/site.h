#ifndef VELTRANE_SITE_SITE_H
#define VELTRANE_SITE_SITE_H

// A plant: its stacks at their places and the receptors where concentrations
// are wanted, in the site's own coordinates (m east and north of its origin).

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "model/dispersion.h"
#include "screening/screening.h"
#include "weather/weatherhour.h"

struct Source {
    std::string name;
    double x = 0;              // m east
    double y = 0;              // m north
    double emission = 0;       // g/s, above 0
    double stackHeight = 0;    // m
    double stackDiameter = 0;  // m
    double exitVelocity = 0;   // m/s
    double gasTemperature = 0; // °C
};

// Receptors evenly around a centre: directions evenly spaced from north
// clockwise (the first is north), each at every distance.
struct PolarNetwork {
    double x = 0;
    double y = 0;
    int directions = 0;
    std::vector<double> distances; // m
};

struct NamedReceptor {
    std::string name;
    double x = 0;
    double y = 0;
};

struct Site {
    UrbanFlag urban = 1;
    double windHeight = 10;     // m: where the weather's wind was measured
    double receptorHeight = 0;  // m: z of every receptor
    WeatherSite weather;        // latitude, longitude, time zone; urban mirrors urban
    std::vector<Source> sources;
    std::optional<GridLayout> grid; // z unused: receptorHeight holds
    std::optional<PolarNetwork> polar;
    std::vector<NamedReceptor> points;
};

// One receptor of the run. Grid and polar receptors have no name.
struct SiteReceptor {
    std::string name;
    double x = 0;
    double y = 0;
};

// Every receptor in the run's order: the grid row by row from its lowest y,
// x fastest; then the polar network direction by direction from north,
// distances outward; then the named points. Throws GridLayoutError for a grid
// that GridAxis refuses.
std::vector<SiteReceptor> SiteReceptors(const Site& site);

// The K-th (1-based) of N equal slices of count receptors in order:
// [begin, end). The slices cover every receptor once, in order; their sizes
// differ by at most one, the larger first. Requires 1 <= k <= n.
struct ReceptorSlice {
    std::size_t begin = 0;
    std::size_t end = 0;
};
ReceptorSlice PartOf(std::size_t count, std::size_t k, std::size_t n);

#endif

#include "site/site.h"

#include <algorithm>

#include "site/bearing.h"

std::vector<SiteReceptor> SiteReceptors(const Site& site)
{
    std::vector<SiteReceptor> receptors;
    if (site.grid) {
        const GridLayout& grid = *site.grid;
        const std::vector<double> xs = GridAxis(grid.xFrom, grid.xTo, grid.xStep, "x");
        const std::vector<double> ys = GridAxis(grid.yFrom, grid.yTo, grid.yStep, "y");
        receptors.reserve(xs.size() * ys.size());
        for (const double y : ys) {
            for (const double x : xs)
                receptors.push_back({"", x, y});
        }
    }
    if (site.polar) {
        const PolarNetwork& polar = *site.polar;
        for (int i = 0; i < polar.directions; ++i) {
            const auto [east, north] = Bearing(360.0 * i / polar.directions);
            for (const double distance : polar.distances)
                receptors.push_back({"", polar.x + distance * east, polar.y + distance * north});
        }
    }
    for (const NamedReceptor& point : site.points)
        receptors.push_back({point.name, point.x, point.y});
    return receptors;
}

ReceptorSlice PartOf(std::size_t count, std::size_t k, std::size_t n)
{
    const std::size_t base = count / n;
    const std::size_t larger = count % n;
    const std::size_t index = k - 1;
    const std::size_t begin = index * base + std::min(index, larger);
    return {begin, begin + base + (index < larger ? 1 : 0)};
}

#include "site/site.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

struct Direction {
    double east;
    double north;
};

// The unit vector of a bearing in degrees clockwise from north. The four
// points of the compass are exact, so that a receptor due east of the centre
// lies on its y and not a few attometres off it.
Direction Bearing(double degrees)
{
    if (std::fmod(degrees, 90) == 0) {
        constexpr Direction kCompass[] = {{0, 1}, {1, 0}, {0, -1}, {-1, 0}};
        return kCompass[static_cast<int>(degrees / 90) % 4];
    }
    const double radians = degrees * std::numbers::pi / 180;
    return {std::sin(radians), std::cos(radians)};
}

} // namespace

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

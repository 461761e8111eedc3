#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "charts/charts.h"

namespace {

// A picture wider or taller than this samples the cells: a screen or a
// file shows no more anyway, and a grid of 10^8 cells would otherwise take
// 400 MB of pixels.
constexpr std::size_t kMaxImageSide = 4096;

// One colour per 1/1024 of the scale: finer than the eye tells apart, and a
// million cells cost a lookup each.
constexpr int kShades = 1024;

QImage CellImage(const Grid& grid, const ColourRamp& ramp)
{
    const std::size_t nx = grid.x.size();
    const std::size_t ny = grid.y.size();
    std::vector<QRgb> shades(kShades);
    for (int k = 0; k < kShades; ++k)
        shades[k] = ColourRamp::colourAt((k + 0.5) / kShades).rgb();
    const std::size_t width = std::min(nx, kMaxImageSide);
    const std::size_t height = std::min(ny, kMaxImageSide);
    QImage image(int(width), int(height), QImage::Format_ARGB32);
    for (std::size_t py = 0; py < height; ++py) {
        // The picture's top row is the grid's last y.
        const std::size_t j = (height - 1 - py) * ny / height;
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(int(py)));
        for (std::size_t px = 0; px < width; ++px) {
            const std::size_t at = j * nx + px * nx / width;
            const double f = ramp.fraction(double(grid.concentration[at]));
            line[px] = grid.fault[at] ? qRgba(0, 0, 0, 0) : shades[std::min(int(f * kShades), kShades - 1)];
        }
    }
    return image;
}

} // namespace

PreparedMap PrepareMap(const MapPlotData& data)
{
    const Grid* given = data.sharedGrid ? data.sharedGrid.get() : data.grid;
    if (!given || given->cells() == 0 || given->x.empty() || given->y.empty())
        throw std::invalid_argument("CreateMapChart: no grid");
    if (given->cancelled)
        throw std::invalid_argument("CreateMapChart: the grid was cancelled");
    PreparedMap prepared;
    prepared.data = data;
    if (!data.sharedGrid)
        prepared.data.sharedGrid = std::make_shared<const Grid>(*data.grid);
    prepared.data.grid = nullptr;
    const Grid& grid = *prepared.data.sharedGrid;

    double highest = 0;
    double lowestPositive = INFINITY;
    double greatest = -INFINITY;
    for (std::size_t k = 0; k < grid.cells(); ++k) {
        if (grid.fault[k]) {
            prepared.noData = true;
            continue;
        }
        const double v = double(grid.concentration[k]);
        if (std::isfinite(v)) {
            highest = std::max(highest, v);
            if (v > 0)
                lowestPositive = std::min(lowestPositive, v);
            if (v > greatest) {
                greatest = v;
                prepared.greatestCell = k;
            }
        }
    }
    std::vector<double> marks = data.levels;
    if (data.limit)
        marks.push_back(*data.limit);
    prepared.ramp = ColourRamp::For(highest, lowestPositive, marks);
    prepared.ticks = prepared.ramp.ticks(6);
    prepared.image = CellImage(grid, prepared.ramp);

    if (data.limit)
        prepared.isolines.push_back({*data.limit, true, Isolines(grid, *data.limit)});
    std::vector<double> levels = data.levels;
    std::sort(levels.begin(), levels.end());
    levels.erase(std::unique(levels.begin(), levels.end()), levels.end());
    for (double level : levels)
        if (!data.limit || level != *data.limit)
            prepared.isolines.push_back({level, false, Isolines(grid, level)});
    return prepared;
}

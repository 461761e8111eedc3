#include "screening/receptorgrid.h"
#include "text/text.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <cmath>
#include <mutex>
#include <string>
#include <thread>

std::vector<double> GridAxis(double from, double to, double step, const char* name)
{
    const std::string axis(name);
    if (!(step > 0))
        throw GridLayoutError(Tr("screening", "шаг по %1 должен быть больше 0").Arg(axis));
    if (!(from <= to))
        throw GridLayoutError(Tr("screening", "начало по %1 больше конца").Arg(axis));
    const double steps = (to - from) / step;
    if (!(steps < static_cast<double>(kMaxGridCells)))
        throw GridLayoutError(Tr("screening", "по %1 больше %2 узлов").Arg(axis).Arg(kMaxGridCells));
    const auto count = static_cast<std::size_t>(std::floor(steps + 1e-6)) + 1;
    std::vector<double> values(count);
    for (std::size_t i = 0; i < count; ++i)
        values[i] = from + static_cast<double>(i) * step;
    return values;
}

Outcome Grid::at(std::size_t i, std::size_t j) const
{
    const std::size_t cell = j * x.size() + i;
    if (fault[cell] != 0)
        return {0, static_cast<FloatingPointFault>(fault[cell] - 1)};
    return {concentration[cell], std::nullopt};
}

namespace {

std::uint8_t FaultCode(FloatingPointFault fault)
{
    return static_cast<std::uint8_t>(static_cast<int>(fault) + 1);
}

// Columns a worker takes at a time: their cells of one row lie side by side.
constexpr std::size_t kColumnBlock = 16;

} // namespace

Grid ComputeGrid(const Scenario& scenario, const GridLayout& layout, const GridProgress& progress,
                 std::stop_token stop, unsigned threads)
{
    Grid grid;
    grid.x = GridAxis(layout.xFrom, layout.xTo, layout.xStep, "x");
    grid.y = GridAxis(layout.yFrom, layout.yTo, layout.yStep, "y");
    const std::size_t nx = grid.x.size();
    const std::size_t ny = grid.y.size();
    if (nx > kMaxGridCells / ny)
        throw GridLayoutError(Tr("screening", "в сетке больше %1 узлов").Arg(kMaxGridCells));
    grid.concentration.assign(nx * ny, 0);
    grid.fault.assign(nx * ny, 0);

    const Scenario& s = scenario;
    double uS = 0;
    try {
        uS = WindAtReleaseHeight(s.cls, s.urban, s.stackHeight, s.windHeight, s.windSpeed);
    } catch (const FloatingPointError& error) {
        std::ranges::fill(grid.fault, FaultCode(error.fault()));
        if (progress)
            progress(nx, nx);
        return grid;
    }

    // The steps of the chain that depend on x alone, once per column; then
    // the last step cell by cell, row by row across a block of columns, so
    // that the cells written lie side by side.
    struct ColumnValues {
        double h, sigmaY, sigmaZ, v;
        std::uint8_t fault;
    };
    auto block = [&](std::size_t first, std::size_t last) {
        std::array<ColumnValues, kColumnBlock> columns{};
        for (std::size_t i = first; i < last; ++i) {
            ColumnValues& c = columns[i - first];
            const double x = grid.x[i];
            try {
                c.h = ToDouble(EffectiveReleaseHeight(s.cls, x, s.stackDiameter, s.exitVelocity,
                                                      s.stackHeight, uS, s.gasTemperature,
                                                      s.airTemperature));
                c.sigmaY = ToDouble(SigmaY(s.cls, x));
                c.sigmaZ = ToDouble(SigmaZ(s.cls, x));
                c.v = ToDouble(VerticalTerm(s.cls, s.windSpeed, c.h, layout.z, c.sigmaZ));
            } catch (const FloatingPointError& error) {
                c.fault = FaultCode(error.fault());
            }
        }
        for (std::size_t j = 0; j < ny; ++j) {
            const double y = grid.y[j];
            for (std::size_t i = first; i < last; ++i) {
                const ColumnValues& c = columns[i - first];
                const std::size_t cell = j * nx + i;
                if (c.fault != 0) {
                    grid.fault[cell] = c.fault;
                    continue;
                }
                try {
                    grid.concentration[cell] = ReceptorConcentration(
                        s.emission, uS, grid.x[i], y, c.v, c.sigmaY, c.sigmaZ);
                } catch (const FloatingPointError& error) {
                    grid.fault[cell] = FaultCode(error.fault());
                }
            }
        }
    };

    std::atomic<std::size_t> next{0};
    std::atomic<bool> cancelled{false};
    std::mutex progressMutex;
    std::size_t done = 0;
    auto work = [&] {
        for (;;) {
            if (stop.stop_requested()) {
                cancelled = true;
                return;
            }
            const std::size_t first = next.fetch_add(kColumnBlock);
            if (first >= nx)
                return;
            const std::size_t last = std::min(nx, first + kColumnBlock);
            block(first, last);
            if (progress) {
                const std::lock_guard lock(progressMutex);
                done += last - first;
                progress(done, nx);
            }
        }
    };
    // A thread takes kColumnBlock columns at a time: more threads than
    // blocks would find nothing to do.
    const std::size_t blocks = (nx + kColumnBlock - 1) / kColumnBlock;
    const unsigned count = static_cast<unsigned>(std::clamp<std::size_t>(
        threads != 0 ? threads : std::thread::hardware_concurrency(), 1, blocks));
    {
        std::vector<std::jthread> workers;
        for (unsigned t = 1; t < count; ++t)
            workers.emplace_back(work);
        work();
    }
    grid.cancelled = cancelled;
    return grid;
}

GridExceedance GridCellsAbove(const Grid& grid, const GridLayout& layout, double limit)
{
    GridExceedance result;
    for (std::size_t cell = 0; cell < grid.cells(); ++cell) {
        if (grid.fault[cell] == 0 && grid.concentration[cell] >= limit)
            ++result.cells;
    }
    result.area = static_cast<double>(result.cells) * layout.xStep * layout.yStep;
    return result;
}

#include "formats/sitechecks.h"

#include <QtGlobal>
#include <cmath>

#include "formats/numbertext.h"
#include "text/text.h"

namespace {

struct Check {
    std::string_view key;
    bool (*ok)(double);
    const char* message; // %1 is the value
};

// Every test is written so that it fails for nan too.
const Check kChecks[] = {
    {"emission", [](double v) { return v > 0; },
     QT_TRANSLATE_NOOP("formats", "мощность выброса должна быть больше 0, а не %1")},
    {"stack-height", [](double v) { return v >= 0; },
     QT_TRANSLATE_NOOP("formats", "высота источника не может быть меньше 0, а не %1")},
    {"stack-diameter", [](double v) { return v >= 0; },
     QT_TRANSLATE_NOOP("formats", "диаметр источника не может быть меньше 0, а не %1")},
    {"exit-velocity", [](double v) { return v >= 0; },
     QT_TRANSLATE_NOOP("formats", "скорость газа в устье не может быть меньше 0, а не %1")},
    {"gas-temperature", [](double v) { return v > -273; },
     QT_TRANSLATE_NOOP("formats", "температура газов должна быть выше -273 °С, а не %1")},
    {"wind-height", [](double v) { return v > 0; },
     QT_TRANSLATE_NOOP("formats", "высота измерения скорости ветра должна быть больше 0, а не %1")},
    {"receptor-height", [](double v) { return v >= 0; },
     QT_TRANSLATE_NOOP("formats", "высота приёмников не может быть меньше 0, а не %1")},
    {"latitude", [](double v) { return std::fabs(v) <= 90; },
     QT_TRANSLATE_NOOP("formats", "широта должна быть от -90 до 90, а не %1")},
    {"longitude", [](double v) { return std::fabs(v) <= 180; },
     QT_TRANSLATE_NOOP("formats", "долгота должна быть от -180 до 180, а не %1")},
    {"time-zone", [](double v) { return v >= -12 && v <= 14; },
     QT_TRANSLATE_NOOP("formats", "часовой пояс должен быть от -12 до 14 ч, а не %1")},
    {"directions",
     [](double v) { return v >= 1 && v <= static_cast<double>(kMaxGridCells) && v == std::floor(v); },
     QT_TRANSLATE_NOOP("formats", "число направлений должно быть целым, от 1 до 100000000, а не %1")},
    {"distances", [](double v) { return v > 0; },
     QT_TRANSLATE_NOOP("formats", "расстояние должно быть больше 0, а не %1")},
};

// The nodes GridAxis lays out on an axis that it takes.
std::size_t AxisCount(double from, double to, double step)
{
    return static_cast<std::size_t>(std::floor((to - from) / step + 1e-6)) + 1;
}

static_assert(kMaxGridCells == 100'000'000, "the directions' message names the limit");

} // namespace

std::string SiteValueFault(std::string_view key, double value)
{
    for (const Check& check : kChecks) {
        if (check.key == key)
            return check.ok(value) ? std::string() : Tr("formats", check.message).Arg(ShortestText(value));
    }
    return {};
}

std::string EmptyNameFault(std::string_view table)
{
    return table == "source" ? Tr("formats", "имя источника не может быть пустым")
                             : Tr("formats", "имя приёмника не может быть пустым");
}

std::string DuplicateSourceFault(std::string_view name, std::string_view where)
{
    return Tr("formats", "источник «%1» уже есть (%2)").Arg(name).Arg(where);
}

std::optional<SiteFault> GridFault(const GridLayout& grid)
{
    const struct {
        double from, to, step;
        const char* name;
        const char* toKey;
        const char* stepKey;
    } axes[] = {{grid.xFrom, grid.xTo, grid.xStep, "x", "x-to", "x-step"},
                {grid.yFrom, grid.yTo, grid.yStep, "y", "y-to", "y-step"}};
    for (const auto& a : axes) {
        // GridAxis is asked only where it refuses, for its message, so that
        // a valid axis of up to 10^8 nodes is not laid out just to be counted.
        if (a.step > 0 && a.from <= a.to &&
            (a.to - a.from) / a.step < static_cast<double>(kMaxGridCells))
            continue;
        try {
            GridAxis(a.from, a.to, a.step, a.name);
        } catch (const GridLayoutError& error) {
            const std::string key = a.step > 0 ? a.toKey : a.stepKey;
            return SiteFault{key, key + ": " + error.what()};
        }
    }
    if (AxisCount(grid.xFrom, grid.xTo, grid.xStep) >
        kMaxGridCells / AxisCount(grid.yFrom, grid.yTo, grid.yStep))
        return SiteFault{"", Tr("formats", "сетка: в сетке больше %1 узлов").Arg(kMaxGridCells)};
    return std::nullopt;
}

std::size_t GridCells(const GridLayout& grid)
{
    return AxisCount(grid.xFrom, grid.xTo, grid.xStep) * AxisCount(grid.yFrom, grid.yTo, grid.yStep);
}

std::string PolarCountFault(int directions, std::size_t distances)
{
    if (distances > kMaxGridCells / static_cast<std::size_t>(directions))
        return "polar: " + Tr("formats", "больше %1 приёмников").Arg(kMaxGridCells).str();
    return {};
}

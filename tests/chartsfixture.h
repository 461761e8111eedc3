#ifndef VELTRANE_TESTS_CHARTSFIXTURE_H
#define VELTRANE_TESTS_CHARTSFIXTURE_H

// What the charts' tests share: an application on the offscreen platform for
// the whole run (charts are QGraphicsWidgets, and here there is no display),
// a folder of each test's own, and data to draw.

#include <gtest/gtest.h>

#include <QChart>
#include <QLineSeries>
#include <QString>
#include <QTemporaryDir>
#include <cmath>
#include <optional>
#include <vector>

#include "charts/charts.h"

class ChartsTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(dir_.isValid()); }

    QString file(const QString& name) const { return dir_.filePath(name); }

    QTemporaryDir dir_;
};

// The reference stack's profile over 100 ... 50000 m with its maximum, the
// limit 250 and where it is exceeded, decimal comma.
ProfilePlotData ReferenceProfile();

// A grid of 1000 - r, r the distance from (0, 0), over from..to in both x
// and y; the cells for which faulted() holds carry an overflow.
template <typename Faulted>
Grid RadialGrid(double from, double to, double step, Faulted faulted)
{
    Grid grid;
    grid.x = GridAxis(from, to, step, "x");
    grid.y = GridAxis(from, to, step, "y");
    for (double y : grid.y) {
        for (double x : grid.x) {
            const bool fault = faulted(x, y);
            grid.concentration.push_back(fault ? 0 : 1000 - std::hypot(x, y));
            grid.fault.push_back(fault ? 1 + std::uint8_t(FloatingPointFault::Overflow) : 0);
        }
    }
    return grid;
}

Grid RadialGrid(double from, double to, double step);

// A point of a profile: a value, or an overflow where there is none.
ProfilePoint Point(double x, std::optional<long double> value);

std::vector<QLineSeries*> SeriesNamed(QChart* chart, const QString& name);

// The title of the chart's first axis of orientation; empty when it has none.
QString AxisTitle(QChart* chart, Qt::Orientation orientation);

#endif

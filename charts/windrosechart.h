#ifndef VELTRANE_CHARTS_WINDROSECHART_H
#define VELTRANE_CHARTS_WINDROSECHART_H

#include <QChar>
#include <QChart>

#include "charts/charts.h"

// A wind rose, as CreateWindRoseChart describes it: a chart with a title and
// no axes, the rose painted over its plot area by an item of its own, which
// follows the plot area when the chart is resized.
class WindRoseChart : public QChart {
public:
    explicit WindRoseChart(const WindRosePlotData& data);
};

#endif

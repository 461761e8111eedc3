#ifndef VELTRANE_CHARTS_CONTRIBUTIONCHART_H
#define VELTRANE_CHARTS_CONTRIBUTIONCHART_H

#include <QChart>
#include <QChar>
#include <QGraphicsSimpleTextItem>
#include <vector>

#include "charts/charts.h"

class QHorizontalBarSeries;

// The sources' shares as CreateContributionChart describes them: a
// horizontal bar per source, its value and percent written at the bar's
// end, which follow the bars when the chart is resized or zoomed.
class ContributionChart : public QChart {
    Q_OBJECT

public:
    explicit ContributionChart(const ContributionPlotData& data);

private:
    void placeLabels();

    struct BarLabel {
        QGraphicsSimpleTextItem* text;
        double value;   // µg/m³, where the bar ends
        double row;     // the bar's place on the category axis
    };
    QHorizontalBarSeries* series_ = nullptr;
    std::vector<BarLabel> labels_;
    QGraphicsSimpleTextItem* empty_ = nullptr;
};

#endif

#ifndef VELTRANE_CHARTS_PROFILECHART_H
#define VELTRANE_CHARTS_PROFILECHART_H

#include <QChar>
#include <QPointF>
#include <vector>

#include "charts/charts.h"
#include "charts/plotchart.h"

class ChartLabel;
class QXYSeries;

// Concentration against distance, as CreateProfileChart describes it.
class ProfileChart : public PlotChart {
    Q_OBJECT

public:
    ProfileChart(const ProfilePlotData& data, bool logX);

    QString readOut(QPointF position) override;

protected:
    void placeOverlays() override;

private:
    std::vector<CurveData> curves_;
    QChar separator_;
    QXYSeries* anchor_ = nullptr;  // any series on the axes, for mapping values
    ChartLabel* markLabel_ = nullptr;
    QPointF mark_;
    ChartLabel* limitLabel_ = nullptr;
    double limit_ = 0;
};

#endif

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
    // The axes' ranges: the distances, and the concentrations from 0.
    struct Ranges {
        double xLow;
        double xHigh;
        double yHigh;
        bool log;  // the distance axis logarithmic
    };

    static Ranges rangesOf(const ProfilePlotData& data, bool logX);
    void addAxes(const Ranges& ranges);
    void attach(QAbstractSeries* series);
    bool addExceeded(const std::vector<Stretch>& exceeded, const Ranges& ranges);
    void addLimit(double limit, const Ranges& ranges);
    bool addCurves();
    void addMark(const MarkData& mark);

    std::vector<CurveData> curves_;
    QChar separator_;
    QXYSeries* anchor_ = nullptr;  // any series on the axes, for mapping values
    ChartLabel* markLabel_ = nullptr;
    QPointF mark_;
    ChartLabel* limitLabel_ = nullptr;
    double limit_ = 0;
};

#endif

#ifndef VELTRANE_CHARTS_MAPCHART_H
#define VELTRANE_CHARTS_MAPCHART_H

#include <QChar>
#include <QPointF>
#include <QRectF>
#include <utility>
#include <vector>

#include "charts.h"
#include "plotchart.h"

class ChartLabel;
class ColourScale;
class MapImage;
class QXYSeries;

// A map of a receptor grid, as CreateMapChart describes it.
class MapChart : public PlotChart {
    Q_OBJECT

public:
    explicit MapChart(const MapPlotData& data);

    QString readOut(QPointF position) override;

protected:
    void placeOverlays() override;

private:
    void addIsolines(double level, bool isLimit, QAbstractAxis* xAxis, QAbstractAxis* yAxis);

    Grid grid_;
    QChar separator_;
    QRectF extent_;  // the cells' rectangles together, in metres
    QXYSeries* stack_ = nullptr;
    MapImage* image_ = nullptr;
    ColourScale* scale_ = nullptr;
    std::vector<std::pair<ChartLabel*, QPointF>> labels_;  // isoline labels, the limit's first
};

#endif

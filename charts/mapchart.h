#ifndef VELTRANE_CHARTS_MAPCHART_H
#define VELTRANE_CHARTS_MAPCHART_H

#include <QChar>
#include <QPointF>
#include <QPolygonF>
#include <QRectF>
#include <functional>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "charts/charts.h"
#include "charts/plotchart.h"

class ChartLabel;
class ColourScale;
class MapImage;
class QValueAxis;
class QXYSeries;

// A map of a receptor grid, as CreateMapChart describes it.
class MapChart : public PlotChart {
    Q_OBJECT

public:
    explicit MapChart(const PreparedMap& prepared);

    QString readOut(QPointF position) override;

    // The cell (i, j) of the grid under position (in the chart's
    // coordinates); none outside the plot area or the cells.
    std::optional<std::pair<std::size_t, std::size_t>> cellAt(QPointF position);

protected:
    void placeOverlays() override;

private:
    std::pair<QValueAxis*, QValueAxis*> addAxes(const QRectF& range);
    void addIsolines(const PreparedMap::Level& level, QAbstractAxis* xAxis, QAbstractAxis* yAxis);
    void addStacks(const MapPlotData& data, const std::vector<QPointF>& stacks, QAbstractAxis* xAxis,
                   QAbstractAxis* yAxis);
    void addGreatest(const MapMark& mark, QAbstractAxis* xAxis, QAbstractAxis* yAxis);
    void addColourMap(const PreparedMap& prepared);

    std::shared_ptr<const Grid> grid_;  // for the read-out
    QChar separator_;
    std::function<QString(std::size_t, std::size_t)> cellNote_;
    bool counts_;
    QRectF extent_;  // the cells' rectangles together, in metres
    QXYSeries* stack_ = nullptr;
    MapImage* image_ = nullptr;
    ColourScale* scale_ = nullptr;
    // An isoline's label goes at the preferred point of its line, or where
    // the line is in view and the label covers no other.
    struct IsolineLabel {
        ChartLabel* label;
        QPolygonF line;
        qsizetype preferred;
    };
    std::vector<IsolineLabel> labels_;  // the limit's first
    // The names of a site's stacks beside their marks, placed before the
    // isolines' labels, which keep clear of them.
    struct MarkLabel {
        ChartLabel* label;
        QPointF at;
    };
    std::vector<MarkLabel> marks_;
};

#endif

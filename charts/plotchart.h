#ifndef VELTRANE_CHARTS_PLOTCHART_H
#define VELTRANE_CHARTS_PLOTCHART_H

#include <QChart>
#include <QPointF>
#include <QString>
#include <utility>
#include <vector>

// What the profile and map charts share: a read-out of the point under the
// pointer for PlotView, the axis ranges they were created with (to go back
// to after zooming) and the overlays (labels, the colour map) placed from
// the axes whenever the plot area or a range changes.
class PlotChart : public QChart {
    Q_OBJECT

public:
    // The read-out at position (in the chart's coordinates); empty outside
    // the plot area.
    virtual QString readOut(QPointF position) = 0;

    // Back to the ranges the chart was created with.
    void resetView();

protected:
    PlotChart();

    // Remembers the current ranges as the ones of resetView() and places the
    // overlays from now on whenever the plot area or an axis range changes.
    // Called once the axes and series are all in place.
    void finishSetup();

    // Moves the overlays to where the axes now put them.
    virtual void placeOverlays() = 0;

private:
    std::vector<std::pair<QAbstractAxis*, std::pair<qreal, qreal>>> home_;
};

#endif

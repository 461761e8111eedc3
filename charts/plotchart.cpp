#include "charts/plotchart.h"

#include <QGraphicsLayout>
#include <QLogValueAxis>
#include <QValueAxis>

PlotChart::PlotChart()
{
    setBackgroundRoundness(0);
    setDropShadowEnabled(false);
    setBackgroundBrush(Qt::white);
    // The white reaches the edge of a view, with no frame of the window's colour.
    layout()->setContentsMargins(0, 0, 0, 0);
}

void PlotChart::finishSetup()
{
    for (QAbstractAxis* axis : axes()) {
        if (auto* linear = qobject_cast<QValueAxis*>(axis)) {
            home_.push_back({axis, {linear->min(), linear->max()}});
            connect(linear, &QValueAxis::rangeChanged, this, [this] { placeOverlays(); });
        } else if (auto* log = qobject_cast<QLogValueAxis*>(axis)) {
            home_.push_back({axis, {log->min(), log->max()}});
            connect(log, &QLogValueAxis::rangeChanged, this, [this] { placeOverlays(); });
        }
    }
    connect(this, &QChart::plotAreaChanged, this, [this] { placeOverlays(); });
    placeOverlays();
}

void PlotChart::resetView()
{
    // Clears QChart's own record of zooms, which the right button goes back through.
    zoomReset();
    for (const auto& [axis, range] : home_)
        axis->setRange(range.first, range.second);
}

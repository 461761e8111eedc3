#include "charts/plotview.h"

#include <QApplication>
#include <QMouseEvent>
#include <QRubberBand>
#include <QToolTip>
#include <QWheelEvent>
#include <cmath>
#include <utility>

#include "charts/chartformat.h"
#include "charts/mapchart.h"
#include "charts/plotchart.h"

// QChartView(parent) makes an empty chart of its own, which setChart() would
// hand back to no one: a view given its chart takes it from the start.
PlotView::PlotView(QWidget* parent) : QChartView(parent)
{
    setUp();
}

PlotView::PlotView(QChart* chart, QWidget* parent) : QChartView(chart, parent)
{
    setUp();
}

void PlotView::setUp()
{
    setRenderHint(QPainter::Antialiasing);
    setRubberBand(QChartView::RectangleRubberBand);
    setMouseTracking(true);
}

void PlotView::resetZoom()
{
    if (auto* plot = qobject_cast<PlotChart*>(chart()))
        plot->resetView();
    else if (chart())
        chart()->zoomReset();
}

QString PlotView::readOut(QPoint pos) const
{
    QChart* shown = chart();
    if (!shown)
        return {};
    const QPointF position = shown->mapFromScene(mapToScene(pos));
    if (auto* plot = qobject_cast<PlotChart*>(shown))
        return plot->readOut(position);
    if (!shown->plotArea().contains(position) || shown->series().isEmpty())
        return {};
    const QPointF value = shown->mapToValue(position);
    return QStringLiteral("x = %1, y = %2").arg(value.x(), 0, 'g', 6).arg(value.y(), 0, 'g', 6);
}

void PlotView::mousePressEvent(QMouseEvent* event)
{
    const bool pan = event->button() == Qt::MiddleButton ||
                     (event->button() == Qt::LeftButton && event->modifiers() & Qt::ControlModifier);
    if (pan && chart()) {
        panning_ = true;
        lastPan_ = event->position().toPoint();
        setCursor(Qt::ClosedHandCursor);
        event->accept();
        return;
    }
    if (event->button() == Qt::LeftButton && event->modifiers() == Qt::NoModifier)
        pressed_ = event->position().toPoint();
    QChartView::mousePressEvent(event);
}

void PlotView::mouseMoveEvent(QMouseEvent* event)
{
    if (panning_) {
        const QPoint now = event->position().toPoint();
        const QPoint delta = now - lastPan_;
        lastPan_ = now;
        // The content follows the pointer: the view moves the other way.
        chart()->scroll(-delta.x(), delta.y());
        event->accept();
    } else {
        QChartView::mouseMoveEvent(event);
    }
    showReadOut(event->position().toPoint(), event->globalPosition().toPoint());
}

void PlotView::mouseReleaseEvent(QMouseEvent* event)
{
    if (panning_ && (event->button() == Qt::MiddleButton || event->button() == Qt::LeftButton)) {
        panning_ = false;
        unsetCursor();
        event->accept();
        return;
    }
    const std::optional<QPoint> from = std::exchange(pressed_, std::nullopt);
    const QPoint to = event->position().toPoint();
    if (event->button() == Qt::LeftButton && from &&
        (to - *from).manhattanLength() < QApplication::startDragDistance()) {
        // A click: the rubber band QChartView began would zoom into the few
        // pixels the hand shook.
        if (auto* band = findChild<QRubberBand*>())
            band->hide();
        event->accept();
        auto* map = qobject_cast<MapChart*>(chart());
        if (const auto cell = map ? map->cellAt(map->mapFromScene(mapToScene(to))) : std::nullopt)
            emit cellClicked(cell->first, cell->second);
        return;
    }
    QChartView::mouseReleaseEvent(event);
}

void PlotView::mouseDoubleClickEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton) {
        resetZoom();
        event->accept();
        return;
    }
    QChartView::mouseDoubleClickEvent(event);
}

void PlotView::wheelEvent(QWheelEvent* event)
{
    QChart* shown = chart();
    const double steps = event->angleDelta().y() / 120.0;
    if (!shown || steps == 0) {
        QChartView::wheelEvent(event);
        return;
    }
    // Zoom about the point under the pointer: it stays where it is.
    const QRectF area = shown->plotArea();
    const QPointF at = shown->mapFromScene(mapToScene(event->position().toPoint()));
    if (!area.contains(at)) {
        event->ignore();
        return;
    }
    const double factor = std::pow(0.8, steps);
    const QRectF zoomed(at - (at - area.topLeft()) * factor, area.size() * factor);
    shown->zoomIn(zoomed);
    event->accept();
    showReadOut(event->position().toPoint(), event->globalPosition().toPoint());
}

void PlotView::leaveEvent(QEvent* event)
{
    QToolTip::hideText();
    if (!lastText_.isEmpty()) {
        lastText_.clear();
        emit hovered(lastText_);
    }
    QChartView::leaveEvent(event);
}

void PlotView::showReadOut(QPoint pos, QPoint globalPos)
{
    const QString text = readOut(pos);
    if (text.isEmpty())
        QToolTip::hideText();
    else
        QToolTip::showText(globalPos, text, this);
    if (text != lastText_) {
        lastText_ = text;
        emit hovered(text);
    }
}

#ifndef VELTRANE_CHARTS_PLOTVIEW_H
#define VELTRANE_CHARTS_PLOTVIEW_H

#include <QChartView>
#include <QPoint>
#include <QString>
#include <cstddef>
#include <optional>

// A chart view for the desktop program. The mouse:
// - drag with the left button: zoom into the rectangle drawn (the right
//   button zooms out again, as in every QChartView);
// - the wheel: zoom in or out around the pointer;
// - drag with the middle button, or with the left one while Ctrl is held: pan;
// - double-click: back to the whole chart as created.
// Hovering over the plot area reads out what lies under the pointer: for a
// chart of CreateProfileChart the nearest computed point of a curve
// ("D, 5 м/с: x = 640 м, 300.1234567 мкг/м3", or "нет значения: <fault>"
// where the model faulted), for one of CreateMapChart the cell under it
// ("x = 1200 м, y = -40 м: 12.3456789 мкг/м3", "нет данных: <fault>" for a
// faulted cell, and after it ", " and the map's cellNote of the cell when it
// gives one), for any other chart the coordinates. The text is shown as a
// tooltip and emitted by hovered(); leaving the plot area emits an empty text.
// A left click (press and release less than the platform's drag distance
// apart, no modifier) on a cell of a map emits cellClicked() with that cell
// and zooms nothing.
//
// Like QChartView::setChart, setChart() takes over the new chart and hands
// the old one back to the caller (delete it if it is not needed).
class PlotView : public QChartView {
    Q_OBJECT

public:
    explicit PlotView(QWidget* parent = nullptr);
    explicit PlotView(QChart* chart, QWidget* parent = nullptr);

    // The whole chart again, as double-click does.
    void resetZoom();

    // The read-out at pos (in the view's coordinates), empty outside the plot
    // area: what a hover there shows.
    QString readOut(QPoint pos) const;

signals:
    void hovered(const QString& text);
    // Cell (i, j) of the map's grid, x[i] and y[j].
    void cellClicked(std::size_t i, std::size_t j);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    void setUp();
    void showReadOut(QPoint pos, QPoint globalPos);

    bool panning_ = false;
    // Where the left button went down for a zoom's rectangle or a click.
    std::optional<QPoint> pressed_;
    QPoint lastPan_;
    QString lastText_;
};

#endif

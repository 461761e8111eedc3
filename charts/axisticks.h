#ifndef VELTRANE_CHARTS_AXISTICKS_H
#define VELTRANE_CHARTS_AXISTICKS_H

#include <QObject>

class QChart;
class QValueAxis;

// Keeps the ticks of a linear axis readable at any size and zoom: whenever
// the plot area or the axis range changes, the tick interval becomes the
// smallest of 1, 2 or 5 times a power of ten that leaves room for the
// widest label (across) or for about three lines of text (upright), ticks
// fall on its multiples, and the labels get as many decimals as the
// interval needs (0.25 -> 2, 50 -> 0); labels of very small or very large
// values use an exponent. Owned by the axis.
class AxisTicks : public QObject {
    Q_OBJECT

public:
    AxisTicks(QChart* chart, QValueAxis* axis, Qt::Orientation orientation);

private:
    void update();

    QChart* chart_;
    QValueAxis* axis_;
    Qt::Orientation orientation_;
};

#endif

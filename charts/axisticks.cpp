#include "charts/axisticks.h"

#include <QChart>
#include <QFontMetricsF>
#include <QValueAxis>
#include <algorithm>
#include <cmath>

namespace {

// The smallest of 1, 2 and 5 times a power of ten at or above raw (> 0).
double NiceStep(double raw)
{
    const double power = std::pow(10.0, std::floor(std::log10(raw)));
    const double fraction = raw / power;
    const double nice = fraction <= 1 ? 1 : fraction <= 2 ? 2 : fraction <= 5 ? 5 : 10;
    return nice * power;
}

// The printf format of labels at multiples of step within [low, high].
QString LabelFormat(double low, double high, double step)
{
    const double largest = std::max(std::fabs(low), std::fabs(high));
    const int stepExponent = int(std::floor(std::log10(step) + 1e-9));
    if (step < 1e-4 || largest >= 1e7) {
        const int largestExponent = int(std::floor(std::log10(largest)));
        return QStringLiteral("%.%1e").arg(std::clamp(largestExponent - stepExponent, 0, 6));
    }
    return QStringLiteral("%.%1f").arg(std::max(0, -stepExponent));
}

} // namespace

AxisTicks::AxisTicks(QChart* chart, QValueAxis* axis, Qt::Orientation orientation)
    : QObject(axis), chart_(chart), axis_(axis), orientation_(orientation)
{
    axis_->setTickType(QValueAxis::TicksDynamic);
    axis_->setTickAnchor(0);
    connect(axis_, &QValueAxis::rangeChanged, this, &AxisTicks::update);
    connect(chart_, &QChart::plotAreaChanged, this, &AxisTicks::update);
    update();
}

void AxisTicks::update()
{
    const double low = axis_->min();
    const double high = axis_->max();
    const double span = high - low;
    const QRectF area = chart_->plotArea();
    double length = orientation_ == Qt::Horizontal ? area.width() : area.height();
    if (!(span > 0) || !std::isfinite(span))
        return;
    // Before the first layout the plot area is empty: take a typical size.
    if (length < 50)
        length = orientation_ == Qt::Horizontal ? 800 : 450;

    const QFontMetricsF metrics(axis_->labelsFont());
    double room = 3 * metrics.height();
    double step = NiceStep(span * room / length);
    if (orientation_ == Qt::Horizontal) {
        // The labels' width depends on the step's decimals: measure with a
        // first step, then settle on the one that fits those labels.
        for (int pass = 0; pass < 2; ++pass) {
            const QString format = LabelFormat(low, high, step);
            double widest = 0;
            for (double value : {low, high, low + span / 2}) {
                const double tick = std::round(value / step) * step;
                QString label = QString::asprintf(format.toLatin1().constData(), tick);
                widest = std::max(widest, metrics.horizontalAdvance(label));
            }
            room = widest + 2.5 * metrics.averageCharWidth() + 8;
            step = NiceStep(span * room / length);
        }
    }
    axis_->setTickInterval(step);
    axis_->setLabelFormat(LabelFormat(low, high, step));
}

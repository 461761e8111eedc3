#include "charts/colourscale.h"

#include <QCoreApplication>
#include <QFontMetricsF>
#include <QPainter>
#include <cmath>

#include "charts/chartformat.h"
#include "charts/chartstyle.h"

namespace {

constexpr double kGap = 22;       // from the plot area to the bar
constexpr double kBarWidth = 16;
constexpr double kTick = 5;
constexpr int kStripColours = 256;

} // namespace

ColourScale::ColourScale(const ColourRamp& ramp, std::vector<double> ticks, std::vector<double> levels,
                         std::optional<double> limit, bool noData, QChar separator, QString unit,
                         const QFont& font, QGraphicsItem* parent)
    : QGraphicsItem(parent), ramp_(ramp), ticks_(std::move(ticks)), levels_(std::move(levels)), limit_(limit),
      noData_(noData), separator_(separator), unit_(std::move(unit)), font_(font),
      strip_(1, kStripColours, QImage::Format_RGB32)
{
    for (int k = 0; k < kStripColours; ++k)
        strip_.setPixel(0, kStripColours - 1 - k,
                        ColourRamp::colourAt((k + 0.5) / kStripColours).rgb());
}

void ColourScale::place(const QRectF& plotArea)
{
    prepareGeometryChange();
    const double swatch = noData_ ? QFontMetricsF(font_).height() * 1.8 : 0;
    bar_ = QRectF(plotArea.right() + kGap, plotArea.top(), kBarWidth,
                  std::max(plotArea.height() - swatch, 1.0));
}

QRectF ColourScale::boundingRect() const
{
    const double above = 2 * QFontMetricsF(font_).height();
    return QRectF(bar_.left() - 2, bar_.top() - above, kWidth, bar_.height() + 2 * above);
}

double ColourScale::yOf(double value) const
{
    return bar_.bottom() - ramp_.fraction(value) * bar_.height();
}

void ColourScale::paint(QPainter* painter, const QStyleOptionGraphicsItem*, QWidget*)
{
    const QFontMetricsF metrics(font_);
    painter->setFont(font_);
    painter->setRenderHint(QPainter::SmoothPixmapTransform);
    painter->drawImage(bar_, strip_);
    painter->setPen(QPen(Qt::black, 1));
    painter->setBrush(Qt::NoBrush);
    painter->drawRect(bar_);

    // The unit above the bar.
    painter->drawText(QPointF(bar_.left(), bar_.top() - metrics.descent() - 6),
                      unit_);

    // Ticks, skipping a label that would run into the one below it.
    double lastLabel = INFINITY;
    for (double value : ticks_) {
        const double y = yOf(value);
        painter->drawLine(QPointF(bar_.right(), y), QPointF(bar_.right() + kTick, y));
        if (lastLabel - y < metrics.height())
            continue;
        painter->drawText(QPointF(bar_.right() + kTick + 3, y + metrics.capHeight() / 2),
                          FormatLevel(value, separator_));
        lastLabel = y;
    }

    auto across = [&](double value, const QPen& pen) {
        if (value < ramp_.low() || value > ramp_.high())
            return;
        painter->setPen(pen);
        const double y = yOf(value);
        painter->drawLine(QPointF(bar_.left(), y), QPointF(bar_.right(), y));
    };
    for (double level : levels_)
        across(level, QPen(Qt::black, 1.5));
    if (limit_)
        across(*limit_, QPen(kLimitColour, 2.5));

    if (noData_) {
        const double size = metrics.height();
        const QRectF swatch(bar_.left(), bar_.bottom() + size * 0.6, kBarWidth, size);
        painter->setPen(QPen(Qt::black, 1));
        painter->setBrush(QBrush(Qt::gray, Qt::BDiagPattern));
        painter->drawRect(swatch);
        painter->drawText(QPointF(swatch.right() + kTick + 3, swatch.center().y() + metrics.capHeight() / 2),
                          QCoreApplication::translate("Charts", "нет данных"));
    }
}

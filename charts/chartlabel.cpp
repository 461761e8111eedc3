#include "charts/chartlabel.h"

#include <QFontMetricsF>
#include <QPainter>
#include <algorithm>
#include <array>

namespace {

constexpr double kPaddingX = 5;
constexpr double kPaddingY = 2;
constexpr double kOffset = 10;  // from the point to a callout

bool Inside(const QRectF& outer, const QRectF& inner)
{
    return inner.left() >= outer.left() && inner.right() <= outer.right() &&
           inner.top() >= outer.top() && inner.bottom() <= outer.bottom();
}

} // namespace

ChartLabel::ChartLabel(const QString& text, const QColor& colour, const QFont& font,
                       Placement placement, QGraphicsItem* parent)
    : QGraphicsItem(parent), text_(text), colour_(colour), font_(font), placement_(placement)
{
}

void ChartLabel::place(QPointF anchor, const QRectF& plotArea)
{
    const QFontMetricsF metrics(font_);
    const QSizeF size(metrics.horizontalAdvance(text_) + 2 * kPaddingX,
                      metrics.height() + 2 * kPaddingY);
    // A point a hair outside the area (rounding of the axes) still counts.
    const QRectF area = plotArea.adjusted(-0.5, -0.5, 0.5, 0.5);
    QRectF box;
    bool visible = false;
    switch (placement_) {
    case Placement::Callout: {
        visible = area.contains(anchor);
        const std::array<QRectF, 4> candidates = {
            QRectF(anchor + QPointF(kOffset, -kOffset - size.height()), size),
            QRectF(anchor + QPointF(-kOffset - size.width(), -kOffset - size.height()), size),
            QRectF(anchor + QPointF(kOffset, kOffset), size),
            QRectF(anchor + QPointF(-kOffset - size.width(), kOffset), size),
        };
        const auto fitting = std::find_if(candidates.begin(), candidates.end(),
                                          [&](const QRectF& c) { return Inside(plotArea, c); });
        box = fitting != candidates.end() ? *fitting : candidates[0];
        if (fitting == candidates.end()) {
            // No corner fits: keep the box inside, as near the point as it gets.
            box.moveLeft(std::clamp(box.left(), plotArea.left(), plotArea.right() - size.width()));
            box.moveTop(std::clamp(box.top(), plotArea.top(), plotArea.bottom() - size.height()));
        }
        break;
    }
    case Placement::Centred:
        box = QRectF(anchor - QPointF(size.width() / 2, size.height() / 2), size);
        visible = Inside(plotArea, box);
        break;
    case Placement::LineEnd:
        visible = anchor.y() >= area.top() && anchor.y() <= area.bottom();
        box = QRectF(QPointF(plotArea.right() - 6 - size.width(), anchor.y() - 2 - size.height()),
                     size);
        if (box.top() < plotArea.top())
            box.moveTop(anchor.y() + 2);
        break;
    }
    prepareGeometryChange();
    box_ = box;
    anchor_ = anchor;
    setVisible(visible);
}

QRectF ChartLabel::boundingRect() const
{
    QRectF rect = box_;
    if (placement_ == Placement::Callout)
        rect = rect.united(QRectF(anchor_, QSizeF(1, 1)));
    return rect.adjusted(-1, -1, 1, 1);
}

void ChartLabel::paint(QPainter* painter, const QStyleOptionGraphicsItem*, QWidget*)
{
    painter->setRenderHint(QPainter::Antialiasing);
    if (placement_ == Placement::Callout) {
        // A leader from the point to the nearest corner of the box.
        const QPointF corner(anchor_.x() < box_.center().x() ? box_.left() : box_.right(),
                             anchor_.y() < box_.center().y() ? box_.top() : box_.bottom());
        painter->setPen(QPen(colour_, 1));
        painter->drawLine(anchor_, corner);
    }
    painter->setPen(placement_ == Placement::Centred ? QPen(Qt::NoPen) : QPen(colour_, 1));
    painter->setBrush(QColor(255, 255, 255, 225));
    painter->drawRoundedRect(box_, 3, 3);
    painter->setFont(font_);
    painter->setPen(colour_);
    painter->drawText(box_, Qt::AlignCenter, text_);
}

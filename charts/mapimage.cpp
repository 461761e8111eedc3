#include "charts/mapimage.h"

#include <QPainter>

MapImage::MapImage(QImage image, bool hatched, QGraphicsItem* parent)
    : QGraphicsItem(parent), image_(std::move(image)), hatched_(hatched)
{
}

void MapImage::place(const QRectF& target, const QRectF& plotArea)
{
    prepareGeometryChange();
    target_ = target.normalized();
    plotArea_ = plotArea;
}

QRectF MapImage::boundingRect() const
{
    return target_.intersected(plotArea_);
}

void MapImage::paint(QPainter* painter, const QStyleOptionGraphicsItem*, QWidget*)
{
    const QRectF shown = boundingRect();
    if (shown.isEmpty())
        return;
    painter->save();
    painter->setClipRect(shown);
    if (hatched_)
        painter->fillRect(shown, QBrush(Qt::gray, Qt::BDiagPattern));
    // Cells are cells: no smoothing between them.
    painter->setRenderHint(QPainter::SmoothPixmapTransform, false);
    painter->drawImage(target_, image_);
    painter->restore();
}

#ifndef VELTRANE_CHARTS_MAPIMAGE_H
#define VELTRANE_CHARTS_MAPIMAGE_H

#include <QGraphicsItem>
#include <QImage>

// The colour map of a grid as one picture in the plot area: one pixel per
// cell, stretched over the cells' rectangles and cut at the plot area's
// edge. When hatched, transparent pixels (cells without a value) show a
// grey hatching.
class MapImage : public QGraphicsItem {
public:
    MapImage(QImage image, bool hatched, QGraphicsItem* parent);

    // target: where the whole picture goes; plotArea: where it is cut. Both
    // in the parent's coordinates.
    void place(const QRectF& target, const QRectF& plotArea);

    QRectF boundingRect() const override;
    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option,
               QWidget* widget) override;

private:
    QImage image_;
    bool hatched_;
    QRectF target_;
    QRectF plotArea_;
};

#endif

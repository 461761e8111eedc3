#ifndef VELTRANE_CHARTS_CHARTLABEL_H
#define VELTRANE_CHARTS_CHARTLABEL_H

#include <QColor>
#include <QFont>
#include <QGraphicsItem>
#include <QString>

// A text in a box on the plot area, tied to a point of the data: the label
// of the maximum, of the limit line or of an isoline. Its owner places it
// with place() whenever the axes move; it hides itself where it cannot be
// shown whole.
class ChartLabel : public QGraphicsItem {
public:
    enum class Placement {
        Callout,  // beside the point, above right if there is room, else
                  // where there is; kept inside the plot area; hidden when
                  // the point is outside it
        Centred,  // centred on the point; hidden unless it fits in the plot area
        LineEnd,  // above a horizontal line at the point's height, at the
                  // right end of the plot area; hidden when the line is
                  // outside it
    };

    ChartLabel(const QString& text, const QColor& colour, const QFont& font, Placement placement,
               QGraphicsItem* parent);

    // anchor and plotArea in the parent's coordinates.
    void place(QPointF anchor, const QRectF& plotArea);

    // The box drawn, in the parent's coordinates (empty while hidden).
    QRectF box() const { return isVisible() ? box_ : QRectF(); }

    QRectF boundingRect() const override;
    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option,
               QWidget* widget) override;

private:
    QString text_;
    QColor colour_;
    QFont font_;
    Placement placement_;
    QRectF box_;
    QPointF anchor_;
};

#endif

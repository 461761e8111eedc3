#ifndef VELTRANE_CHARTS_COLOURSCALE_H
#define VELTRANE_CHARTS_COLOURSCALE_H

#include <QFont>
#include <QGraphicsItem>
#include <QImage>
#include <QString>
#include <vector>

#include "charts/colourramp.h"

// The colour bar of a map, drawn to the right of the plot area and as tall
// as it: the ramp from low (bottom) to high, ticks with their values, the
// unit above, a black line across it at each isoline level, a red one at
// the limit, and a "нет данных" swatch under it when some cells have none.
class ColourScale : public QGraphicsItem {
public:
    // Room it needs right of the plot area, in pixels.
    static constexpr double kWidth = 120;

    // ticks: the values on the scale, ramp.ticks(6).
    ColourScale(const ColourRamp& ramp, std::vector<double> ticks, std::vector<double> levels,
                std::optional<double> limit, bool noData, QChar separator, QString unit,
                const QFont& font, QGraphicsItem* parent);

    void place(const QRectF& plotArea);

    QRectF boundingRect() const override;
    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option,
               QWidget* widget) override;

private:
    double yOf(double value) const;

    ColourRamp ramp_;
    std::vector<double> ticks_;
    std::vector<double> levels_;
    std::optional<double> limit_;
    bool noData_;
    QChar separator_;
    QString unit_;
    QFont font_;
    QImage strip_;
    QRectF bar_;
};

#endif

#include "report/chartobject.h"

#include <QChart>
#include <QGraphicsLayout>
#include <QGraphicsScene>
#include <QImage>
#include <QPainter>
#include <QTextCharFormat>

namespace {

constexpr int kIndexProperty = QTextFormat::UserProperty + 1;
constexpr int kShownProperty = QTextFormat::UserProperty + 2;

} // namespace

ChartObject::ChartObject() = default;

ChartObject::~ChartObject() = default;

QTextCharFormat ChartObject::Add(QChart* chart, QSizeF size, QSizeF shown, bool raster)
{
    charts_.push_back({std::unique_ptr<QChart>(chart), size, raster});
    QTextCharFormat format;
    format.setObjectType(kType);
    format.setProperty(kIndexProperty, int(charts_.size() - 1));
    format.setProperty(kShownProperty, shown);
    return format;
}

QSizeF ChartObject::intrinsicSize(QTextDocument*, int, const QTextFormat& format)
{
    return format.property(kShownProperty).toSizeF();
}

void ChartObject::drawObject(QPainter* painter, const QRectF& rect, QTextDocument*, int,
                             const QTextFormat& format)
{
    // A chart is never split: it stands whole on the page whose clip holds
    // it. Qt Charts sets clips of its own, which would let a chart at the top
    // of the next page show through below this one's text.
    if (painter->hasClipping() && !painter->clipBoundingRect().contains(rect.center()))
        return;
    const Entry& entry = charts_.at(std::size_t(format.property(kIndexProperty).toInt()));
    // Qt Charts lays out and draws only in a scene.
    QGraphicsScene scene;
    scene.addItem(entry.chart.get());
    entry.chart->resize(entry.size);
    if (entry.chart->layout())
        entry.chart->layout()->activate();
    const QRectF source = entry.chart->mapRectToScene(QRectF(QPointF(), entry.size));
    if (entry.raster) {
        QImage image((entry.size * kRasterScale).toSize(), QImage::Format_RGB32);
        image.fill(Qt::white);
        QPainter own(&image);
        own.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing | QPainter::SmoothPixmapTransform);
        scene.render(&own, QRectF(image.rect()), source, Qt::KeepAspectRatio);
        own.end();
        painter->drawImage(rect, image);
    } else {
        painter->save();
        scene.render(painter, rect, source, Qt::KeepAspectRatio);
        painter->restore();
    }
    scene.removeItem(entry.chart.get());
}

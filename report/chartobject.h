#ifndef VELTRANE_REPORT_CHARTOBJECT_H
#define VELTRANE_REPORT_CHARTOBJECT_H

// The charts of a report's text: each an object in the text's flow, drawn
// by Qt Charts straight onto the painter of the page, so that a PDF holds
// its lines and letters as vectors.

#include <QObject>
#include <QSizeF>
#include <QTextObjectInterface>
#include <memory>
#include <vector>

class QChart;
class QTextCharFormat;

class ChartObject : public QObject, public QTextObjectInterface {
    Q_OBJECT
    Q_INTERFACES(QTextObjectInterface)

public:
    static constexpr int kType = QTextFormat::UserObject + 1;

    ChartObject();
    ~ChartObject() override;

    // Keeps chart, laid out at size and shown at shown (both in pixels), and
    // gives the format of the character that stands for it in the text. A
    // raster chart is drawn as a picture of kRasterScale times its pixels.
    QTextCharFormat Add(QChart* chart, QSizeF size, QSizeF shown, bool raster);

    static constexpr qreal kRasterScale = 2;

    QSizeF intrinsicSize(QTextDocument* document, int position, const QTextFormat& format) override;
    void drawObject(QPainter* painter, const QRectF& rect, QTextDocument* document, int position,
                    const QTextFormat& format) override;

private:
    struct Entry {
        std::unique_ptr<QChart> chart;
        QSizeF size;
        bool raster = false;
    };
    std::vector<Entry> charts_;
};

#endif

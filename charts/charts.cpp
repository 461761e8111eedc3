#include "charts/charts.h"

#include <QCoreApplication>
#include <QBuffer>
#include <QFileInfo>
#include <QGraphicsScene>
#include <QGraphicsLayout>
#include <QImage>
#include <QImageWriter>
#include <QPainter>
#include <QSaveFile>
#include <QSvgGenerator>

#include "app/assistant.h"
#include "charts/chartformat.h"
#include "charts/contributionchart.h"
#include "charts/mapchart.h"
#include "charts/profilechart.h"
#include "charts/windrosechart.h"

ChartError::ChartError(const QString& message)
    : std::runtime_error(message.toStdString()), message_(message)
{
}

QString MaximumLabel(double x, long double concentration, QChar separator)
{
    return QCoreApplication::translate("Charts", "Максимум %1 мкг/м3 на %2 м")
        .arg(FormatResult(concentration, separator), FormatDistance(x, separator));
}

bool DistanceSpansDecade(const ProfilePlotData& data)
{
    double low = INFINITY;
    double high = -INFINITY;
    for (const CurveData& curve : data.curves) {
        for (const ProfilePoint& point : curve.points) {
            low = std::min(low, point.x);
            high = std::max(high, point.x);
        }
    }
    return low > 0 && high >= 10 * low;
}

QChart* CreateProfileChart(const ProfilePlotData& data, bool logX)
{
    return new ProfileChart(data, logX);
}

QChart* CreateMapChart(const PreparedMap& prepared)
{
    return new MapChart(prepared);
}

QChart* CreateMapChart(const MapPlotData& data)
{
    return new MapChart(PrepareMap(data));
}

QChart* CreateContributionChart(const ContributionPlotData& data)
{
    return new ContributionChart(data);
}

QChart* CreateWindRoseChart(const WindRosePlotData& data)
{
    return new WindRoseChart(data);
}

namespace {

// Lays chart out at size and draws it with painter, then gives it back the
// size it had. A chart not yet in a scene is put in one for the while: Qt
// Charts lays out and draws only there.
void Render(QChart* chart, QSize size, QPainter& painter)
{
    QGraphicsScene own;
    QGraphicsScene* scene = chart->scene();
    if (!scene) {
        scene = &own;
        own.addItem(chart);
    }
    const QSizeF before = chart->size();
    const bool restore = scene != &own;
    chart->resize(size);
    if (chart->layout())
        chart->layout()->activate();
    const QRectF source = chart->mapRectToScene(QRectF(QPointF(), QSizeF(size)));
    scene->render(&painter, QRectF(QPointF(), QSizeF(size)), source, Qt::IgnoreAspectRatio);
    if (restore) {
        chart->resize(before);
        if (chart->layout())
            chart->layout()->activate();
    }
    if (scene == &own)
        own.removeItem(chart);
}

QByteArray Svg(QChart* chart, QSize size, const QString& path)
{
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    QSvgGenerator generator;
    generator.setOutputDevice(&buffer);
    generator.setSize(size);
    generator.setViewBox(QRect(QPoint(), size));
    // A screen's pixels: the picture opens at size in a browser.
    generator.setResolution(96);
    generator.setTitle(chart->title().isEmpty() ? QFileInfo(path).completeBaseName() : chart->title());
    generator.setDescription(QStringLiteral("Veltrane"));
    QPainter painter(&generator);
    Render(chart, size, painter);
    painter.end();
    return buffer.data();
}

QByteArray Png(QChart* chart, QSize size, qreal pixelRatio)
{
    QImage image(size * pixelRatio, QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(pixelRatio);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing);
    Render(chart, size, painter);
    painter.end();
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "png");
    writer.write(image);
    return buffer.data();
}

} // namespace

void SaveChart(QChart* chart, const QString& path, QSize size, qreal pixelRatio)
{
    const QFileInfo info(path);
    const QString suffix = info.suffix().toLower();
    if (info.suffix().isEmpty())
        throw ChartError(
            QCoreApplication::translate("Charts", "у файла «%1» нет расширения: нужен .svg или .png")
                .arg(path));
    QByteArray bytes;
    if (suffix == u"svg")
        bytes = Svg(chart, size, path);
    else if (suffix == u"png")
        bytes = Png(chart, size, pixelRatio);
    else
        throw ChartError(QCoreApplication::translate(
                             "Charts", "неизвестный формат рисунка «.%1» (файл «%2»): нужен .svg или .png")
                             .arg(info.suffix(), path));
    QSaveFile file(path);
    if (bytes.isEmpty() || !file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() ||
        !file.commit())
        throw ChartError(QCoreApplication::translate("Charts", "не удалось записать файл «%1»").arg(path));
}

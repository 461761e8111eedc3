#include "charts/windrosechart.h"

#include <QCoreApplication>
#include <QFontMetricsF>
#include <QGraphicsItem>
#include <QLegend>
#include <QPainter>
#include <QPainterPath>
#include <algorithm>
#include <cmath>

#include "charts/chartformat.h"
#include "charts/chartstyle.h"
#include "charts/colourramp.h"

WindRose CountWindRose(const std::vector<WeatherHour>& hours)
{
    WindRose rose;
    std::array<std::array<std::size_t, WindRose::kBandFrom.size()>, WindRose::kSectors> counts{};
    std::size_t calm = 0;
    for (const WeatherHour& hour : hours) {
        if (hour.status == HourStatus::Missing) {
            ++rose.missing;
            continue;
        }
        ++rose.hours;
        if (hour.status == HourStatus::Calm) {
            ++calm;
            continue;
        }
        const double width = 360.0 / WindRose::kSectors;
        const int sector = int(std::floor((hour.windDirection + width / 2) / width)) % WindRose::kSectors;
        const auto band = std::ranges::upper_bound(WindRose::kBandFrom, hour.windSpeed) -
                          WindRose::kBandFrom.begin() - 1;
        ++counts[std::size_t(sector)][std::size_t(std::max<std::ptrdiff_t>(band, 0))];
    }
    if (rose.hours == 0)
        return rose;
    const double share = 100.0 / double(rose.hours);
    for (std::size_t s = 0; s < counts.size(); ++s)
        for (std::size_t b = 0; b < counts[s].size(); ++b)
            rose.percent[s][b] = double(counts[s][b]) * share;
    rose.calm = double(calm) * share;
    return rose;
}

namespace {

constexpr int kBands = int(WindRose::kBandFrom.size());
// A sector's bar takes this much of its 22.5°, so that neighbours stay apart.
constexpr double kBarShare = 0.84;
constexpr double kLegendWidth = 200;

QColor BandColour(int band)
{
    return ColourRamp::colourAt((band + 0.5) / kBands);
}

QString BandName(int band, QChar separator)
{
    const QString from = FormatLevel(WindRose::kBandFrom[std::size_t(band)], separator);
    if (band == 0)
        return QCoreApplication::translate("Charts", "до %1")
            .arg(FormatLevel(WindRose::kBandFrom[1], separator));
    if (band == kBands - 1)
        return QCoreApplication::translate("Charts", "%1 и более").arg(from);
    return QStringLiteral("%1–%2").arg(from, FormatLevel(WindRose::kBandFrom[std::size_t(band) + 1], separator));
}

QString PercentText(double percent, QChar separator)
{
    QString text = QString::number(percent, 'f', 1);
    text.replace(u'.', separator);
    return text + QStringLiteral(" %");
}

// The rings' step: the smallest of 1, 2 or 5 times a power of ten that
// needs no more than 6 rings to reach highest.
double RingStep(double highest)
{
    constexpr double kRings = 6;
    const double magnitude = std::pow(10.0, std::floor(std::log10(highest / kRings)));
    for (double factor : {1.0, 2.0, 5.0, 10.0})
        if (factor * magnitude * kRings >= highest)
            return factor * magnitude;
    return 10 * magnitude;
}

// A bar between radii inner and outer (pixels) around centre, centred on
// bearing (degrees clockwise from north, north up).
QPainterPath Bar(QPointF centre, double inner, double outer, double bearing)
{
    const double half = 360.0 / WindRose::kSectors * kBarShare / 2;
    // Qt's angles run anticlockwise from three o'clock.
    const double start = 90 - bearing - half;
    const QRectF out(centre - QPointF(outer, outer), QSizeF(2 * outer, 2 * outer));
    const QRectF in(centre - QPointF(inner, inner), QSizeF(2 * inner, 2 * inner));
    QPainterPath path;
    path.arcMoveTo(out, start);
    path.arcTo(out, start, 2 * half);
    path.arcTo(in, start + 2 * half, -2 * half);
    path.closeSubpath();
    return path;
}

// A point at radius from centre on bearing.
QPointF At(QPointF centre, double radius, double bearing)
{
    const double a = bearing * M_PI / 180;
    return centre + QPointF(radius * std::sin(a), -radius * std::cos(a));
}

class RoseItem : public QGraphicsItem {
public:
    RoseItem(const WindRosePlotData& data, QChart* chart)
        : QGraphicsItem(chart), chart_(chart), rose_(data.rose), separator_(data.separator),
          font_(chart->font())
    {
    }

    // The chart was resized.
    void refit() { prepareGeometryChange(); }

    QRectF boundingRect() const override { return chart_->rect(); }

    void paint(QPainter* painter, const QStyleOptionGraphicsItem*, QWidget*) override
    {
        painter->setRenderHint(QPainter::Antialiasing);
        painter->setFont(font_);
        const QRectF area = chart_->plotArea();
        if (rose_.hours == 0) {
            painter->drawText(area, Qt::AlignCenter,
                              QCoreApplication::translate("Charts", "нет часов с ветром"));
            return;
        }
        const QFontMetricsF metrics(font_);
        const QRectF roseArea(area.topLeft(), QSizeF(std::max(area.width() - kLegendWidth, 1.0), area.height()));
        const QPointF centre = roseArea.center();
        const double letters = 2 * metrics.height();
        const double outer = std::max(std::min(roseArea.width(), roseArea.height()) / 2 - letters, 10.0);
        const QString calmWord = QCoreApplication::translate("Charts", "штиль");
        const QString calmText = PercentText(rose_.calm, separator_);
        const double inner = std::max({outer * 0.12, metrics.horizontalAdvance(calmWord) / 2 + 4,
                                       metrics.horizontalAdvance(calmText) / 2 + 4});

        double highest = 0;
        for (const auto& sector : rose_.percent) {
            double total = 0;
            for (double p : sector)
                total += p;
            highest = std::max(highest, total);
        }
        const double step = RingStep(std::max(highest, 0.1));
        const double top = std::max(std::ceil(highest / step - 1e-9), 1.0) * step;
        const auto radius = [&](double percent) { return inner + (outer - inner) * percent / top; };

        // Rings first, under the bars.
        painter->setBrush(Qt::NoBrush);
        painter->setPen(QPen(QColor(150, 150, 150), 1, Qt::DashLine));
        for (double p = step; p <= top + step / 2; p += step)
            painter->drawEllipse(centre, radius(p), radius(p));
        painter->setPen(QPen(QColor(200, 200, 200), 1));
        for (int s = 0; s < WindRose::kSectors; s += 4)
            painter->drawLine(At(centre, inner, s * 22.5), At(centre, outer, s * 22.5));

        painter->setPen(QPen(Qt::white, 0.8));
        for (int s = 0; s < WindRose::kSectors; ++s) {
            double from = 0;
            for (int b = 0; b < kBands; ++b) {
                const double p = rose_.percent[std::size_t(s)][std::size_t(b)];
                if (p <= 0)
                    continue;
                painter->setBrush(BandColour(b));
                painter->drawPath(Bar(centre, radius(from), radius(from + p), s * 360.0 / WindRose::kSectors));
                from += p;
            }
        }

        // The rings' percentages down the gap between two bars south of the
        // centre, each where it keeps clear of the one above it.
        const double labelBearing = 360.0 / WindRose::kSectors * 7.5;
        double lastLabel = -INFINITY;
        for (double p = step; p <= top + step / 2; p += step) {
            if (radius(p) - lastLabel < metrics.height())
                continue;
            lastLabel = radius(p);
            // On a pale box: a long bar may run under the label.
            const QString text = FormatLevel(p, separator_) + QStringLiteral(" %");
            const QPointF at = At(centre, radius(p), labelBearing) + QPointF(3, metrics.capHeight() + 2);
            const QRectF box = metrics.boundingRect(text).translated(at).adjusted(-2, -1, 2, 1);
            painter->setPen(Qt::NoPen);
            painter->setBrush(QColor(255, 255, 255, 210));
            painter->drawRoundedRect(box, 2, 2);
            painter->setPen(QColor(90, 90, 90));
            painter->drawText(at, text);
        }

        // The calm circle and its share.
        painter->setPen(QPen(QColor(120, 120, 120), 1));
        painter->setBrush(Qt::white);
        painter->drawEllipse(centre, inner, inner);
        painter->setPen(Qt::black);
        painter->drawText(QRectF(centre.x() - inner, centre.y() - metrics.height(), 2 * inner, metrics.height()),
                          Qt::AlignHCenter | Qt::AlignBottom, calmWord);
        painter->drawText(QRectF(centre.x() - inner, centre.y(), 2 * inner, metrics.height()),
                          Qt::AlignHCenter | Qt::AlignTop, calmText);

        // North up, clockwise.
        QFont bold = font_;
        bold.setBold(true);
        bold.setPointSizeF(font_.pointSizeF() * 1.2);
        painter->setFont(bold);
        const QStringList names = {
            QCoreApplication::translate("Charts", "С"), QCoreApplication::translate("Charts", "В"),
            QCoreApplication::translate("Charts", "Ю"), QCoreApplication::translate("Charts", "З")};
        for (int k = 0; k < 4; ++k) {
            const QPointF at = At(centre, outer + letters / 2, k * 90.0);
            painter->drawText(QRectF(at - QPointF(letters, letters / 2), QSizeF(2 * letters, letters)),
                              Qt::AlignCenter, names[k]);
        }
        painter->setFont(font_);
        paintLegend(painter, QRectF(roseArea.right(), area.top(), kLegendWidth, area.height()), metrics);
    }

private:
    void paintLegend(QPainter* painter, const QRectF& room, const QFontMetricsF& metrics) const
    {
        const double line = metrics.height() * 1.5;
        double y = room.center().y() - line * (kBands + 5) / 2;
        const double x = room.left() + 10;
        painter->setPen(Qt::black);
        painter->drawText(QPointF(x, y), QCoreApplication::translate("Charts", "Скорость ветра, м/с"));
        for (int b = kBands - 1; b >= 0; --b) {
            y += line;
            const QRectF swatch(x, y - metrics.capHeight() - 3, 22, metrics.capHeight() + 6);
            painter->setPen(QPen(Qt::white, 0.8));
            painter->setBrush(BandColour(b));
            painter->drawRect(swatch);
            painter->setPen(Qt::black);
            painter->drawText(QPointF(swatch.right() + 8, y), BandName(b, separator_));
        }
        y += 1.5 * line;
        painter->drawText(
            QPointF(x, y),
            QCoreApplication::translate("Charts", "Штиль: %1").arg(PercentText(rose_.calm, separator_)));
        y += line;
        painter->drawText(QPointF(x, y),
                          QCoreApplication::translate("Charts", "Часов с ветром: %1").arg(rose_.hours));
        y += line;
        painter->drawText(QPointF(x, y),
                          QCoreApplication::translate("Charts", "Пропущено часов: %1").arg(rose_.missing));
    }

    QChart* chart_;
    WindRose rose_;
    QChar separator_;
    QFont font_;
};

} // namespace

WindRoseChart::WindRoseChart(const WindRosePlotData& data)
{
    SetChartTitle(*this, data.title);
    legend()->hide();
    auto* rose = new RoseItem(data, this);
    rose->setZValue(100);
    QObject::connect(this, &QChart::plotAreaChanged, this, [rose] { rose->refit(); });
}

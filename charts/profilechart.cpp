#include "charts/profilechart.h"

#include <QCoreApplication>
#include <QAreaSeries>
#include <QLegendMarker>
#include <QLineSeries>
#include <QLogValueAxis>
#include <QScatterSeries>
#include <QValueAxis>
#include <algorithm>
#include <array>
#include <cmath>
#include <limits>

#include "app/assistant.h"
#include "charts/axisticks.h"
#include "charts/chartformat.h"
#include "charts/chartlabel.h"
#include "charts/chartstyle.h"

namespace {

// Distinct colours that stay apart for colour-blind readers too, none of
// them the red of the limit.
constexpr std::array<QRgb, 8> kCurveColours = {
    0x0072B2, 0xE69F00, 0x009E73, 0x7B3294, 0x56B4E9, 0x333333, 0xCC79A7, 0x8C510A,
};
const QColor kMarkColour(30, 30, 30);

// A concentration as the chart draws it, or nothing for a point without one
// (a fault, or a value beyond the range of a double).
std::optional<double> Drawn(const ProfilePoint& point)
{
    if (!point.outcome.ok())
        return std::nullopt;
    const double value = double(point.outcome.concentration);
    if (!std::isfinite(value))
        return std::nullopt;
    return value;
}

void HideFromLegend(QChart* chart, QAbstractSeries* series)
{
    for (QLegendMarker* marker : chart->legend()->markers(series))
        marker->setVisible(false);
}

} // namespace

ProfileChart::ProfileChart(const ProfilePlotData& data, bool logX)
    : curves_(data.curves), separator_(data.separator)
{
    setLocalizeNumbers(true);
    setLocale(AxisLocale(separator_));
    SetChartTitle(*this, data.title);

    const Ranges ranges = rangesOf(data, logX);
    addAxes(ranges);
    const bool exceededInLegend = addExceeded(data.exceeded, ranges);
    if (data.limit && std::isfinite(*data.limit))
        addLimit(*data.limit, ranges);
    const bool named = addCurves();
    if (data.mark)
        addMark(*data.mark);
    if (!anchor_) {
        auto* empty = new QLineSeries;
        attach(empty);
        HideFromLegend(this, empty);
        anchor_ = empty;
    }
    legend()->setVisible(named || exceededInLegend);
    legend()->setAlignment(Qt::AlignBottom);
    finishSetup();
}

// The distances drawn, and 0 to above everything drawn, with room over the
// highest point for the label of the maximum.
ProfileChart::Ranges ProfileChart::rangesOf(const ProfilePlotData& data, bool logX)
{
    double xLow = std::numeric_limits<double>::infinity();
    double xHigh = -xLow;
    double yHigh = 0;
    for (const CurveData& curve : data.curves) {
        for (const ProfilePoint& point : curve.points) {
            xLow = std::min(xLow, point.x);
            xHigh = std::max(xHigh, point.x);
            if (auto value = Drawn(point))
                yHigh = std::max(yHigh, *value);
        }
    }
    if (data.mark) {
        xLow = std::min(xLow, data.mark->x);
        xHigh = std::max(xHigh, data.mark->x);
        const double value = double(data.mark->concentration);
        if (std::isfinite(value))
            yHigh = std::max(yHigh, value);
    }
    if (data.limit && std::isfinite(*data.limit))
        yHigh = std::max(yHigh, *data.limit);
    if (!std::isfinite(xLow)) {
        xLow = 0;
        xHigh = 1;
    }
    const bool log = logX && xLow > 0;
    if (xHigh <= xLow) {
        const double half = xLow != 0 ? std::fabs(xLow) * 0.1 : 1;
        xLow = log ? xLow / 1.2 : xLow - half;
        xHigh = log ? xHigh * 1.2 : xHigh + half;
    }
    yHigh = yHigh > 0 ? yHigh * 1.2 : 1;
    return {xLow, xHigh, yHigh, log};
}

void ProfileChart::addAxes(const Ranges& ranges)
{
    QAbstractAxis* xAxis = nullptr;
    if (ranges.log) {
        auto* axis = new QLogValueAxis;
        axis->setBase(10);
        const int decimals = std::max(0, int(-std::floor(std::log10(ranges.xLow))));
        axis->setLabelFormat(QStringLiteral("%.%1f").arg(decimals));
        axis->setMinorTickCount(8);
        axis->setRange(ranges.xLow, ranges.xHigh);
        xAxis = axis;
    } else {
        auto* axis = new QValueAxis;
        axis->setRange(ranges.xLow, ranges.xHigh);
        xAxis = axis;
    }
    xAxis->setTitleText(QCoreApplication::translate("Charts", "Расстояние x, м"));
    addAxis(xAxis, Qt::AlignBottom);
    if (auto* linear = qobject_cast<QValueAxis*>(xAxis))
        new AxisTicks(this, linear, Qt::Horizontal);
    xAxis->setMinorGridLineColor(QColor(235, 235, 235));

    auto* yAxis = new QValueAxis;
    yAxis->setRange(0, ranges.yHigh);
    yAxis->setTitleText(QCoreApplication::translate("Charts", "Концентрация, мкг/м3"));
    addAxis(yAxis, Qt::AlignLeft);
    new AxisTicks(this, yAxis, Qt::Vertical);
}

// Adds series on the distance and the concentration axis.
void ProfileChart::attach(QAbstractSeries* series)
{
    addSeries(series);
    series->attachAxis(axes(Qt::Horizontal).front());
    series->attachAxis(axes(Qt::Vertical).front());
}

// The stretches above the limit, under everything else, with one legend
// entry for them all; whether there is one. Each whole metre of a stretch
// stands for the metre around it.
bool ProfileChart::addExceeded(const std::vector<Stretch>& exceeded, const Ranges& ranges)
{
    bool exceededInLegend = false;
    for (const Stretch& stretch : exceeded) {
        const double from = std::max(stretch.from - 0.5, ranges.xLow);
        const double to = std::min(stretch.to + 0.5, ranges.xHigh);
        if (to <= from)
            continue;
        auto* area = new QAreaSeries;
        auto* upper = new QLineSeries(area);
        auto* lower = new QLineSeries(area);
        upper->append({{from, ranges.yHigh}, {to, ranges.yHigh}});
        lower->append({{from, 0}, {to, 0}});
        area->setUpperSeries(upper);
        area->setLowerSeries(lower);
        area->setName(QCoreApplication::translate("Charts", "Превышение предельного значения"));
        area->setBrush(QColor(kLimitColour.red(), kLimitColour.green(), kLimitColour.blue(), 38));
        area->setPen(Qt::NoPen);
        attach(area);
        if (exceededInLegend)
            HideFromLegend(this, area);
        exceededInLegend = true;
    }
    return exceededInLegend;
}

void ProfileChart::addLimit(double limit, const Ranges& ranges)
{
    limit_ = limit;
    auto* line = new QLineSeries;
    line->append({{ranges.xLow, limit_}, {ranges.xHigh, limit_}});
    line->setPen(QPen(kLimitColour, 1.5, Qt::DashLine));
    attach(line);
    HideFromLegend(this, line);
    limitLabel_ = new ChartLabel(QCoreApplication::translate("Charts", "Предельное значение %1 мкг/м3")
                                     .arg(FormatLevel(limit_, separator_)),
                                 kLimitColour, font(), ChartLabel::Placement::LineEnd, this);
    limitLabel_->setZValue(100);
    anchor_ = line;
}

// Each curve is one series per run of points with a value: a fault breaks
// the line rather than pulling it to zero. Whether some curve is named.
bool ProfileChart::addCurves()
{
    bool named = false;
    for (std::size_t c = 0; c < curves_.size(); ++c) {
        const CurveData& curve = curves_[c];
        const QColor colour = QColor::fromRgb(kCurveColours[c % kCurveColours.size()]);
        std::vector<QLineSeries*> runs;
        QLineSeries* run = nullptr;
        for (const ProfilePoint& point : curve.points) {
            const auto value = Drawn(point);
            if (!value) {
                run = nullptr;
                continue;
            }
            if (!run) {
                run = new QLineSeries;
                runs.push_back(run);
            }
            run->append(point.x, *value);
        }
        if (runs.empty())  // no value at all: still a legend entry
            runs.push_back(new QLineSeries);
        for (std::size_t r = 0; r < runs.size(); ++r) {
            QLineSeries* series = runs[r];
            series->setName(curve.label);
            series->setPen(QPen(colour, 2));
            // A lone point between faults has no line to show it.
            if (series->count() == 1) {
                series->setPointsVisible(true);
                series->setMarkerSize(6);
            }
            attach(series);
            if (r > 0)
                HideFromLegend(this, series);
        }
        named = named || !curve.label.isEmpty();
        if (!anchor_)
            anchor_ = runs.front();
    }
    return named;
}

void ProfileChart::addMark(const MarkData& mark)
{
    mark_ = QPointF(mark.x, double(mark.concentration));
    auto* point = new QScatterSeries;
    point->setName(mark.label);
    point->setMarkerShape(QScatterSeries::MarkerShapeCircle);
    point->setMarkerSize(11);
    point->setColor(kMarkColour);
    point->setBorderColor(Qt::white);
    if (std::isfinite(mark_.y()))
        point->append(mark_);
    attach(point);
    HideFromLegend(this, point);
    markLabel_ = new ChartLabel(mark.label, kMarkColour, font(),
                                ChartLabel::Placement::Callout, this);
    markLabel_->setZValue(100);
    if (!anchor_)
        anchor_ = point;
}

void ProfileChart::placeOverlays()
{
    if (markLabel_) {
        if (std::isfinite(mark_.y()))
            markLabel_->place(mapToPosition(mark_, anchor_), plotArea());
        else
            markLabel_->hide();
    }
    if (limitLabel_)
        limitLabel_->place(mapToPosition(QPointF(mark_.x(), limit_), anchor_), plotArea());
}

QString ProfileChart::readOut(QPointF position)
{
    if (!plotArea().contains(position))
        return {};
    // The point of a curve nearest the pointer: across, the nearest distance
    // of each curve; of those, the one nearest upright (a faulted point is
    // taken only when no curve has a value there).
    const double x = mapToValue(position, anchor_).x();
    const CurveData* best = nullptr;
    const ProfilePoint* bestPoint = nullptr;
    double bestDistance = std::numeric_limits<double>::infinity();
    for (const CurveData& curve : curves_) {
        const auto& points = curve.points;
        if (points.empty())
            continue;
        auto next = std::lower_bound(points.begin(), points.end(), x,
                                     [](const ProfilePoint& p, double v) { return p.x < v; });
        const ProfilePoint* nearest = nullptr;
        double across = std::numeric_limits<double>::infinity();
        for (auto it : {next, next - (next != points.begin() ? 1 : 0)}) {
            if (it == points.end())
                continue;
            const double d = std::fabs(mapToPosition(QPointF(it->x, 0), anchor_).x() - position.x());
            if (d < across) {
                across = d;
                nearest = &*it;
            }
        }
        const auto value = Drawn(*nearest);
        const double distance =
            value ? std::fabs(mapToPosition(QPointF(nearest->x, *value), anchor_).y() - position.y())
                  : std::numeric_limits<double>::max();
        if (!best || distance < bestDistance) {
            best = &curve;
            bestPoint = nearest;
            bestDistance = distance;
        }
    }
    if (!best)
        return {};
    QString text = best->label.isEmpty() ? QString() : best->label + QStringLiteral(": ");
    text += QCoreApplication::translate("Charts", "x = %1 м, ").arg(FormatDistance(bestPoint->x, separator_));
    if (bestPoint->outcome.ok())
        text += FormatResult(bestPoint->outcome.concentration, separator_) +
                QCoreApplication::translate("Charts", " мкг/м3");
    else
        text += QCoreApplication::translate("Charts", "нет значения: ") +
                QString::fromStdString(FaultMessage(*bestPoint->outcome.fault));
    return text;
}

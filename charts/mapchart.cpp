#include "charts/mapchart.h"

#include <QCoreApplication>
#include <QLegendMarker>
#include <QLineSeries>
#include <QScatterSeries>
#include <QValueAxis>
#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "app/assistant.h"
#include "charts/axisticks.h"
#include "charts/chartformat.h"
#include "charts/chartlabel.h"
#include "charts/chartstyle.h"
#include "charts/colourramp.h"
#include "charts/colourscale.h"
#include "charts/mapimage.h"

namespace {

// Between the plot area's background and its grid lines, so that the lines
// and every series are drawn over the colours.
constexpr qreal kImageZ = 0.5;
constexpr qreal kLabelZ = 100;

// The step between cell centres along an axis of the grid; an axis of one
// cell takes the other's, or 1 m.
double StepOf(const std::vector<double>& axis, const std::vector<double>& other)
{
    if (axis.size() > 1)
        return axis[1] - axis[0];
    if (other.size() > 1)
        return other[1] - other[0];
    return 1;
}

void HideFromLegend(QChart* chart, QAbstractSeries* series)
{
    for (QLegendMarker* marker : chart->legend()->markers(series))
        marker->setVisible(false);
}

// Where the stacks are marked: a site's, or the one stack at (0, 0) of a
// screening grid.
std::vector<QPointF> StackPoints(const MapPlotData& data)
{
    std::vector<QPointF> stacks;
    for (const MapMark& source : data.sources)
        stacks.emplace_back(source.x, source.y);
    if (stacks.empty())
        stacks.emplace_back(0, 0);
    return stacks;
}

// The axes' range: over the cells, the stacks and the greatest value, with
// the marks off the edge.
QRectF AxisRange(const QRectF& extent, const std::vector<QPointF>& stacks,
                 const std::optional<MapMark>& greatest)
{
    std::vector<QPointF> marked = stacks;
    if (greatest)
        marked.emplace_back(greatest->x, greatest->y);
    QRectF range = extent;
    const double padX = range.width() * 0.02;
    const double padY = range.height() * 0.02;
    for (QPointF point : marked) {
        range.setLeft(std::min(range.left(), point.x() - padX));
        range.setRight(std::max(range.right(), point.x() + padX));
        range.setTop(std::min(range.top(), point.y() - padY));
        range.setBottom(std::max(range.bottom(), point.y() + padY));
    }
    return range;
}

// The index of the cell centre nearest v on an evenly spaced axis.
std::size_t Nearest(const std::vector<double>& axis, double step, double v)
{
    const double at = std::round((v - axis.front()) / step);
    return std::size_t(std::clamp(at, 0.0, double(axis.size() - 1)));
}

} // namespace

MapChart::MapChart(const PreparedMap& prepared)
    : separator_(prepared.data.separator), cellNote_(prepared.data.cellNote), counts_(prepared.data.counts)
{
    const MapPlotData& data = prepared.data;
    if (!data.sharedGrid || data.sharedGrid->cells() == 0)
        throw std::invalid_argument("CreateMapChart: no grid");
    grid_ = data.sharedGrid;
    const double dx = StepOf(grid_->x, grid_->y);
    const double dy = StepOf(grid_->y, grid_->x);
    extent_ = QRectF(QPointF(grid_->x.front() - dx / 2, grid_->y.front() - dy / 2),
                     QPointF(grid_->x.back() + dx / 2, grid_->y.back() + dy / 2));

    setLocalizeNumbers(true);
    setLocale(AxisLocale(separator_));
    SetChartTitle(*this, data.title);

    const std::vector<QPointF> stacks = StackPoints(data);
    const auto [xAxis, yAxis] = addAxes(AxisRange(extent_, stacks, data.greatest));
    for (const PreparedMap::Level& level : prepared.isolines)
        addIsolines(level, xAxis, yAxis);
    addStacks(data, stacks, xAxis, yAxis);
    if (data.greatest)
        addGreatest(*data.greatest, xAxis, yAxis);
    addColourMap(prepared);

    legend()->setAlignment(Qt::AlignBottom);
    finishSetup();
}

// The axes over range, x then y.
std::pair<QValueAxis*, QValueAxis*> MapChart::addAxes(const QRectF& range)
{
    auto* xAxis = new QValueAxis;
    xAxis->setRange(range.left(), range.right());
    xAxis->setTitleText(QCoreApplication::translate("Charts", "x, м"));
    addAxis(xAxis, Qt::AlignBottom);
    new AxisTicks(this, xAxis, Qt::Horizontal);
    auto* yAxis = new QValueAxis;
    yAxis->setRange(range.top(), range.bottom());
    yAxis->setTitleText(QCoreApplication::translate("Charts", "y, м"));
    addAxis(yAxis, Qt::AlignLeft);
    new AxisTicks(this, yAxis, Qt::Vertical);
    for (QValueAxis* axis : {xAxis, yAxis})
        axis->setGridLineColor(QColor(255, 255, 255, 90));
    return {xAxis, yAxis};
}

// The stacks marked, a site's named beside their marks.
void MapChart::addStacks(const MapPlotData& data, const std::vector<QPointF>& stacks, QAbstractAxis* xAxis,
                         QAbstractAxis* yAxis)
{
    auto* stack = new QScatterSeries;
    stack->setName(data.sources.empty() ? QCoreApplication::translate("Charts", "Источник выброса")
                                        : QCoreApplication::translate("Charts", "Источники выброса"));
    stack->setMarkerShape(QScatterSeries::MarkerShapeTriangle);
    stack->setMarkerSize(13);
    stack->setColor(Qt::white);
    stack->setBorderColor(Qt::black);
    for (QPointF point : stacks)
        stack->append(point);
    addSeries(stack);
    // Named on the map, a site's stacks need no legend entry, which would
    // only crowd out the limit's and the greatest value's.
    if (!data.sources.empty()) {
        for (QLegendMarker* marker : legend()->markers(stack))
            marker->setVisible(false);
    }
    stack->attachAxis(xAxis);
    stack->attachAxis(yAxis);
    stack_ = stack;
    for (const MapMark& source : data.sources) {
        auto* label = new ChartLabel(source.name, Qt::black, font(), ChartLabel::Placement::Callout, this);
        label->setZValue(kLabelZ);
        marks_.push_back({label, QPointF(source.x, source.y)});
    }
}

// The receptor of the greatest value, a star named in the legend.
void MapChart::addGreatest(const MapMark& mark, QAbstractAxis* xAxis, QAbstractAxis* yAxis)
{
    auto* greatest = new QScatterSeries;
    greatest->setName(mark.name);
    greatest->setMarkerShape(QScatterSeries::MarkerShapeStar);
    greatest->setMarkerSize(16);
    greatest->setColor(kLimitColour);
    greatest->setBorderColor(Qt::white);
    greatest->append(mark.x, mark.y);
    addSeries(greatest);
    greatest->attachAxis(xAxis);
    greatest->attachAxis(yAxis);
}

// The cells' colours, under the grid lines and every series, and their scale
// in a margin of its own on the right.
void MapChart::addColourMap(const PreparedMap& prepared)
{
    const MapPlotData& data = prepared.data;
    image_ = new MapImage(prepared.image, prepared.noData, this);
    image_->setZValue(kImageZ);
    std::vector<double> levels = data.levels;
    std::sort(levels.begin(), levels.end());
    levels.erase(std::unique(levels.begin(), levels.end()), levels.end());
    scale_ = new ColourScale(prepared.ramp, prepared.ticks, std::move(levels), data.limit, prepared.noData,
                             separator_,
                             data.counts ? QCoreApplication::translate("Charts", "число блоков")
                                         : QCoreApplication::translate("Charts", "мкг/м3"),
                             font(), this);
    scale_->setZValue(kLabelZ);
    QMargins room = margins();
    room.setRight(room.right() + int(ColourScale::kWidth));
    setMargins(room);
}

void MapChart::addIsolines(const PreparedMap::Level& level, QAbstractAxis* xAxis, QAbstractAxis* yAxis)
{
    const bool isLimit = level.limit;
    const QString text = FormatLevel(level.level, separator_);
    const std::vector<QPolygonF>& lines = level.lines;
    const QColor colour = isLimit ? kLimitColour : QColor(Qt::black);
    const QPen pen(colour, isLimit ? 2.5 : 1.3);
    // The levels are written on their lines; the legend names only the limit.
    QString name = QCoreApplication::translate("Charts", "Предельное значение %1 мкг/м3").arg(text);
    if (lines.empty())
        name += QCoreApplication::translate("Charts", " не достигается");

    bool inLegend = !isLimit;
    auto add = [&](QLineSeries* series) {
        series->setName(name);
        series->setPen(pen);
        addSeries(series);
        series->attachAxis(xAxis);
        series->attachAxis(yAxis);
        if (inLegend)
            HideFromLegend(this, series);
        inLegend = true;
    };
    if (lines.empty() && isLimit)
        add(new QLineSeries);
    for (const QPolygonF& line : lines) {
        auto* series = new QLineSeries;
        series->append(QList<QPointF>(line.begin(), line.end()));
        add(series);
        if (line.size() < 6)
            continue;
        // A closed line is labelled at its far end downwind, an open one
        // half way along.
        qsizetype preferred = line.size() / 2;
        if (line.isClosed())
            preferred = std::max_element(line.begin(), line.end(),
                                         [](QPointF a, QPointF b) { return a.x() < b.x(); }) -
                        line.begin();
        auto* label = new ChartLabel(text, colour, font(), ChartLabel::Placement::Centred, this);
        label->setZValue(kLabelZ);
        labels_.push_back({label, line, preferred});
    }
}

void MapChart::placeOverlays()
{
    if (!stack_)
        return;
    const QRectF area = plotArea();
    const QRectF target(mapToPosition(extent_.bottomLeft(), stack_),
                        mapToPosition(extent_.topRight(), stack_));
    image_->place(target, area);
    scale_->place(area);
    // Each label tries its preferred point, then points ever farther along
    // the line both ways (an eighth of it at a time), until it is in view
    // whole and covers no label placed before it; else it stays hidden.
    constexpr int kTries = 8;
    std::vector<QRectF> taken;
    for (const MarkLabel& mark : marks_) {
        mark.label->place(mapToPosition(mark.at, stack_), area);
        if (!mark.label->box().isEmpty())
            taken.push_back(mark.label->box());
    }
    for (IsolineLabel& entry : labels_) {
        const qsizetype n = entry.line.size();
        const bool closed = entry.line.isClosed();
        bool placed = false;
        for (int k = 0; k <= kTries && !placed; ++k) {
            for (int sign : {1, -1}) {
                if (placed || (k == 0 && sign < 0))
                    continue;
                qsizetype at = entry.preferred + sign * k * n / kTries;
                if (closed)
                    at = ((at % n) + n) % n;
                else if (at < 0 || at >= n)
                    continue;
                entry.label->place(mapToPosition(entry.line[at], stack_), area);
                const QRectF box = entry.label->box();
                placed = !box.isEmpty() &&
                         std::none_of(taken.begin(), taken.end(),
                                      [&](const QRectF& r) { return r.intersects(box); });
                if (placed)
                    taken.push_back(box);
            }
        }
        if (!placed)
            entry.label->hide();
    }
}

std::optional<std::pair<std::size_t, std::size_t>> MapChart::cellAt(QPointF position)
{
    if (!plotArea().contains(position) || !stack_)
        return std::nullopt;
    const QPointF value = mapToValue(position, stack_);
    if (!extent_.contains(value))
        return std::nullopt;
    return std::pair{Nearest(grid_->x, StepOf(grid_->x, grid_->y), value.x()),
                     Nearest(grid_->y, StepOf(grid_->y, grid_->x), value.y())};
}

QString MapChart::readOut(QPointF position)
{
    if (!plotArea().contains(position) || !stack_)
        return {};
    const auto cell = cellAt(position);
    if (!cell) {
        const QPointF value = mapToValue(position, stack_);
        return QCoreApplication::translate("Charts", "x = %1 м, y = %2 м")
            .arg(FormatDistance(std::round(value.x()), separator_),
                 FormatDistance(std::round(value.y()), separator_));
    }
    const auto [i, j] = *cell;
    const Outcome outcome = grid_->at(i, j);
    QString text = QCoreApplication::translate("Charts", "x = %1 м, y = %2 м: ")
                       .arg(FormatDistance(grid_->x[i], separator_), FormatDistance(grid_->y[j], separator_));
    if (outcome.ok() && counts_)
        text += QCoreApplication::translate("Charts", "превышений: %1")
                    .arg(static_cast<long long>(outcome.concentration));
    else if (outcome.ok())
        text += FormatResult(outcome.concentration, separator_) +
                QCoreApplication::translate("Charts", " мкг/м3");
    else
        text += QCoreApplication::translate("Charts", "нет данных: ") +
                QString::fromStdString(FaultMessage(*outcome.fault));
    if (cellNote_) {
        const QString note = cellNote_(i, j);
        if (!note.isEmpty())
            text += QStringLiteral(", ") + note;
    }
    return text;
}

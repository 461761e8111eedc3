#include "charts/contributionchart.h"

#include <QCoreApplication>
#include <QBarCategoryAxis>
#include <QBarSet>
#include <QHorizontalBarSeries>
#include <QLegend>
#include <QSet>
#include <QValueAxis>
#include <algorithm>
#include <cmath>

#include "charts/axisticks.h"
#include "charts/chartformat.h"
#include "charts/chartstyle.h"
#include "charts/colourramp.h"

namespace {

// Room to the right of the longest bar for its text, as a share of the bar.
constexpr double kTextRoom = 0.3;
constexpr qreal kGap = 4;

QString PercentText(double percent, QChar separator)
{
    QString text = QString::number(percent, 'f', 1);
    text.replace(u'.', separator);
    return text + QStringLiteral(" %");
}

// The category axis keeps one of equal names only: a name that repeats is
// numbered from its second time on, an empty one named by its place.
QStringList RowNames(const std::vector<std::pair<QString, double>>& shares)
{
    QStringList names;
    QSet<QString> taken;
    for (std::size_t k = 0; k < shares.size(); ++k) {
        const QString given = shares[k].first.isEmpty()
                                  ? QCoreApplication::translate("Charts", "Источник %1").arg(k + 1)
                                  : shares[k].first;
        QString name = given;
        for (int n = 2; taken.contains(name); ++n)
            name = QStringLiteral("%1 (%2)").arg(given).arg(n);
        taken.insert(name);
        names.push_back(name);
    }
    return names;
}

} // namespace

ContributionChart::ContributionChart(const ContributionPlotData& data)
{
    setBackgroundRoundness(0);
    setDropShadowEnabled(false);
    setBackgroundBrush(Qt::white);
    setLocalizeNumbers(true);
    setLocale(AxisLocale(data.separator));
    legend()->hide();
    SetChartTitle(*this, data.title);

    double total = 0;
    double highest = 0;
    double lowest = 0;
    for (const auto& share : data.shares) {
        if (!std::isfinite(share.second))
            continue;
        total += share.second;
        highest = std::max(highest, share.second);
        lowest = std::min(lowest, share.second);
    }
    if (!(total > 0) || !std::isfinite(total)) {
        empty_ =
            new QGraphicsSimpleTextItem(QCoreApplication::translate("Charts", "нет вклада источников"), this);
        empty_->setFont(font());
        connect(this, &QChart::plotAreaChanged, this, [this](const QRectF& area) {
            const QRectF box = empty_->boundingRect();
            empty_->setPos(area.center() - box.center());
        });
        return;
    }

    // The first source at the top: a horizontal bar series runs upward.
    const QStringList names = RowNames(data.shares);
    auto* set = new QBarSet(QString());
    set->setColor(ColourRamp::colourAt(0.35));
    set->setBorderColor(ColourRamp::colourAt(0.2));
    QStringList rows;
    const qsizetype n = qsizetype(data.shares.size());
    for (qsizetype k = n - 1; k >= 0; --k) {
        const double value = data.shares[std::size_t(k)].second;
        const bool known = std::isfinite(value);
        set->append(known ? value : 0.0);
        rows.push_back(names[k]);
        const QString text = known ? QCoreApplication::translate("Charts", "%1 мкг/м3 (%2)")
                                         .arg(FormatLevel(value, data.separator),
                                              PercentText(100 * value / total, data.separator))
                                   : QCoreApplication::translate("Charts", "нет данных");
        auto* item = new QGraphicsSimpleTextItem(text, this);
        item->setFont(font());
        item->setZValue(100);
        labels_.push_back({item, known ? value : 0.0, double(n - 1 - k)});
    }
    series_ = new QHorizontalBarSeries;
    series_->append(set);
    series_->setBarWidth(0.6);
    addSeries(series_);

    auto* categories = new QBarCategoryAxis;
    categories->append(rows);
    addAxis(categories, Qt::AlignLeft);
    series_->attachAxis(categories);
    auto* values = new QValueAxis;
    values->setRange(lowest * (1 + kTextRoom), highest * (1 + kTextRoom));
    values->applyNiceNumbers();
    values->setTitleText(QCoreApplication::translate("Charts", "Концентрация, мкг/м3"));
    addAxis(values, Qt::AlignBottom);
    new AxisTicks(this, values, Qt::Horizontal);
    series_->attachAxis(values);

    connect(this, &QChart::plotAreaChanged, this, [this] { placeLabels(); });
    connect(values, &QValueAxis::rangeChanged, this, [this] { placeLabels(); });
    connect(categories, &QBarCategoryAxis::rangeChanged, this, [this] { placeLabels(); });
    placeLabels();
}

void ContributionChart::placeLabels()
{
    // Beside the bar's end, or over the bar in white where the plot area
    // ends first; hidden while the bar's row is out of view.
    const QRectF area = plotArea();
    for (const BarLabel& label : labels_) {
        const QPointF end = mapToPosition(QPointF(label.value, label.row), series_);
        const QRectF box = label.text->boundingRect();
        const bool rightward = label.value >= 0;
        qreal x = rightward ? end.x() + kGap : end.x() - kGap - box.width();
        QColor colour = Qt::black;
        if (x + box.width() > area.right() || x < area.left()) {
            x = rightward ? std::min(end.x(), area.right()) - kGap - box.width()
                          : std::max(end.x(), area.left()) + kGap;
            x = std::clamp(x, area.left(), std::max(area.left(), area.right() - box.width()));
            colour = Qt::white;
        }
        label.text->setBrush(colour);
        label.text->setPos(x, end.y() - box.height() / 2);
        label.text->setVisible(end.y() >= area.top() && end.y() <= area.bottom());
    }
}

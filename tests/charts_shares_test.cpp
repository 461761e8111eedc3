// The sources' shares as bars: the names, values and percents written at
// the bars, the order of the sources, and the chart that says there is
// nothing to show.

#include <gtest/gtest.h>

#include <QApplication>
#include <QBarCategoryAxis>
#include <QBarSet>
#include <QGraphicsScene>
#include <QGraphicsSimpleTextItem>
#include <QHorizontalBarSeries>
#include <QImage>
#include <QTemporaryDir>
#include <cmath>
#include <memory>

#include "charts/charts.h"

namespace {

// The texts the chart writes over itself, top to bottom.
std::vector<QGraphicsSimpleTextItem*> Texts(QChart* chart)
{
    std::vector<QGraphicsSimpleTextItem*> texts;
    for (QGraphicsItem* item : chart->childItems())
        if (auto* text = qgraphicsitem_cast<QGraphicsSimpleTextItem*>(item))
            texts.push_back(text);
    std::sort(texts.begin(), texts.end(),
              [](auto* a, auto* b) { return a->pos().y() < b->pos().y(); });
    return texts;
}

// Lays the chart out as a window or a file would.
struct LaidOut {
    explicit LaidOut(const ContributionPlotData& data) : chart(CreateContributionChart(data))
    {
        scene.addItem(chart);
        chart->resize(900, 500);
        QApplication::processEvents();
    }
    QGraphicsScene scene;  // owns the chart
    QChart* chart;
};

struct ShareCase {
    const char* name;
    std::vector<std::pair<QString, double>> shares;
    QChar separator;
    QStringList rows;   // top to bottom
    QStringList texts;  // top to bottom
};

void PrintTo(const ShareCase& c, std::ostream* os) { *os << c.name; }

class Shares : public ::testing::TestWithParam<ShareCase> {};

TEST_P(Shares, EachSourceHasABarWithItsNameValueAndPercentFirstOnTop)
{
    const ShareCase& c = GetParam();
    LaidOut laid(ContributionPlotData{QStringLiteral("Вклады"), c.shares, c.separator});
    QChart* chart = laid.chart;
    EXPECT_EQ(chart->title(), QStringLiteral("Вклады"));

    ASSERT_EQ(chart->series().size(), 1);
    auto* series = qobject_cast<QHorizontalBarSeries*>(chart->series().front());
    ASSERT_NE(series, nullptr);
    auto* rows = qobject_cast<QBarCategoryAxis*>(chart->axes(Qt::Vertical).front());
    ASSERT_NE(rows, nullptr);
    QStringList top = rows->categories();
    std::reverse(top.begin(), top.end());
    EXPECT_EQ(top, c.rows);
    EXPECT_EQ(chart->axes(Qt::Horizontal).front()->titleText(), QStringLiteral("Концентрация, мкг/м3"));

    const QRectF area = chart->plotArea();
    QStringList texts;
    for (QGraphicsSimpleTextItem* text : Texts(chart)) {
        texts << text->text();
        EXPECT_TRUE(text->isVisible()) << text->text().toStdString();
        EXPECT_TRUE(area.contains(text->mapRectToParent(text->boundingRect())))
            << text->text().toStdString();
    }
    EXPECT_EQ(texts, c.texts);
    // Each bar as given, the top one last in the set.
    QBarSet* set = series->barSets().front();
    ASSERT_EQ(set->count(), qsizetype(c.shares.size()));
    for (std::size_t k = 0; k < c.shares.size(); ++k) {
        const double given = c.shares[k].second;
        EXPECT_EQ(set->at(qsizetype(c.shares.size() - 1 - k)), std::isfinite(given) ? given : 0.0);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Charts, Shares,
    ::testing::Values(
        ShareCase{"Two",
                  {{QStringLiteral("Котельная"), 36.15}, {QStringLiteral("ТЭЦ-2"), 12.05}},
                  u',',
                  {QStringLiteral("Котельная"), QStringLiteral("ТЭЦ-2")},
                  {QStringLiteral("36,15 мкг/м3 (75,0 %)"), QStringLiteral("12,05 мкг/м3 (25,0 %)")}},
        ShareCase{"OneWholeWithPoint",
                  {{QStringLiteral("Труба 1"), 0.000123456}},
                  u'.',
                  {QStringLiteral("Труба 1")},
                  {QStringLiteral("0.000123456 мкг/м3 (100.0 %)")}},
        // A source giving nothing still has its row; one whose share is not
        // a number says so and counts in no percent.
        ShareCase{"ZeroAndNotANumber",
                  {{QStringLiteral("А"), 2}, {QStringLiteral("Б"), 0}, {QStringLiteral("В"), NAN},
                   {QStringLiteral("Г"), 1}},
                  u',',
                  {QStringLiteral("А"), QStringLiteral("Б"), QStringLiteral("В"), QStringLiteral("Г")},
                  {QStringLiteral("2 мкг/м3 (66,7 %)"), QStringLiteral("0 мкг/м3 (0,0 %)"),
                   QStringLiteral("нет данных"), QStringLiteral("1 мкг/м3 (33,3 %)")}},
        // The category axis would keep one of equal names.
        ShareCase{"RepeatedAndEmptyNames",
                  {{QStringLiteral("Труба"), 1}, {QString(), 1}, {QStringLiteral("Труба"), 1},
                   {QStringLiteral("Труба"), 1}},
                  u',',
                  {QStringLiteral("Труба"), QStringLiteral("Источник 2"), QStringLiteral("Труба (2)"),
                   QStringLiteral("Труба (3)")},
                  {QStringLiteral("1 мкг/м3 (25,0 %)"), QStringLiteral("1 мкг/м3 (25,0 %)"),
                   QStringLiteral("1 мкг/м3 (25,0 %)"), QStringLiteral("1 мкг/м3 (25,0 %)")}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Shares, NoSourcesOrNothingToShareSaysSoAndDrawsNoBars)
{
    const std::vector<std::vector<std::pair<QString, double>>> cases = {
        {}, {{QStringLiteral("А"), 0}, {QStringLiteral("Б"), 0}}, {{QStringLiteral("А"), NAN}},
        {{QStringLiteral("А"), INFINITY}, {QStringLiteral("Б"), 1}}};
    for (std::size_t k = 0; k < cases.size(); ++k) {
        SCOPED_TRACE(k);
        LaidOut laid(ContributionPlotData{QString(), cases[k], u','});
        if (k == 3) {
            // An infinite share is no share: the finite one is all of it.
            const auto texts = Texts(laid.chart);
            ASSERT_EQ(texts.size(), 2u);
            EXPECT_EQ(texts[0]->text(), QStringLiteral("нет данных"));
            EXPECT_EQ(texts[1]->text(), QStringLiteral("1 мкг/м3 (100,0 %)"));
            continue;
        }
        EXPECT_TRUE(laid.chart->title().isEmpty());
        EXPECT_TRUE(laid.chart->series().isEmpty());
        EXPECT_TRUE(laid.chart->axes().isEmpty());
        const auto texts = Texts(laid.chart);
        ASSERT_EQ(texts.size(), 1u);
        EXPECT_EQ(texts[0]->text(), QStringLiteral("нет вклада источников"));
        const QRectF box = texts[0]->mapRectToParent(texts[0]->boundingRect());
        EXPECT_LT(std::abs(box.center().x() - laid.chart->plotArea().center().x()), 1);
    }
}

TEST(Shares, ALabelThatWouldLeaveThePlotGoesOverItsBarAndFollowsAZoom)
{
    // A narrow chart has no room beside the longest bar.
    ContributionPlotData data{QString(), {{QStringLiteral("Котельная"), 1234.5678}, {QStringLiteral("ТЭЦ"), 1}},
                              u','};
    LaidOut laid(data);
    laid.chart->resize(420, 300);
    QApplication::processEvents();
    const QRectF area = laid.chart->plotArea();
    auto texts = Texts(laid.chart);
    ASSERT_EQ(texts.size(), 2u);
    for (auto* text : texts)
        EXPECT_TRUE(area.contains(text->mapRectToParent(text->boundingRect()))) << text->text().toStdString();
    EXPECT_EQ(texts[0]->brush().color(), QColor(Qt::white));
    EXPECT_EQ(texts[1]->brush().color(), QColor(Qt::black));

    // Zoomed in on the short bar, the long one's label stays in view too.
    laid.chart->resize(900, 500);
    QApplication::processEvents();
    const QPointF before = Texts(laid.chart)[1]->pos();
    laid.chart->zoom(2);
    const QPointF after = Texts(laid.chart)[1]->pos();
    EXPECT_NE(before, after);
}

TEST(Shares, SavedAsPictureIsNotBlank)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    std::unique_ptr<QChart> chart(CreateContributionChart(
        {QStringLiteral("Вклады источников"), {{QStringLiteral("Котельная"), 30}, {QStringLiteral("ТЭЦ-2"), 10}}, u','}));
    const QString png = dir.filePath(QStringLiteral("shares.png"));
    SaveChart(chart.get(), png, QSize(800, 400));
    const QImage image(png);
    ASSERT_EQ(image.size(), QSize(800, 400));
    qsizetype inked = 0;
    for (int y = 0; y < image.height(); y += 2)
        for (int x = 0; x < image.width(); x += 2)
            inked += image.pixel(x, y) != qRgb(255, 255, 255);
    EXPECT_GT(inked, image.width() * image.height() / 4 / 20);
}

} // namespace

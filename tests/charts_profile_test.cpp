// The profile chart: gaps where the model faulted, its distance axis, and
// the label of the maximum.

#include <gtest/gtest.h>

#include <QApplication>
#include <QLegendMarker>
#include <QLineSeries>
#include <QLogValueAxis>
#include <QValueAxis>
#include <algorithm>
#include <cmath>
#include <memory>
#include <span>

#include "charts/charts.h"
#include "tests/chartsfixture.h"

namespace {

// --- Gaps at faults ----------------------------------------------------------

struct GapCase {
    const char* pattern;  // one character per distance: '.' a value, 'x' a fault
    std::vector<std::vector<double>> runs;  // the distances of each series drawn
};

void PrintTo(const GapCase& c, std::ostream* os) { *os << c.pattern; }

class CurveGaps : public ChartsTest, public ::testing::WithParamInterface<GapCase> {};

TEST_P(CurveGaps, AFaultBreaksTheLineAndIsNeverDrawnAsAValue)
{
    const GapCase& c = GetParam();
    CurveData curve{QStringLiteral("B, 2 м/с"), {}};
    for (int k = 0; c.pattern[k]; ++k) {
        const double x = 100 * (k + 1);
        curve.points.push_back(Point(x, c.pattern[k] == '.' ? std::optional<long double>(x / 10)
                                                             : std::nullopt));
    }
    ProfilePlotData data;
    data.curves = {curve};
    // Legend markers tell whether they show only once on screen.
    PlotView view(CreateProfileChart(data, false));
    view.show();
    QApplication::processEvents();
    QChart* chart = view.chart();

    const auto series = SeriesNamed(chart, curve.label);
    ASSERT_EQ(series.size(), std::max<std::size_t>(c.runs.size(), 1));
    for (std::size_t r = 0; r < c.runs.size(); ++r) {
        std::vector<double> xs;
        for (QPointF p : series[r]->points()) {
            xs.push_back(p.x());
            EXPECT_EQ(p.y(), p.x() / 10) << "at " << p.x();
        }
        EXPECT_EQ(xs, c.runs[r]) << "run " << r;
        // A run of one point has no line: it must show as a point.
        EXPECT_EQ(series[r]->pointsVisible(), c.runs[r].size() == 1) << "run " << r;
    }
    // One legend entry per curve, whatever the number of runs.
    int shown = 0;
    for (QLineSeries* s : series)
        for (QLegendMarker* marker : chart->legend()->markers(s))
            shown += marker->isVisible();
    EXPECT_EQ(shown, 1);
}

INSTANTIATE_TEST_SUITE_P(
    Patterns, CurveGaps,
    ::testing::Values(GapCase{".....", {{100, 200, 300, 400, 500}}},
                      GapCase{"..x..", {{100, 200}, {400, 500}}},
                      GapCase{"x...x", {{200, 300, 400}}},
                      GapCase{".x.x..", {{100}, {300}, {500, 600}}},
                      GapCase{"..xx.", {{100, 200}, {500}}},
                      GapCase{"xxx", {}}),
    [](const auto& info) {
        std::string name = info.param.pattern;
        std::replace(name.begin(), name.end(), '.', 'o');
        return name;
    });

// --- The profile chart's axes and marks ------------------------------------------

TEST_F(ChartsTest, DistanceAxisIsLogarithmicWhenAskedAndCoversTheData)
{
    ProfilePlotData data = ReferenceProfile();
    EXPECT_TRUE(DistanceSpansDecade(data));
    {
        std::unique_ptr<QChart> chart(CreateProfileChart(data, true));
        auto* x = qobject_cast<QLogValueAxis*>(chart->axes(Qt::Horizontal).value(0));
        ASSERT_NE(x, nullptr);
        EXPECT_EQ(x->base(), 10);
        EXPECT_EQ(x->min(), 100);
        EXPECT_EQ(x->max(), 50000);
        // Labels at the powers of ten read 100, 1000, 10000.
        EXPECT_EQ(x->labelFormat(), QStringLiteral("%.0f"));
        EXPECT_EQ(x->titleText(), QStringLiteral("Расстояние x, м"));
        EXPECT_EQ(AxisTitle(chart.get(), Qt::Vertical), QStringLiteral("Концентрация, мкг/м3"));
    }
    // A limit far above the curve is still on the chart.
    data.limit = 5000;
    std::unique_ptr<QChart> chart(CreateProfileChart(data, false));
    ASSERT_NE(qobject_cast<QValueAxis*>(chart->axes(Qt::Horizontal).value(0)), nullptr);
    auto* y = qobject_cast<QValueAxis*>(chart->axes(Qt::Vertical).value(0));
    ASSERT_NE(y, nullptr);
    EXPECT_EQ(y->min(), 0);
    EXPECT_GT(y->max(), 5000);
}

TEST_F(ChartsTest, DistanceSpansDecadeOnlyForPositiveDistancesTenfoldApart)
{
    struct Case {
        std::vector<double> xs;
        bool spans;
    };
    for (const Case& c : std::vector<Case>{{{100, 999}, false},
                                           {{100, 1000}, true},
                                           {{0, 1000}, false},
                                           {{500}, false},
                                           {{}, false}}) {
        ProfilePlotData data;
        data.curves.push_back({});
        for (double x : c.xs)
            data.curves[0].points.push_back(Point(x, 1));
        EXPECT_EQ(DistanceSpansDecade(data), c.spans) << c.xs.size();
    }
}

TEST(MaximumLabel, WritesTheResultFormatAndTheDistance)
{
    EXPECT_EQ(MaximumLabel(640, 288.78278L, u','),
              QStringLiteral("Максимум 288,7827800 мкг/м3 на 640 м"));
    EXPECT_EQ(MaximumLabel(12.5, 1, u'.'), QStringLiteral("Максимум 1.0000000 мкг/м3 на 12.5 м"));
    EXPECT_EQ(MaximumLabel(50000, 1.5e9L, u','),
              QStringLiteral("Максимум 1,5E9 мкг/м3 на 50000 м"));
}

} // namespace

// The view of a chart: the read-out under the pointer, the zoom by wheel
// and drag, the pan, and the click on a map's cell.

#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QValueAxis>
#include <QWheelEvent>
#include <algorithm>
#include <cmath>
#include <memory>
#include <span>
#include <tuple>
#include <utility>
#include <vector>

#include "app/assistant.h"
#include "charts/charts.h"
#include "tests/chartsfixture.h"
#include "tests/referencestack.h"

namespace {

// --- The view --------------------------------------------------------------------

class ViewTest : public ChartsTest {
protected:
    // The view's position of a value of the chart.
    QPoint at(PlotView& view, QPointF value)
    {
        QChart* chart = view.chart();
        return view.mapFromScene(chart->mapToScene(chart->mapToPosition(value)));
    }
};

TEST_F(ViewTest, ReadsOutTheNearestPointOrCellUnderThePointer)
{
    CurveData curve{QStringLiteral("D, 5 м/с"), {}};
    const Scenario stack = ReferenceStack();
    for (double x : {500.0, 1000.0, 1500.0})
        curve.points.push_back({x, ConcentrationAt(stack, x, 0, 0)});
    curve.points.push_back(Point(2000, std::nullopt));
    ProfilePlotData data;
    data.curves = {curve};
    data.separator = u',';
    PlotView profile(CreateProfileChart(data, false));
    profile.resize(800, 500);
    profile.show();
    QApplication::processEvents();

    const QPointF thousand(1000, double(curve.points[1].outcome.concentration));
    EXPECT_EQ(profile.readOut(at(profile, thousand)),
              QStringLiteral("D, 5 м/с: x = 1000 м, 288,7827800 мкг/м3"));
    // Near a distance, whatever the height of the pointer.
    EXPECT_EQ(profile.readOut(at(profile, {1040, 10})),
              QStringLiteral("D, 5 м/с: x = 1000 м, 288,7827800 мкг/м3"));
    EXPECT_EQ(profile.readOut(at(profile, {1950, 100})),
              QStringLiteral("D, 5 м/с: x = 2000 м, нет значения: Floating point overflow"));
    EXPECT_EQ(profile.readOut(QPoint(2, 2)), QString());

    // A grid shared with the chart: it reads out of that one.
    auto shared = std::make_shared<const Grid>(
        RadialGrid(-1000, 1000, 100, [](double x, double y) { return x == 300 && y == 0; }));
    const Grid& grid = *shared;
    MapPlotData map;
    map.sharedGrid = std::move(shared);
    map.separator = u',';
    PlotView view(CreateMapChart(map));
    view.resize(800, 500);
    view.show();
    QApplication::processEvents();
    EXPECT_EQ(view.readOut(at(view, {-420, 530})),
              QStringLiteral("x = -400 м, y = 500 м: %1 мкг/м3")
                  .arg(FormatResult(grid.at(6, 15).concentration, u',')));
    EXPECT_EQ(view.readOut(at(view, {310, 20})),
              QStringLiteral("x = 300 м, y = 0 м: нет данных: Floating point overflow"));

    // The hover emits what it shows.
    QString hovered;
    QObject::connect(&view, &PlotView::hovered, [&](const QString& text) { hovered = text; });
    const QPoint pos = at(view, {310, 20});
    QMouseEvent move(QEvent::MouseMove, pos, view.mapToGlobal(pos), Qt::NoButton, Qt::NoButton,
                     Qt::NoModifier);
    QApplication::sendEvent(view.viewport(), &move);
    EXPECT_EQ(hovered, QStringLiteral("x = 300 м, y = 0 м: нет данных: Floating point overflow"));
}

TEST_F(ViewTest, WheelZoomsAboutThePointerAndDoubleClickGoesBack)
{
    PlotView view(CreateProfileChart(ReferenceProfile(), false));
    view.resize(900, 600);
    view.show();
    QApplication::processEvents();
    auto* x = qobject_cast<QValueAxis*>(view.chart()->axes(Qt::Horizontal).value(0));
    ASSERT_NE(x, nullptr);
    const double min = x->min();
    const double max = x->max();

    const QPoint pos = at(view, {20000, 100});
    QWheelEvent wheel(pos, view.mapToGlobal(pos), QPoint(), QPoint(0, 240), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(view.viewport(), &wheel);
    EXPECT_NEAR(x->max() - x->min(), (max - min) * 0.64, (max - min) * 0.01);
    // The distance under the pointer stays under it.
    EXPECT_NEAR(view.chart()->mapToValue(view.chart()->mapFromScene(view.mapToScene(pos))).x(),
                20000, (max - min) * 0.005);

    // Ctrl and the left button pan: the content follows the pointer.
    const double before = x->min();
    const QPoint to = pos + QPoint(100, 0);
    for (auto [type, where, button, buttons] :
         {std::tuple{QEvent::MouseButtonPress, pos, Qt::LeftButton, Qt::LeftButton},
          std::tuple{QEvent::MouseMove, to, Qt::NoButton, Qt::LeftButton},
          std::tuple{QEvent::MouseButtonRelease, to, Qt::LeftButton, Qt::NoButton}}) {
        QMouseEvent event(type, where, view.mapToGlobal(where), button, buttons, Qt::ControlModifier);
        QApplication::sendEvent(view.viewport(), &event);
    }
    EXPECT_LT(x->min(), before);

    QMouseEvent click(QEvent::MouseButtonDblClick, pos, view.mapToGlobal(pos), Qt::LeftButton,
                      Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(view.viewport(), &click);
    EXPECT_EQ(x->min(), min);
    EXPECT_EQ(x->max(), max);

    // Saving the chart shown draws it at the size asked and leaves the view
    // as it was.
    const QSizeF shown = view.chart()->size();
    const QString png = file(QStringLiteral("shown.png"));
    SaveChart(view.chart(), png, QSize(1000, 640));
    EXPECT_EQ(QImage(png).size(), QSize(1000, 640));
    EXPECT_EQ(view.chart()->size(), shown);
    EXPECT_EQ(x->min(), min);
}

// Sends the mouse events of a press at from, moves to to and a release there.
void Press(PlotView& view, QPoint from, QPoint to, Qt::MouseButton button = Qt::LeftButton,
           Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    for (auto [type, where, pressed, buttons] :
         {std::tuple{QEvent::MouseButtonPress, from, button, Qt::MouseButtons(button)},
          std::tuple{QEvent::MouseMove, to, Qt::NoButton, Qt::MouseButtons(button)},
          std::tuple{QEvent::MouseButtonRelease, to, button, Qt::MouseButtons()}}) {
        QMouseEvent event(type, where, view.mapToGlobal(where), pressed, buttons, modifiers);
        QApplication::sendEvent(view.viewport(), &event);
    }
}

TEST_F(ViewTest, SiteMapReadsOutTheCellsNoteAndAClickNamesTheCellWithoutZooming)
{
    auto shared = std::make_shared<const Grid>(
        RadialGrid(-1000, 1000, 100, [](double x, double y) { return x == 300 && y == 0; }));
    const Grid& grid = *shared;
    MapPlotData map;
    map.sharedGrid = shared;
    map.separator = u',';
    map.sources = {{0, 0, QStringLiteral("Котельная")}};
    // No note for the cells of x above 500.
    map.cellNote = [&](std::size_t i, std::size_t j) {
        return grid.x[i] > 500 ? QString() : QStringLiteral("блок до 1964-03-%1 24").arg(j);
    };
    PlotView view(CreateMapChart(map));
    view.resize(800, 500);
    view.show();
    QApplication::processEvents();

    EXPECT_EQ(view.readOut(at(view, {-420, 530})),
              QStringLiteral("x = -400 м, y = 500 м: %1 мкг/м3, блок до 1964-03-15 24")
                  .arg(FormatResult(grid.at(6, 15).concentration, u',')));
    EXPECT_EQ(view.readOut(at(view, {310, 20})),
              QStringLiteral("x = 300 м, y = 0 м: нет данных: Floating point overflow, блок до 1964-03-10 24"));
    EXPECT_EQ(view.readOut(at(view, {800, 0})),
              QStringLiteral("x = 800 м, y = 0 м: %1 мкг/м3").arg(FormatResult(grid.at(18, 10).concentration, u',')));

    std::vector<std::pair<std::size_t, std::size_t>> clicked;
    QObject::connect(&view, &PlotView::cellClicked,
                     [&](std::size_t i, std::size_t j) { clicked.emplace_back(i, j); });
    auto* x = qobject_cast<QValueAxis*>(view.chart()->axes(Qt::Horizontal).value(0));
    ASSERT_NE(x, nullptr);
    const double min = x->min();
    const double max = x->max();

    // A click, and one that shook by a pixel: the cell, and no zoom.
    const QPoint cell = at(view, {-420, 530});
    Press(view, cell, cell);
    Press(view, cell, cell + QPoint(1, 1));
    using Cells = std::vector<std::pair<std::size_t, std::size_t>>;
    EXPECT_EQ(clicked, (Cells{{6, 15}, {6, 15}}));
    EXPECT_EQ(x->min(), min);
    EXPECT_EQ(x->max(), max);

    // The right button, Ctrl and a click off the cells name no cell.
    clicked.clear();
    Press(view, cell, cell, Qt::RightButton);
    Press(view, cell, cell, Qt::LeftButton, Qt::ControlModifier);
    Press(view, QPoint(2, 2), QPoint(2, 2));
    EXPECT_TRUE(clicked.empty());
    view.resetZoom();

    // A drag still zooms into its rectangle, and is no click.
    Press(view, at(view, {-800, 800}), at(view, {0, 0}));
    EXPECT_TRUE(clicked.empty());
    EXPECT_NEAR(x->min(), -800, 20);
    EXPECT_NEAR(x->max(), 0, 20);
}

TEST_F(ViewTest, AClickOnAProfileNamesNoCell)
{
    PlotView view(CreateProfileChart(ReferenceProfile(), false));
    view.resize(800, 500);
    view.show();
    QApplication::processEvents();
    bool clicked = false;
    QObject::connect(&view, &PlotView::cellClicked, [&] { clicked = true; });
    const QPoint pos = at(view, {20000, 100});
    Press(view, pos, pos);
    EXPECT_FALSE(clicked);
}

} // namespace

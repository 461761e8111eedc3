// What a map of 1000 x 1000 receptors costs the thread of a window: the map
// made whole there, against its data prepared first (on any thread) and only
// the chart put together there; then its first layout in a view's size.
// Processor time of this thread, the median of 7 runs. Prints a Markdown
// table.
//
//   map_figures

#include <QApplication>
#include <QGraphicsScene>
#include <algorithm>
#include <cstdio>
#include <ctime>
#include <functional>
#include <memory>
#include <vector>

#include "charts/charts.h"
#include "tests/referencestack.h"

namespace {

double Now()
{
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + 1e-9 * static_cast<double>(t.tv_nsec);
}

// Milliseconds of work(), the median of 7 runs.
double Median(const std::function<void()>& work)
{
    std::vector<double> ms;
    for (int run = 0; run < 7; ++run) {
        const double start = Now();
        work();
        ms.push_back(1000 * (Now() - start));
    }
    std::nth_element(ms.begin(), ms.begin() + 3, ms.end());
    return ms[3];
}

// Lays the chart out at a window's size, as it is shown for the first time.
void LayOut(QChart* chart)
{
    QGraphicsScene scene;
    scene.addItem(chart);
    chart->resize(1000, 640);
    QApplication::processEvents();
    scene.removeItem(chart);
}

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    Scenario stack = ReferenceStack();
    stack.cls = "F";
    stack.windSpeed = 2;
    // 1000 x 1001 cells.
    auto grid = std::make_shared<const Grid>(ComputeGrid(stack, GridLayout{20, 20000, 20, -2000, 2000, 4, 0}));
    MapPlotData data;
    data.sharedGrid = grid;
    data.levels = {10, 50, 100};
    data.limit = 250;

    std::printf("Map of %zu x %zu cells, levels 10, 50, 100 and the limit 250, ms of one thread:\n\n",
                grid->x.size(), grid->y.size());
    std::printf("| step | ms |\n|---|---:|\n");
    const double whole = Median([&] { delete CreateMapChart(data); });
    std::printf("| CreateMapChart(MapPlotData), all on one thread | %.1f |\n", whole);
    const double laidOut = Median([&] {
        std::unique_ptr<QChart> chart(CreateMapChart(data));
        LayOut(chart.get());
    });
    std::printf("| the same and its first layout at 1000 x 640 | %.1f |\n", laidOut);
    MapPlotData copied = data;
    copied.sharedGrid.reset();
    copied.grid = grid.get();
    std::printf("| CreateMapChart(MapPlotData) of a grid it copies | %.1f |\n",
                Median([&] { delete CreateMapChart(copied); }));
    std::printf("| PrepareMap, on a worker thread | %.1f |\n", Median([&] { PrepareMap(data); }));
    const PreparedMap prepared = PrepareMap(data);
    std::printf("| CreateMapChart(PreparedMap), on the window's thread | %.1f |\n",
                Median([&] { delete CreateMapChart(prepared); }));
    std::printf("| the same and its first layout at 1000 x 640 | %.1f |\n", Median([&] {
                    std::unique_ptr<QChart> chart(CreateMapChart(prepared));
                    LayOut(chart.get());
                }));
    return 0;
}

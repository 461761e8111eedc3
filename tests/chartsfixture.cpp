#include "tests/chartsfixture.h"

#include <QApplication>
#include <memory>

#include "tests/referencestack.h"

namespace {

// Charts are QGraphicsWidgets: they need an application, and here no
// display. It goes before the program ends, and takes the font
// configuration it loaded with it.
class Application : public ::testing::Environment {
public:
    void SetUp() override
    {
        qputenv("QT_QPA_PLATFORM", "offscreen");
        app_ = std::make_unique<QApplication>(argc_, argv_);
    }
    void TearDown() override { app_.reset(); }

private:
    int argc_ = 1;
    char name_[12] = "charts_test";
    char* argv_[2] = {name_, nullptr};
    std::unique_ptr<QApplication> app_;
};

[[maybe_unused]] const auto* const kApplication =
    ::testing::AddGlobalTestEnvironment(new Application);

} // namespace

ProfilePlotData ReferenceProfile()
{
    const Scenario stack = ReferenceStack();
    const auto distances = CurveDistances(100, 50000, 400);
    ProfilePlotData data;
    data.title = QStringLiteral("Профиль");
    data.curves.push_back({QStringLiteral("D, 5 м/с"), Profile(stack, distances, 0, 0)});
    const Maximum max = FindMaximum(stack, 100, 50000, 0, 0);
    data.mark = MarkData{max.x, max.concentration, MaximumLabel(max.x, max.concentration, u',')};
    data.limit = 250;
    data.exceeded = Exceedances(stack, 100, 50000, 0, 0, 250);
    data.separator = u',';
    return data;
}

Grid RadialGrid(double from, double to, double step)
{
    return RadialGrid(from, to, step, [](double, double) { return false; });
}

ProfilePoint Point(double x, std::optional<long double> value)
{
    Outcome outcome;
    if (value)
        outcome.concentration = *value;
    else
        outcome.fault = FloatingPointFault::Overflow;
    return {x, outcome};
}

std::vector<QLineSeries*> SeriesNamed(QChart* chart, const QString& name)
{
    std::vector<QLineSeries*> found;
    for (QAbstractSeries* series : chart->series())
        if (auto* line = qobject_cast<QLineSeries*>(series); line && line->name() == name)
            found.push_back(line);
    return found;
}

QString AxisTitle(QChart* chart, Qt::Orientation orientation)
{
    const auto axes = chart->axes(orientation);
    return axes.isEmpty() ? QString() : axes.front()->titleText();
}

// grid: the concentration at every node of a rectangular receptor grid at one
// height, on every core.

#include <QFile>
#include <algorithm>
#include <stop_token>

#include "cli/command.h"
#include "formats/errors.h"
#include "cli/exitstatus.h"
#include "formats/gridresults.h"
#include "cli/interruption.h"
#include "cli/numberoption.h"
#include "cli/outputoptions.h"
#include "cli/plotoption.h"
#include "cli/progressline.h"
#include "cli/scenariooptions.h"

namespace {

class GridCommand : public Command {
public:
    explicit GridCommand(CLI::App& program)
        : Command(program.add_subcommand(
              "grid",
              "Концентрация в узлах прямоугольной сетки.\n\nКонцентрация на "
              "высоте z в узлах сетки от --x-from до --x-to с шагом "
              "--x-step по ветру и от --y-from до --y-to с шагом --y-step "
              "поперёк ветра, не больше 100000000 узлов; считается на всех "
              "ядрах процессора. Узел, где модель даёт ошибку, несёт её "
              "сообщение в error.")),
          scenario_(*app(), ScenarioOptions::AllBut({ScenarioKey::Downwind, ScenarioKey::Crosswind})),
          xFrom_(*app(), "--x-from", "Начало сетки по x, м"),
          xTo_(*app(), "--x-to", "Конец сетки по x, м"),
          xStep_(*app(), "--x-step", "Шаг сетки по x, м"),
          yFrom_(*app(), "--y-from", "Начало сетки по y, м"),
          yTo_(*app(), "--y-to", "Конец сетки по y, м"),
          yStep_(*app(), "--y-step", "Шаг сетки по y, м"),
          limit_(*app(), "--limit",
                 "Предельное значение концентрации, мкг/м3: число узлов, "
                 "где концентрация не ниже него, и их площадь"),
          levels_(*app(), "--levels", "Концентрации изолиний на рисунке, мкг/м3, через пробел"),
          output_(*app()),
          plot_(*app(), "Нарисовать карту в ФАЙЛ .svg или .png: цветом — "
                        "концентрация, линии — на уровнях --levels и --limit")
    {
        for (NumberOption* option : {&xFrom_, &xTo_, &xStep_, &yFrom_, &yTo_, &yStep_})
            option->option()->group("Сетка");
        limit_.option()->group("Расчёт");
        levels_.option()->group("Результаты");
        app()->add_option("--asc", asc_,
                          "Записать сетку в ФАЙЛ ESRI ASCII (растр для QGIS, Surfer, "
                          "GDAL). Ячейки этого формата квадратные: при разных "
                          "шагах вместо cellsize пишутся dx и dy, которые читает "
                          "GDAL (и QGIS), но не все программы")
            ->type_name("ФАЙЛ")
            ->group("Результаты");
    }

    int Run() override
    {
        const CheckedScenario checked = ToScenario(scenario_.Values(), {.weather = true});
        const Scenario& s = checked.scenario;
        const GridLayout layout{Required(xFrom_, "начало сетки по x"), Required(xTo_, "конец сетки по x"),
                            Required(xStep_, "шаг сетки по x"), Required(yFrom_, "начало сетки по y"),
                            Required(yTo_, "конец сетки по y"), Required(yStep_, "шаг сетки по y"),
                            checked.receptor.z};
        const std::optional<double> limit = limit_.optional();
        const std::vector<double> levels = levels_.values();
        if (plot_.given())
            plot_.Check();

        Results results(output_);
        std::optional<OutputFile> asc;
        if (!asc_.empty())
            asc.emplace(QFile::decodeName(asc_.c_str()));
        Grid grid;
        {
            ProgressLine progress("сетка");
            std::stop_source stop;
            try {
                grid = ComputeGrid(
                    s, layout,
                    [&](std::size_t done, std::size_t total) {
                        progress.Update(done, total);
                        if (Interrupted())
                            stop.request_stop();
                    },
                    stop.get_token());
            } catch (const GridLayoutError& error) {
                throw InputError(std::string("сетка: ") + error.what());
            }
        }
        if (grid.cancelled)
            throw InterruptedError();

        std::optional<GridLimit> exceeded;
        if (limit)
            exceeded = GridLimit{*limit, GridCellsAbove(grid, layout, *limit)};
        const auto proceed = [] { return !Interrupted(); };
        if (asc)
            WriteEsriGrid(asc->stream(), grid, layout.xStep, layout.yStep, proceed);
        WriteGrid(results.stream(), results.style(), grid, exceeded, proceed);
        results.Finish(
            &plot_,
            [&] { return GridPicture{s, &grid, layout.z, levels, limit}; },
            asc ? &*asc : nullptr);

        const auto faulted = static_cast<std::size_t>(
            std::ranges::count_if(grid.fault, [](std::uint8_t f) { return f != 0; }));
        if (faulted == 0)
            return kExitComputed;
        Tell("модель дала ошибку в " + std::to_string(faulted) + " из " +
             std::to_string(grid.cells()) + " узлов сетки; её сообщение — в их строках (error)");
        return kExitFaulted;
    }

private:
    // The grid's ranges have no defaults.
    static double Required(const NumberOption& option, const std::string& what)
    {
        if (!option.given())
            throw InputError("не задано значение " + option.name() + " (" + what + ", м)");
        return option.value();
    }

    ScenarioOptions scenario_;
    NumberOption xFrom_, xTo_, xStep_, yFrom_, yTo_, yStep_;
    NumberOption limit_;
    NumberListOption levels_;
    OutputOptions output_;
    PlotOption plot_;
    std::string asc_;
};

} // namespace

std::unique_ptr<Command> MakeGridCommand(CLI::App& program)
{
    return std::make_unique<GridCommand>(program);
}

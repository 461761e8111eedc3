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
#include "text/text.h"

namespace {

class GridCommand : public Command {
public:
    explicit GridCommand(CLI::App& program)
        : Command(program.add_subcommand(
              "grid", Tr("cli", "Концентрация в узлах прямоугольной сетки.\n\nКонцентрация на "
                                "высоте z в узлах сетки от --x-from до --x-to с шагом "
                                "--x-step по ветру и от --y-from до --y-to с шагом --y-step "
                                "поперёк ветра, не больше 100000000 узлов; считается на всех "
                                "ядрах процессора. Узел, где модель даёт ошибку, несёт её "
                                "сообщение в error."))),
          scenario_(*app(), ScenarioOptions::AllBut({ScenarioKey::Downwind, ScenarioKey::Crosswind})),
          xFrom_(*app(), "--x-from", Tr("cli", "Начало сетки по x, м")),
          xTo_(*app(), "--x-to", Tr("cli", "Конец сетки по x, м")),
          xStep_(*app(), "--x-step", Tr("cli", "Шаг сетки по x, м")),
          yFrom_(*app(), "--y-from", Tr("cli", "Начало сетки по y, м")),
          yTo_(*app(), "--y-to", Tr("cli", "Конец сетки по y, м")),
          yStep_(*app(), "--y-step", Tr("cli", "Шаг сетки по y, м")),
          limit_(*app(), "--limit",
                 Tr("cli", "Предельное значение концентрации, мкг/м3: число узлов, "
                           "где концентрация не ниже него, и их площадь")),
          levels_(*app(), "--levels", Tr("cli", "Концентрации изолиний на рисунке, мкг/м3, через пробел")),
          output_(*app()), plot_(*app(), Tr("cli", "Нарисовать карту в ФАЙЛ .svg или .png: цветом — "
                                                   "концентрация, линии — на уровнях --levels и --limit"))
    {
        for (NumberOption* option : {&xFrom_, &xTo_, &xStep_, &yFrom_, &yTo_, &yStep_})
            option->option()->group(Tr("cli", "Сетка"));
        limit_.option()->group(Tr("cli", "Расчёт"));
        levels_.option()->group(Tr("cli", "Результаты"));
        app()
            ->add_option("--asc", asc_,
                         Tr("cli", "Записать сетку в ФАЙЛ ESRI ASCII (растр для QGIS, Surfer, "
                                   "GDAL). Ячейки этого формата квадратные: при разных "
                                   "шагах вместо cellsize пишутся dx и dy, которые читает "
                                   "GDAL (и QGIS), но не все программы"))
            ->type_name(Tr("cli", "ФАЙЛ"))
            ->group(Tr("cli", "Результаты"));
    }

    int Run() override
    {
        const CheckedScenario checked = ToScenario(scenario_.Values(), {.weather = true});
        const Scenario& s = checked.scenario;
        const GridLayout layout{Required(xFrom_, Tr("cli", "начало сетки по x")),
                                Required(xTo_, Tr("cli", "конец сетки по x")),
                                Required(xStep_, Tr("cli", "шаг сетки по x")),
                                Required(yFrom_, Tr("cli", "начало сетки по y")),
                                Required(yTo_, Tr("cli", "конец сетки по y")),
                                Required(yStep_, Tr("cli", "шаг сетки по y")),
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
            ProgressLine progress(Tr("cli", "сетка"));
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
                throw InputError(std::string(Tr("cli", "сетка: ")) + error.what());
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
        Tell(Tr("cli", "модель дала ошибку в %1 из %2 узлов сетки; её сообщение — в их строках (error)")
                 .Arg(faulted)
                 .Arg(grid.cells()));
        return kExitFaulted;
    }

private:
    // The grid's ranges have no defaults.
    static double Required(const NumberOption& option, const std::string& what)
    {
        if (!option.given())
            throw InputError(Tr("cli", "не задано значение %1 (%2, м)").Arg(option.name()).Arg(what));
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

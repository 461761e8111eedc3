// max: the greatest ground-level (or receptor-height) concentration over
// every whole metre of a range of distances, and where it occurs.

#include <cmath>

#include "formats/axisresults.h"
#include "cli/command.h"
#include "cli/exitstatus.h"
#include "cli/numberoption.h"
#include "cli/outputoptions.h"
#include "cli/plotoption.h"
#include "cli/rangeoptions.h"
#include "cli/scenariooptions.h"
#include "text/text.h"

namespace {

class MaxCommand : public Command {
public:
    explicit MaxCommand(CLI::App& program)
        : Command(program.add_subcommand(
              "max", Tr("cli", "Наибольшая концентрация на оси факела и расстояние до "
                               "неё.\n\nНаибольшая концентрация при смещении y и на высоте z "
                               "среди всех целых метров от --from до --to и расстояние до "
                               "неё (ближайшее к источнику из равных): наибольшая на всём "
                               "диапазоне, а не местный максимум. Расстояния, где модель "
                               "даёт ошибку, пропускаются."))),
          scenario_(*app(), ScenarioOptions::AllBut({ScenarioKey::Downwind})), range_(*app()),
          limit_(*app(), "--limit",
                 Tr("cli", "Предельное значение концентрации, мкг/м3: участки оси "
                           "(с точностью до метра), где концентрация не ниже него")),
          output_(*app()), plot_(*app(), Tr("cli", "Нарисовать профиль в ФАЙЛ .svg или .png: максимум "
                                                   "отмечен и подписан, предельное значение — линией")),
          report_(*app(),
                  Tr("cli", "Записать отчёт в ФАЙЛ .pdf: исходные данные, наибольшая "
                            "концентрация и расстояние до неё, участки выше предела, "
                            "профиль и методы расчёта"),
                  "--report", {"pdf"})
    {
        limit_.option()->group(Tr("cli", "Расчёт"));
    }

    int Run() override
    {
        const CheckedScenario checked = ToScenario(scenario_.Values(), {.weather = true});
        const Scenario& s = checked.scenario;
        const Receptor& r = checked.receptor;
        const RangeOptions::Range range = range_.Get();
        const std::optional<double> limit = limit_.optional();
        if (plot_.given())
            plot_.Check();
        if (report_.given())
            report_.Check();

        Results results(output_);
        Maximum maximum;
        try {
            maximum = FindMaximum(s, range.from, range.to, r.y, r.z);
        } catch (const NoValueError& error) {
            Tell(error.what());
            return kExitFaulted;
        }
        std::optional<AxisExceedance> exceeded;
        if (limit)
            exceeded = AxisExceedance{*limit, Exceedances(s, range.from, range.to, r.y, r.z, *limit)};

        WriteMaximum(results.stream(), results.style(), maximum, exceeded);
        const std::vector<Stretch> stretches = exceeded ? exceeded->stretches : std::vector<Stretch>{};
        if (report_.given())
            report_.Save(StackReport{s, range.from, range.to, r.y, r.z, maximum, limit, stretches},
                         results.style().separator);
        results.Finish(&plot_, [&] {
            return MaximumPicture{s, range.from, range.to, r.y, r.z, maximum, limit, stretches};
        });

        if (maximum.faulted == 0)
            return kExitComputed;
        const double metres = std::floor(range.to) - std::ceil(range.from) + 1;
        Tell(Tr("cli",
                "модель даёт ошибку на %1 из %2 целых метров диапазона; максимум найден среди остальных")
                 .Arg(maximum.faulted)
                 .Arg(static_cast<long long>(metres)));
        return kExitFaulted;
    }

private:
    ScenarioOptions scenario_;
    RangeOptions range_;
    NumberOption limit_;
    OutputOptions output_;
    PlotOption plot_;
    PlotOption report_;
};

} // namespace

std::unique_ptr<Command> MakeMaxCommand(CLI::App& program)
{
    return std::make_unique<MaxCommand>(program);
}

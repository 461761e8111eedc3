// profile: the concentration at a list of distances along the plume axis.

#include <algorithm>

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

class ProfileCommand : public Command {
public:
    explicit ProfileCommand(CLI::App& program)
        : Command(program.add_subcommand(
              "profile", Tr("cli", "Концентрация на оси факела на ряде "
                                   "расстояний.\n\nКонцентрация при смещении y от оси и на "
                                   "высоте z на каждом расстоянии списка --distances или, по "
                                   "умолчанию, ряда: каждые 100 м от 100 до 3000 м, каждые 500 м "
                                   "до 10000 м, затем 15, 20, 25, 30, 40 и 50 км — в пределах от "
                                   "--from до --to, включая их самих. Расстояние, где модель "
                                   "даёт ошибку, несёт её сообщение в error; остальные "
                                   "рассчитываются как обычно."))),
          scenario_(*app(), ScenarioOptions::AllBut({ScenarioKey::Downwind})),
          distances_(*app(), "--distances",
                     Tr("cli", "Расстояния x, м, через пробел: вместо ряда по умолчанию")),
          range_(*app()), limit_(*app(), "--limit",
                                 Tr("cli", "Предельное значение концентрации, мкг/м3: участки оси "
                                           "(с точностью до метра, в пределах --from..--to), где "
                                           "концентрация не ниже него")),
          output_(*app()), plot_(*app(), Tr("cli", "Нарисовать профиль в ФАЙЛ .svg или .png: максимум "
                                                   "отмечен и подписан, предельное значение — линией"))
    {
        distances_.option()->group(Tr("cli", "Расчёт"));
        limit_.option()->group(Tr("cli", "Расчёт"));
    }

    int Run() override
    {
        const CheckedScenario checked = ToScenario(scenario_.Values(), {.weather = true});
        const Scenario& s = checked.scenario;
        const Receptor& r = checked.receptor;
        const std::optional<double> limit = limit_.optional();
        if (plot_.given())
            plot_.Check();

        std::vector<double> distances = distances_.values();
        RangeOptions::Range range{RangeOptions::kDefaultFrom, RangeOptions::kDefaultTo};
        if (distances.empty()) {
            range = range_.Get();
            distances = DefaultDistances(range.from, range.to);
        } else if (limit) {
            // The stretches cover the listed distances unless a range is given.
            const auto [lowest, highest] = std::ranges::minmax(distances);
            range = range_.Get(std::max(lowest, 0.0), std::max(highest, 0.0));
        }

        Results results(output_);
        const std::vector<ProfilePoint> points = Profile(s, distances, r.y, r.z);
        std::optional<AxisExceedance> exceeded;
        if (limit)
            exceeded = AxisExceedance{*limit, Exceedances(s, range.from, range.to, r.y, r.z, *limit)};

        WriteProfile(results.stream(), results.style(), points, exceeded);
        results.Finish(&plot_, [&] {
            return ProfilePicture{s, points, limit, exceeded ? exceeded->stretches : std::vector<Stretch>{}};
        });

        const auto faulted =
            std::ranges::count_if(points, [](const ProfilePoint& p) { return !p.outcome.ok(); });
        if (faulted == 0)
            return kExitComputed;
        Tell(Tr("cli", "модель дала ошибку на %1 из %2 расстояний; её сообщение — в их строках (error)")
                 .Arg(faulted)
                 .Arg(points.size()));
        return kExitFaulted;
    }

private:
    ScenarioOptions scenario_;
    NumberListOption distances_;
    RangeOptions range_;
    NumberOption limit_;
    OutputOptions output_;
    PlotOption plot_;
};

} // namespace

std::unique_ptr<Command> MakeProfileCommand(CLI::App& program)
{
    return std::make_unique<ProfileCommand>(program);
}

// worst: the maximum of every stability class and wind speed, the worst of
// them all and its longer-term averages.

#include "formats/axisresults.h"
#include "cli/command.h"
#include "formats/errors.h"
#include "cli/exitstatus.h"
#include "cli/numberoption.h"
#include "cli/outputoptions.h"
#include "cli/plotoption.h"
#include "cli/rangeoptions.h"
#include "cli/scenariooptions.h"
#include "text/text.h"

namespace {

class WorstCommand : public Command {
public:
    explicit WorstCommand(CLI::App& program)
        : Command(program.add_subcommand(
              "worst", Tr("cli", "Наихудшие условия погоды: класс стабильности и скорость "
                                 "ветра с наибольшей концентрацией.\n\nДля каждого класса "
                                 "стабильности и каждой скорости ветра — наибольшая "
                                 "концентрация, как у max; затем наихудшая из них и её оценки "
                                 "для других времён осреднения по множителям скрининговых "
                                 "методик EPA к часовому значению: 3 часа — 0,9, 8 часов — "
                                 "0,7, 24 часа — 0,4, год — 0,08. Скорости ветра по умолчанию "
                                 "(на высоте --wind-height): 1, 1,5, 2, 2,5, 3, 3,5, 4, 4,5, "
                                 "5, 8, 10, 15 и 20 м/с, из них у класса A — от 1 до 3, B — до "
                                 "5, C — до 10, D — все, E — до 5, F — до 4 м/с."))),
          scenario_(*app(), ScenarioOptions::AllBut(
                                {ScenarioKey::WindSpeed, ScenarioKey::Class, ScenarioKey::Downwind})),
          range_(*app()), winds_(*app(), "--wind-speeds",
                                 Tr("cli", "Скорости ветра, м/с, через пробел: для каждого класса "
                                           "вместо скоростей по умолчанию")),
          limit_(*app(), "--limit",
                 Tr("cli", "Предельное значение концентрации, мкг/м3: участки оси "
                           "(с точностью до метра) при наихудших условиях, где "
                           "концентрация не ниже него")),
          output_(*app()), plot_(*app(), Tr("cli", "Нарисовать в ФАЙЛ .svg или .png кривые всех классов, "
                                                   "каждую при её наихудшей скорости ветра, с отмеченными "
                                                   "наихудшими условиями")),
          report_(*app(),
                  Tr("cli", "Записать отчёт в ФАЙЛ .pdf: исходные данные, таблица "
                            "наихудших условий, наихудший случай и его оценки для "
                            "других времён осреднения, кривые и методы расчёта"),
                  "--report", {"pdf"})
    {
        app()
            ->add_option("--classes", classes_,
                         Tr("cli", "Классы стабильности через пробел (по умолчанию A B C D E F)"))
            ->type_name(Tr("cli", "КЛАСС"))
            ->group(Tr("cli", "Расчёт"));
        winds_.option()->group(Tr("cli", "Расчёт"));
        limit_.option()->group(Tr("cli", "Расчёт"));
    }

    int Run() override
    {
        const CheckedScenario checked = ToScenario(scenario_.Values(), {.weather = false});
        const Scenario& s = checked.scenario;
        const Receptor& r = checked.receptor;
        const RangeOptions::Range range = range_.Get();
        std::vector<StabilityClass> classes = classes_;
        for (const StabilityClass& cls : classes)
            CheckValue(ScenarioKey::Class, cls, Origin{"--classes"});
        if (classes.empty())
            classes = {"A", "B", "C", "D", "E", "F"};
        const std::vector<double> winds = winds_.values();
        const std::optional<double> limit = limit_.optional();
        if (plot_.given())
            plot_.Check();
        if (report_.given())
            report_.Check();

        Results results(output_);
        const WorstWeather weather = FindWorstWeather(s, classes, winds, range.from, range.to, r.y, r.z);
        const WeatherCase* worst = weather.worst ? &weather.cases[*weather.worst] : nullptr;
        std::optional<AxisExceedance> exceeded;
        if (limit && worst) {
            exceeded = AxisExceedance{
                *limit, Exceedances(WithWeather(s, *worst), range.from, range.to, r.y, r.z, *limit)};
        }

        WriteWorstWeather(results.stream(), results.style(), weather, exceeded);
        if (report_.given())
            report_.Save(StackReport{s, range.from, range.to, r.y, r.z, weather, limit,
                                     exceeded ? exceeded->stretches : std::vector<Stretch>{}},
                         results.style().separator);
        results.Finish(&plot_, [&] {
            // No worst case, no limit's line: it would be drawn with no curve to cross.
            return WorstWeatherPicture{s, weather, range.from, range.to, r.y, r.z,
                                       exceeded ? limit : std::nullopt,
                                       exceeded ? exceeded->stretches : std::vector<Stretch>{}};
        });

        std::size_t failed = 0;
        std::size_t skipping = 0;
        for (const WeatherCase& c : weather.cases) {
            if (!c.maximum)
                ++failed;
            else if (c.maximum->faulted > 0)
                ++skipping;
        }
        if (!worst)
            Tell(Tr("cli", "ни в одном случае максимум не найден: модель даёт ошибку на всех расстояниях"));
        else if (failed > 0)
            Tell(Tr("cli", "в %1 из %2 случаев максимум не найден; их причина — в их строках (error)")
                     .Arg(failed)
                     .Arg(weather.cases.size()));
        if (skipping > 0)
            Tell(Tr("cli", "в %1 из %2 случаев модель даёт ошибку на части расстояний; максимум найден среди "
                           "остальных")
                     .Arg(skipping)
                     .Arg(weather.cases.size()));
        return failed == 0 && skipping == 0 ? kExitComputed : kExitFaulted;
    }

private:
    static Scenario WithWeather(Scenario s, const WeatherCase& c)
    {
        s.cls = c.cls;
        s.windSpeed = c.windSpeed;
        return s;
    }

    ScenarioOptions scenario_;
    RangeOptions range_;
    std::vector<std::string> classes_;
    NumberListOption winds_;
    NumberOption limit_;
    OutputOptions output_;
    PlotOption plot_;
    PlotOption report_;
};

} // namespace

std::unique_ptr<Command> MakeWorstCommand(CLI::App& program)
{
    return std::make_unique<WorstCommand>(program);
}

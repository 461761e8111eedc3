// point: the concentration at one receptor, the calculator's own result.

#include "formats/axisresults.h"
#include "cli/command.h"
#include "cli/exitstatus.h"
#include "cli/outputoptions.h"
#include "cli/scenariooptions.h"
#include "text/text.h"

namespace {

class PointCommand : public Command {
public:
    explicit PointCommand(CLI::App& program)
        : Command(program.add_subcommand("point",
                                         Tr("cli", "Концентрация в одной точке (x, y, z), мкг/м3.\n\nТо же "
                                                   "число, что показывает калькулятор для тех же данных."))),
          scenario_(*app(), ScenarioOptions::AllBut({})), output_(*app())
    {
    }

    int Run() override
    {
        const CheckedScenario checked =
            ToScenario(scenario_.Values(), {.weather = true, .downwind = true});
        Results results(output_);
        const Receptor& r = checked.receptor;
        const Outcome outcome = ConcentrationAt(checked.scenario, r.x, r.y, r.z);
        if (!outcome.ok()) {
            Tell(FaultMessage(*outcome.fault));
            return kExitFaulted;
        }
        WritePoint(results.stream(), results.style(), outcome.concentration);
        results.Finish(nullptr, {});
        return kExitComputed;
    }

private:
    ScenarioOptions scenario_;
    OutputOptions output_;
};

} // namespace

std::unique_ptr<Command> MakePointCommand(CLI::App& program)
{
    return std::make_unique<PointCommand>(program);
}

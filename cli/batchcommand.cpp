// batch: one scenario with its receptor per row of a CSV file, one result or
// one error per row, streamed.

#include "formats/batchfile.h"
#include "formats/batchresults.h"
#include "cli/command.h"
#include "cli/exitstatus.h"
#include "cli/interruption.h"
#include "cli/outputoptions.h"
#include "cli/progressline.h"
#include "cli/rangeoptions.h"
#include "cli/scenariooptions.h"
#include "text/text.h"

namespace {

class BatchCommand : public Command {
public:
    explicit BatchCommand(CLI::App& program)
        : Command(program.add_subcommand(
              "batch", Tr("cli", "Расчёт по строкам файла CSV.\n\nВ первой строке файла — "
                                 "названия столбцов: названия параметров без «--» (emission, "
                                 "class, downwind, ...), в каждой следующей — сценарий и "
                                 "точка. Чего нет в столбцах, берётся из параметров и файла "
                                 "сценария. Число с десятичной запятой пишется в кавычках: "
                                 "\"62,7\". Результаты — столбцы файла, затем concentration и "
                                 "error, с --max ещё max-x и max-concentration; строка, где "
                                 "модель дала ошибку, несёт её сообщение в error. Файл "
                                 "читается дважды: сначала проверяется весь, затем "
                                 "рассчитывается строка за строкой."))),
          scenario_(*app(), ScenarioOptions::AllBut({})), range_(*app()), output_(*app())
    {
        app()->add_option("FILE", file_, Tr("cli", "Файл CSV со сценариями"))->required()->type_name("");
        app()
            ->add_flag("--max", withMaximum_,
                       Tr("cli", "Для каждой строки также наибольшую концентрацию на оси "
                                 "(при её y и z) среди целых метров от --from до --to"))
            ->group(Tr("cli", "Расчёт"));
    }

    int Run() override
    {
        BatchFile batch = BatchFile::Open(file_, scenario_.Values(), {.weather = true, .downwind = true});
        const RangeOptions::Range range = range_.Get();
        Results results(output_);
        BatchWriter writer(results.stream(), results.style(), batch.columns(), withMaximum_);
        ProgressLine progress(Tr("cli", "пакет"));
        std::size_t done = 0;
        std::size_t faulted = 0;
        BatchResult result;
        batch.ForEachRow([&](const BatchFile::Row& row) {
            const Scenario& s = row.checked.scenario;
            const Receptor& r = row.checked.receptor;
            result = {};
            const Outcome outcome = ConcentrationAt(s, r.x, r.y, r.z);
            if (outcome.ok())
                result.concentration = outcome.concentration;
            else
                result.error = FaultMessage(*outcome.fault);
            if (withMaximum_) {
                try {
                    result.maximum = FindMaximum(s, range.from, range.to, r.y, r.z);
                } catch (const NoValueError& error) {
                    result.error += (result.error.empty() ? "" : "; ") +
                                    std::string(Tr("cli", "максимум: ")) + error.what();
                }
            }
            if (!result.error.empty())
                ++faulted;
            writer.Row(row.cells, result);
            progress.Update(++done, batch.rows());
            return !Interrupted();
        });
        StopIfInterrupted();
        writer.Finish();
        results.Finish(nullptr, {});
        if (faulted == 0)
            return kExitComputed;
        Tell(Tr("cli", "в %1 из %2 строк модель дала ошибку; её сообщение — в их столбце error")
                 .Arg(faulted)
                 .Arg(batch.rows()));
        return kExitFaulted;
    }

private:
    ScenarioOptions scenario_;
    RangeOptions range_;
    OutputOptions output_;
    std::string file_;
    bool withMaximum_ = false;
};

} // namespace

std::unique_ptr<Command> MakeBatchCommand(CLI::App& program)
{
    return std::make_unique<BatchCommand>(program);
}

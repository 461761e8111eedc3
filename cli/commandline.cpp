#include "cli/commandline.h"

#include <iostream>
#include <new>

#include "cli/command.h"
#include "formats/errors.h"
#include "cli/exitstatus.h"
#include "cli/helpformatter.h"
#include "cli/interruption.h"
#include "packaging/veltraneversion.h"
#include "text/text.h"

namespace {

const char* const kDescription = QT_TRANSLATE_NOOP(
    "cli", "veltrane-cli — концентрация загрязняющего вещества от одного источника выброса "
           "по модели гауссовой струи, той же, что в калькуляторе Veltrane: в точке, на оси "
           "факела, её наибольшее значение, наихудшие условия погоды, сетка точек и расчёт по "
           "строкам файла CSV; а также расчёт площадки — нескольких источников по погоде "
           "за каждый час — и часы файла погоды с розой ветров. Числа пишутся с запятой или "
           "с точкой; концентрации — в мкг/м3.");

// As a shell shows them, "$ " and "> " before the lines: help2man keeps such
// paragraphs verbatim in the manual page.
const char* const kExamples =
    QT_TRANSLATE_NOOP("cli", "Примеры:\n\n"
                             "  $ veltrane-cli max --emission 100 --stack-height 50 --stack-diameter 1 \\\n"
                             "  > --exit-velocity 10 --gas-temperature 150 --wind-speed 5 --class D \\\n"
                             "  > --air-temperature 20\n"
                             "  $ veltrane-cli worst --scenario stack.toml --limit 500 --plot worst.svg\n"
                             "  $ veltrane-cli grid --scenario stack.toml --class F --wind-speed 2 \\\n"
                             "  > --x-from 100 --x-to 20000 --x-step 50 --y-from -2000 --y-to 2000 \\\n"
                             "  > --y-step 20 --asc map.asc --plot map.png --levels 10 50 100\n"
                             "  $ veltrane-cli batch stacks.csv --max -o results.csv\n"
                             "  $ veltrane-cli site plant.toml --weather hours.csv --limit 24-hour=125 \\\n"
                             "  > --format csv -o results.csv --plot map.png --statistic 24-hour-rank1\n"
                             "  $ veltrane-cli weather hours.csv --site plant.toml --wind-rose rose.svg\n"
                             "\n"
                             "Параметры каждой команды: veltrane-cli КОМАНДА --help.\n"
                             "\n");

const char* const kExitStatuses =
    QT_TRANSLATE_NOOP("cli", "Код завершения: 0 — всё рассчитано; 1 — модель дала ошибку в части точек, "
                             "случаев, узлов или строк (у каждой в результатах её сообщение) или в "
                             "единственном результате команды; 2 — ошибка в параметрах или во входном файле "
                             "(ничего не записано); 130 — прервано Ctrl+C (ничего не записано).");

const char* const kCommandNames =
    QT_TRANSLATE_NOOP("cli", "point, profile, max, worst, grid, batch, site или weather");

// CLI11's own messages for the mistakes people make most, in Russian; the
// rare rest as CLI11 words them.
std::string ParseErrorMessage(const CLI::ParseError& error)
{
    const std::string what = error.what();
    if (dynamic_cast<const CLI::ArgumentMismatch*>(&error) && what.find("missing") != std::string::npos)
        return what.substr(0, what.find(':')) + ": " + Tr("cli", "нет значения");
    if (dynamic_cast<const CLI::RequiredError*>(&error) && what.starts_with("FILE "))
        return Tr("cli", "не указан файл CSV (FILE)");
    return what;
}

// The first word of the command line that no option and no command took.
std::string ExtraMessage(const std::string& extra, bool command)
{
    if (extra.starts_with("-"))
        return Tr("cli", "неизвестный параметр «%1» (см. --help команды)").Arg(extra);
    if (!command)
        return Tr("cli", "неизвестная команда «%1»: нужна %2").Arg(extra).Arg(Tr("cli", kCommandNames));
    return Tr("cli", "лишний аргумент «%1»").Arg(extra);
}

} // namespace

int RunCommandLine(int argc, char** argv)
{
    CatchInterruption();
    CLI::App program(Tr("cli", kDescription), "veltrane-cli");
    program.formatter(std::make_shared<HelpFormatter>());
    const std::string exitStatuses = Wrap(Tr("cli", kExitStatuses), HelpFormatter::kLineWidth);
    program.footer(Tr("cli", kExamples) + exitStatuses);
    // Leftover words are reported below, in Russian.
    program.allow_extras();
    // An option given twice takes its last value, as usual on the command line.
    program.option_defaults()->take_last();
    program.set_help_flag("-h,--help", Tr("cli", "Показать эту справку и выйти"))
        ->group(Tr("cli", "Справка"));
    program
        .set_version_flag("--version", std::string("veltrane-cli ") + VeltraneVersion(),
                          Tr("cli", "Показать версию и выйти"))
        ->group(Tr("cli", "Справка"));

    std::vector<std::unique_ptr<Command>> commands;
    for (auto make : {&MakePointCommand, &MakeProfileCommand, &MakeMaxCommand, &MakeWorstCommand,
                      &MakeGridCommand, &MakeBatchCommand, &MakeSiteCommand, &MakeWeatherCommand}) {
        commands.push_back(make(program));
        CLI::App* app = commands.back()->app();
        app->group(Tr("cli", "Команды"));
        app->footer(exitStatuses);
        app->set_help_flag("-h,--help", Tr("cli", "Показать справку команды и выйти"))
            ->group(Tr("cli", "Справка"));
    }

    try {
        program.parse(argc, argv);
    } catch (const CLI::CallForHelp& help) {
        return program.exit(help);
    } catch (const CLI::CallForVersion& version) {
        return program.exit(version);
    } catch (const CLI::ParseError& error) {
        Tell(ParseErrorMessage(error));
        return kExitUsage;
    }

    Command* chosen = nullptr;
    for (const std::unique_ptr<Command>& command : commands) {
        if (command->app()->parsed())
            chosen = command.get();
    }
    const std::vector<std::string> extras = program.remaining(true);
    if (!extras.empty()) {
        Tell(ExtraMessage(extras.front(), chosen != nullptr));
        return kExitUsage;
    }
    if (!chosen) {
        Tell(Tr("cli", "нужна команда: %1 (см. veltrane-cli --help)").Arg(Tr("cli", kCommandNames)));
        return kExitUsage;
    }

    try {
        return chosen->Run();
    } catch (const InputError& error) {
        Tell(error.what());
    } catch (const OutputError& error) {
        Tell(error.what());
    } catch (const InterruptedError& error) {
        Tell(error.what());
        return kExitInterrupted;
    } catch (const std::bad_alloc&) {
        Tell(Tr("cli", "недостаточно памяти"));
    } catch (const std::exception& error) {
        // What no command expects (a thread the system refuses to start, a
        // library's own error): said, never an abort without a word.
        Tell(Tr("cli", "непредвиденная ошибка: %1").Arg(error.what()));
    } catch (...) {
        Tell(Tr("cli", "непредвиденная ошибка"));
    }
    return kExitUsage;
}

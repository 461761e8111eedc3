// site: several stacks, a receptor network and a weather file of hours,
// turned into the statistics of averaging periods at every receptor.

#include <QDir>
#include <QFile>
#include <cmath>
#include <limits>
#include <stop_token>

#include "cli/command.h"
#include "formats/errors.h"
#include "cli/exitstatus.h"
#include "formats/gridresults.h"
#include "formats/hourlyresults.h"
#include "cli/interruption.h"
#include "cli/numberoption.h"
#include "formats/origin.h"
#include "cli/outputoptions.h"
#include "cli/plotoption.h"
#include "cli/progressline.h"
#include "formats/sitefile.h"
#include "formats/sitememory.h"
#include "formats/siteresults.h"
#include "site/siterun.h"
#include "formats/siterunoptions.h"
#include "cli/weatheroption.h"
#include "text/text.h"

namespace {

struct Part {
    std::size_t k = 1;
    std::size_t n = 1;
};

Part PartNamed(const std::string& text)
{
    const std::size_t slash = text.find('/');
    const auto fail = [&] {
        return InputError("--part: " +
                          Tr("cli", "нужно K/N, целые 1 ≤ K ≤ N, например 3/8, а не «%1»").Arg(text));
    };
    if (slash == std::string::npos)
        throw fail();
    const std::optional<long long> k = WholeNumber(text.substr(0, slash), 1);
    const std::optional<long long> n = WholeNumber(text.substr(slash + 1), 1);
    if (!k || !n || *k > *n)
        throw fail();
    return {std::size_t(*k), std::size_t(*n)};
}

// The folder of --asc-dir, made when it is not there, and taken away again
// (empty: its files were never put in place) unless the run keeps it.
class NewFolder {
public:
    // An empty path is no folder.
    explicit NewFolder(const QString& path) : path_(path)
    {
        if (path.isEmpty() || QDir(path).exists())
            return;
        if (!QDir().mkpath(path))
            throw OutputError(Tr("cli", "не удалось создать папку «%1»").Arg(path.toStdString()));
        made_ = true;
    }
    ~NewFolder()
    {
        if (made_)
            QDir().rmdir(path_);
    }
    NewFolder(const NewFolder&) = delete;
    NewFolder& operator=(const NewFolder&) = delete;

    void Keep() { made_ = false; }

private:
    QString path_;
    bool made_ = false;
};

class SiteCommand : public Command {
public:
    explicit SiteCommand(CLI::App& program)
        : Command(program.add_subcommand(
              "site", Tr("cli", "Расчёт площадки: несколько источников, сеть приёмников и погода "
                                "по часам.\n\nДля каждого часа погоды, кроме штилей и пропусков, "
                                "— концентрация от всех источников файла площадки SITE в каждом "
                                "приёмнике; затем для каждого периода осреднения наибольшие "
                                "значения (--ranks) с датой и часом конца блока, процентили и "
                                "число превышений предела, для period — среднее. Блоки 3, 8 и "
                                "24 часов — часы каждых суток по часам (1–3, 4–6, ...); среднее "
                                "блока — сумма его часов, делённая на большее из числа часов "
                                "без штилей и пропусков и 75 % часов блока, как в правилах EPA "
                                "для штилей. Считается на всех ядрах процессора."))),
          weather_(*app()),
          levels_(*app(), "--levels", Tr("cli", "Концентрации изолиний на карте, мкг/м3, через пробел")),
          output_(*app()),
          plot_(*app(), Tr("cli", "Нарисовать карту --statistic на сетке площадки в ФАЙЛ .svg "
                                  "или .png: источники с их названиями, наибольшее значение, "
                                  "изолинии на уровнях --levels и предела --limit")),
          report_(*app(),
                  Tr("cli", "Записать отчёт в ФАЙЛ .pdf: площадка, источники и "
                            "приёмники, погода и роза ветров, наибольшие значения "
                            "с местом и временем, превышения, карты, вклады "
                            "источников и методы расчёта"),
                  "--report", {"pdf"})
    {
        // Not required() to CLI11, so that its absence is told in Russian.
        app()->add_option("SITE", site_, Tr("cli", "Файл площадки (TOML)"))->type_name("");
        app()
            ->add_option("--weather", weatherFile_, Tr("cli", "Файл погоды по часам: ISC, CSV или NOAA ISD"))
            ->type_name(Tr("cli", "ФАЙЛ"))
            ->group(Tr("cli", "Погода"));
        app()
            ->add_option("--averaging", periods_,
                         Tr("cli", "Периоды осреднения через пробел: 1-hour, 3-hour, 8-hour, "
                                   "24-hour (и другие делители суток) и period — весь срок "
                                   "погоды; по умолчанию 1-hour 3-hour 8-hour 24-hour period"))
            ->type_name(Tr("cli", "ПЕРИОД"))
            ->group(Tr("cli", "Расчёт"));
        app()
            ->add_option("--ranks", ranks_,
                         Tr("cli", "Какие по величине значения каждого периода давать: 1 — "
                                   "наибольшее, 2 — второе; по умолчанию 1 2"))
            ->type_name(Tr("cli", "РАНГ"))
            ->group(Tr("cli", "Расчёт"));
        app()
            ->add_option("--percentiles", percentiles_,
                         Tr("cli", "Процентили значений блоков каждого периода, от 90 до "
                                   "100 (не включая 100), через пробел: 99 99,8"))
            ->type_name("P")
            ->group(Tr("cli", "Расчёт"));
        app()
            ->add_option("--limit", limits_,
                         Tr("cli", "Пределы концентрации, мкг/м3, через пробел: ПЕРИОД=C, "
                                   "например 1-hour=350 24-hour=125: число блоков с "
                                   "концентрацией не ниже предела"))
            ->type_name(Tr("cli", "ПЕРИОД=C"))
            ->group(Tr("cli", "Расчёт"));
        app()
            ->add_option("--part", part_,
                         Tr("cli", "Рассчитать только K-ю из N равных частей приёмников "
                                   "(по их порядку), например 3/8: строки CSV частей, "
                                   "собранные по порядку под одним заголовком, — CSV всего расчёта"))
            ->type_name("K/N")
            ->group(Tr("cli", "Расчёт"));
        app()
            ->add_option("--threads", threads_, Tr("cli", "Число потоков (по умолчанию — по числу ядер)"))
            ->type_name("N")
            ->group(Tr("cli", "Расчёт"));
        app()
            ->add_option("--asc-dir", ascDir_,
                         Tr("cli", "Записать в ПАПКУ каждую величину на сетке площадки файлом "
                                   "ESRI ASCII с её названием: 24-hour-rank1.asc"))
            ->type_name(Tr("cli", "ПАПКА"))
            ->group(Tr("cli", "Результаты"));
        app()
            ->add_option("--statistic", statistic_,
                         Tr("cli", "Величина для карты --plot: название столбца CSV, "
                                   "например 24-hour-rank1"))
            ->type_name(Tr("cli", "ИМЯ"))
            ->group(Tr("cli", "Результаты"));
        levels_.option()->group(Tr("cli", "Результаты"));
        app()
            ->add_option("--hourly", hourly_,
                         Tr("cli", "Записать в ФАЙЛ CSV концентрацию каждого приёмника каждый "
                                   "час: date, hour, receptor, x, y, concentration"))
            ->type_name(Tr("cli", "ФАЙЛ"))
            ->group(Tr("cli", "Результаты"));
    }

    int Run() override
    {
        if (site_.empty())
            throw InputError(Tr("cli", "не указан файл площадки (SITE)"));
        if (weatherFile_.empty())
            throw InputError(Tr("cli", "не задан файл погоды (--weather ФАЙЛ)"));
        const SiteRunOptions options = ReadOptions();
        const Part part = part_.empty() ? Part{} : PartNamed(part_);
        const std::vector<double> levels = levels_.values();
        const std::vector<Statistic> statistics = SiteStatistics(options);
        const Statistic* mapped = MappedStatistic(statistics);

        const Site site = ReadSiteFile(site_);
        const std::vector<SiteReceptor> receptors = SiteReceptors(site);
        const ReceptorSlice slice = PartOf(receptors.size(), part.k, part.n);
        CheckWholeGrid(site, slice);
        if (plot_.given())
            plot_.Check();
        if (report_.given())
            report_.Check();
        const std::vector<WeatherHour> hours = weather_.Read(weatherFile_, site.weather);
        CheckSiteMemory(slice.end - slice.begin, hours, options, "--part K/N");
        StopIfInterrupted();

        Results results(output_);
        const QString folder = QFile::decodeName(ascDir_.c_str());
        NewFolder ascFolder(ascDir_.empty() ? QString() : folder);
        std::vector<std::unique_ptr<OutputFile>> ascFiles = AscFiles(folder, statistics);
        std::optional<OutputFile> hourlyFile;
        std::optional<HourlyResults> hourly;
        const std::span<const SiteReceptor> sliced(receptors.begin() + std::ptrdiff_t(slice.begin),
                                               receptors.begin() + std::ptrdiff_t(slice.end));
        if (!hourly_.empty()) {
            hourlyFile.emplace(QFile::decodeName(hourly_.c_str()));
            hourly.emplace(hourlyFile->stream(), sliced);
        }

        const SiteResults run = RunWithProgress(site, hours, options, slice, hourly);
        if (run.cancelled || Interrupted())
            throw InterruptedError();

        WriteAscGrids(ascFiles, site, run, statistics);
        WriteSiteResults(results.stream(), results.style(), site, options, run);
        const std::optional<Grid> mapGrid = MapGrid(site, run, mapped);
        if (report_.given())
            report_.Save(SiteReport{&site, &options, QFile::decodeName(weatherFile_.c_str()), &hours, &run},
                         results.style().separator);
        results.Finish(&plot_, [&] { return MapPicture(site, options, run, *mapped, *mapGrid, levels); },
                       hourlyFile ? &*hourlyFile : nullptr);
        StopIfInterrupted();
        for (const std::unique_ptr<OutputFile>& file : ascFiles)
            file->Commit();
        ascFolder.Keep();

        if (run.faults == 0)
            return kExitComputed;
        Tell(Tr("cli", "модель дала ошибку в %1 часах приёмников; эти часы не вошли в их значения, число — в "
                       "столбце faults")
                 .Arg(run.faults));
        return kExitFaulted;
    }

private:
    // The statistics asked for and the threads to compute them on.
    SiteRunOptions ReadOptions() const
    {
        SiteRunOptions options;
        if (!periods_.empty())
            options.periods = ReadPeriods(periods_);
        if (!ranks_.empty())
            options.ranks = ReadRanks(ranks_);
        options.percentiles = ReadPercentiles(percentiles_);
        options.limits = ReadLimits(limits_, options.periods);
        if (!threads_.empty()) {
            const std::optional<long long> threads = WholeNumber(threads_, 1);
            if (!threads || *threads > 1024)
                throw InputError("--threads: " +
                                 Tr("cli", "нужно целое число от 1 до 1024, а не «%1»").Arg(threads_));
            options.threads = unsigned(*threads);
        }
        return options;
    }

    // --asc-dir and --plot need the site's grid, the whole of it in the part
    // computed.
    void CheckWholeGrid(const Site& site, const ReceptorSlice& slice) const
    {
        const bool wholeGrid = site.grid && slice.begin == 0 &&
                               slice.end >= GridCells(*site.grid);
        if ((!ascDir_.empty() || plot_.given()) && !wholeGrid) {
            const std::string option = ascDir_.empty() ? "--plot" : "--asc-dir";
            throw InputError(option + ": " +
                             (site.grid ? Tr("cli", "часть %1 не содержит всей сетки площадки").Arg(part_)
                                        : Tr("cli", "у площадки нет сетки [grid]")));
        }
    }

    // A file in folder for each statistic, none without --asc-dir.
    std::vector<std::unique_ptr<OutputFile>> AscFiles(const QString& folder,
                                                      const std::vector<Statistic>& statistics) const
    {
        std::vector<std::unique_ptr<OutputFile>> ascFiles;
        if (!ascDir_.empty()) {
            for (const Statistic& statistic : statistics)
                ascFiles.push_back(std::make_unique<OutputFile>(
                    QDir(folder).filePath(QString::fromStdString(statistic.name) + QStringLiteral(".asc"))));
        }
        return ascFiles;
    }

    // The run, its progress on a line of its own; stopped by an interruption.
    // Each hour's values go to hourly when there is one.
    static SiteResults RunWithProgress(const Site& site, const std::vector<WeatherHour>& hours,
                                       const SiteRunOptions& options, const ReceptorSlice& slice,
                                       std::optional<HourlyResults>& hourly)
    {
        ProgressLine progress(Tr("cli", "площадка"));
        std::stop_source stop;
        const auto hourlyValues = [&](const WeatherHour& hour, std::span<const double> values) {
            hourly->Hour(hour, values);
            if (Interrupted())
                stop.request_stop();
        };
        return RunSite(
            site, hours, options, slice,
            [&](std::size_t done, std::size_t total) {
                progress.Update(done, total);
                if (Interrupted())
                    stop.request_stop();
            },
            hourly ? HourlyValues(hourlyValues) : HourlyValues(), stop.get_token());
    }

    // Each statistic's grid to its file of --asc-dir.
    static void WriteAscGrids(const std::vector<std::unique_ptr<OutputFile>>& ascFiles, const Site& site,
                              const SiteResults& run, const std::vector<Statistic>& statistics)
    {
        const auto proceed = [] { return !Interrupted(); };
        for (std::size_t s = 0; s < ascFiles.size(); ++s) {
            const std::optional<Grid> grid = StatisticGrid(site, run, statistics[s]);
            if (!grid)
                throw InputError("--asc-dir: " +
                                 Tr("cli", "у «%1» нет значений: в погоде меньше блоков, чем этот ранг")
                                     .Arg(statistics[s].name));
            WriteEsriGrid(ascFiles[s]->stream(), *grid, site.grid->xStep, site.grid->yStep, proceed);
        }
    }

    // The grid of the statistic mapped; none without a map.
    static std::optional<Grid> MapGrid(const Site& site, const SiteResults& run, const Statistic* mapped)
    {
        std::optional<Grid> mapGrid;
        if (mapped) {
            mapGrid = StatisticGrid(site, run, *mapped);
            if (!mapGrid)
                throw InputError("--statistic: " +
                                 Tr("cli", "у «%1» нет значений: в погоде меньше блоков, чем этот ранг")
                                     .Arg(mapped->name));
        }
        return mapGrid;
    }

    static std::size_t GridCells(const GridLayout& layout)
    {
        return GridAxis(layout.xFrom, layout.xTo, layout.xStep, "x").size() *
               GridAxis(layout.yFrom, layout.yTo, layout.yStep, "y").size();
    }

    // The statistic of --statistic for the map; none without --plot.
    const Statistic* MappedStatistic(const std::vector<Statistic>& statistics) const
    {
        if (!plot_.given()) {
            if (!statistic_.empty())
                throw InputError(Tr("cli", "--statistic: величина нужна только для карты --plot"));
            return nullptr;
        }
        if (statistic_.empty())
            throw InputError(
                Tr("cli", "--plot: не задана величина карты (--statistic, например 24-hour-rank1)"));
        std::string names;
        for (const Statistic& statistic : statistics) {
            if (statistic.name == statistic_) {
                if (statistic.kind == Statistic::Kind::Exceedances)
                    throw InputError(
                        "--statistic: " +
                        Tr("cli", "на карте — концентрация, а «%1» — число превышений").Arg(statistic_));
                return &statistic;
            }
            if (statistic.kind != Statistic::Kind::Exceedances)
                names += (names.empty() ? "" : ", ") + statistic.name;
        }
        throw InputError("--statistic: " +
                         Tr("cli", "нет величины «%1»; есть %2").Arg(statistic_).Arg(names));
    }

    SiteMapPicture MapPicture(const Site& site, const SiteRunOptions& options, const SiteResults& run,
                              const Statistic& statistic, const Grid& grid,
                              const std::vector<double>& levels) const
    {
        SiteMapPicture picture;
        picture.grid = &grid;
        picture.statistic = statistic.name;
        for (const Source& source : site.sources)
            picture.sources.push_back({source.name, source.x, source.y});
        picture.levels = levels;
        const auto limit = options.limits.find(options.periods[statistic.period]);
        if (limit != options.limits.end())
            picture.limit = limit->second;
        if (const std::optional<std::size_t> greatest = GreatestReceptor(run, statistic)) {
            const SiteReceptor& receptor = run.receptors[*greatest];
            picture.greatest = PicturePlace{receptor.name, receptor.x, receptor.y};
            picture.greatestValue = *StatisticValue(run.statistics[*greatest], statistic);
        }
        return picture;
    }

    WeatherFormatOption weather_;
    NumberListOption levels_;
    OutputOptions output_;
    PlotOption plot_;
    PlotOption report_;
    std::string site_;
    std::string weatherFile_;
    std::vector<std::string> periods_;
    std::vector<std::string> ranks_;
    std::vector<std::string> percentiles_;
    std::vector<std::string> limits_;
    std::string part_;
    std::string threads_;
    std::string ascDir_;
    std::string statistic_;
    std::string hourly_;
};

} // namespace

std::unique_ptr<Command> MakeSiteCommand(CLI::App& program)
{
    return std::make_unique<SiteCommand>(program);
}

#include "analysis/sitetab.h"

#include <QCoreApplication>
#include <QFileDialog>
#include <QFileInfo>
#include <QHeaderView>
#include <QMessageBox>
#include <QSettings>
#include <QTableWidget>
#include <QTimer>
#include <algorithm>

#include "app/assistant.h"
#include "charts/charts.h"
#include "formats/errors.h"
#include "analysis/fieldreader.h"
#include "analysis/filedialogs.h"
#include "formats/gridresults.h"
#include "formats/numbertext.h"
#include "formats/outputfile.h"
#include "formats/outputformat.h"
#include "charts/plotview.h"
#include "analysis/siteeditor.h"
#include "analysis/sitemap.h"
#include "analysis/siterunfields.h"
#include "formats/sitefile.h"
#include "formats/sitefiletext.h"
#include "report/sitereport.h"
#include "formats/siteresults.h"
#include "analysis/sitetexts.h"
#include "ui_sitetab.h"
#include "formats/weatherlisting.h"

namespace {

QTableWidgetItem* Cell(const QString& text, bool number = false)
{
    auto* item = new QTableWidgetItem(text);
    item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
    if (number)
        item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return item;
}

} // namespace

// A map asked for: the statistic of a run.
struct SiteTab::MapRequest {
    std::shared_ptr<const SiteAnalysis> analysis;
    std::size_t statistic = 0;
};

SiteTab::SiteTab(QWidget* parent)
    : AnalysisTab(parent), ui(std::make_unique<Ui::SiteTab>()), separator_(LocaleDecimalSeparator())
{
    ui->setupUi(this);
    // The results get the larger part; the map most of theirs, the
    // receptor's statistics a strip under it.
    ui->siteSplitter->setStretchFactor(0, 2);
    ui->siteSplitter->setStretchFactor(1, 3);
    ui->siteSplitter->setSizes({330, 670});
    ui->siteMapSplitter->setStretchFactor(0, 3);
    ui->siteMapSplitter->setStretchFactor(1, 1);
    ui->siteMapSplitter->setSizes({750, 250});
    for (QTableWidget* table : {ui->receptorTable, ui->topTable}) {
        table->setEditTriggers(QAbstractItemView::NoEditTriggers);
        table->verticalHeader()->hide();
        table->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
        table->horizontalHeader()->setStretchLastSection(true);
    }
    ui->receptorTable->setColumnCount(3);
    ui->receptorTable->setHorizontalHeaderLabels({QCoreApplication::translate("SiteTab", "Величина"),
                                                  QCoreApplication::translate("SiteTab", "Значение"),
                                                  QCoreApplication::translate("SiteTab", "Конец блока")});
    ui->topTable->setColumnCount(5);
    ui->topTable->setHorizontalHeaderLabels(
        {QCoreApplication::translate("SiteTab", "Период"), QCoreApplication::translate("SiteTab", "№"),
         ConcentrationTitle(), QCoreApplication::translate("SiteTab", "Приёмник"),
         QCoreApplication::translate("SiteTab", "Конец блока")});
    ui->topTable->setSelectionBehavior(QAbstractItemView::SelectRows);

    for (PlotView* view : {ui->siteMapView, ui->windRoseView, ui->sharesView})
        setUpChartView(view);
    SetChart(ui->windRoseView, new QChart);
    ui->windRoseView->chart()->setTitle(QCoreApplication::translate("SiteTab", "Откройте файл погоды"));

    connect(ui->openSiteButton, &QPushButton::clicked, this, &SiteTab::chooseSite);
    connect(ui->saveSiteButton, &QPushButton::clicked, this, &SiteTab::keepSite);
    connect(ui->openWeatherButton, &QPushButton::clicked, this, &SiteTab::chooseWeather);
    for (QLineEdit* field : {ui->averagingEdit, ui->ranksEdit, ui->percentilesEdit, ui->limitsEdit,
                             ui->levelsEdit}) {
        connect(field, &QLineEdit::textChanged, this, [this, field] {
            if (ClearMark(field))
                emit marksChanged();
        });
        connect(field, &QLineEdit::returnPressed, this, &AnalysisTab::runRequested);
    }
    connect(ui->siteEditor, &SiteEditor::siteChanged, this, [this] {
        if (ClearMark(ui->siteEditor))
            emit marksChanged();
        // The weather's classes, lid and hours depend on the site's keys.
        if (!weatherPath_.isEmpty() && currentWeatherSite() != weatherSite_)
            loadWeather();
    });
    connect(ui->statisticCombo, &QComboBox::currentIndexChanged, this, &SiteTab::requestMap);
    connect(ui->sharesPeriodCombo, &QComboBox::currentIndexChanged, this, &SiteTab::showShares);
    connect(ui->siteResultTabs, &QTabWidget::currentChanged, this, [this] {
        if (ui->siteResultTabs->currentWidget() == ui->sharesPage)
            showShares();
        emit commandsChanged();
    });
    connect(ui->topTable, &QTableWidget::cellClicked, this, [this](int row) {
        const QVariant receptor = ui->topTable->item(row, 0)->data(Qt::UserRole);
        if (receptor.isValid())
            showReceptor(receptor.toULongLong());
    });
    connect(ui->siteMapView, &PlotView::cellClicked, this, [this](std::size_t i, std::size_t j) {
        if (shownGrid_)
            showReceptor(GridReceptor(*shownGrid_, i, j));
    });
    connect(&worker_, &BackgroundJob::finished, this, [this](bool, const QString& message) {
        if (!message.isEmpty())
            ui->weatherSummaryLabel->setText(message);
        startNext();
        if (!worker_.running())
            emit settled();
    });
}

SiteTab::~SiteTab() = default;

QList<QWidget*> SiteTab::markableFields() const
{
    return {ui->siteEditor, ui->openWeatherButton, ui->averagingEdit, ui->ranksEdit,
            ui->percentilesEdit, ui->limitsEdit, ui->levelsEdit};
}

// --- The site and the weather ---------------------------------------------

void SiteTab::openSite(const QString& path)
{
    ui->siteEditor->setSite(ReadSiteFile(QFile::encodeName(path).toStdString()), separator_);
    ui->siteEditor->setProperty("siteFile", path);
}

bool SiteTab::saveSite(const QString& path)
{
    const std::optional<Site> site = ui->siteEditor->readSite(separator_);
    if (!site)
        return false;
    OutputFile file(path);
    file.stream() << SiteFileText(*site);
    file.Commit();
    ui->siteEditor->setProperty("siteFile", path);
    return true;
}

void SiteTab::chooseSite()
{
    const QString path = AskOpenPath(this, QStringLiteral("openSiteDialog"),
                                     QCoreApplication::translate("SiteTab", "Открыть площадку"),
                                     {QCoreApplication::translate("SiteTab", "Площадка TOML (*.toml)"),
                                      QCoreApplication::translate("SiteTab", "Все файлы (*)")});
    if (path.isEmpty())
        return;
    try {
        openSite(path);
    } catch (const std::exception& error) {
        QMessageBox::critical(this, window()->windowTitle(),
                              QCoreApplication::translate("SiteTab", "Площадка не открыта: %1")
                                  .arg(QString::fromUtf8(error.what())));
    }
}

void SiteTab::keepSite()
{
    const QString path = AskSavePath(
        this, QStringLiteral("saveSiteDialog"), QCoreApplication::translate("SiteTab", "Сохранить площадку"),
        {QCoreApplication::translate("SiteTab", "Площадка TOML (*.toml)")}, QStringLiteral("site"));
    if (path.isEmpty())
        return;
    try {
        if (!saveSite(path))
            QMessageBox::warning(
                this, window()->windowTitle(),
                QCoreApplication::translate("SiteTab",
                                            "Площадка не сохранена: исправьте отмеченные ячейки и поля."));
    } catch (const std::exception& error) {
        QMessageBox::critical(this, window()->windowTitle(),
                              QCoreApplication::translate("SiteTab", "Площадка не сохранена: %1")
                                  .arg(QString::fromUtf8(error.what())));
    }
}

void SiteTab::chooseWeather()
{
    const QString path =
        AskOpenPath(this, QStringLiteral("openWeatherDialog"),
                    QCoreApplication::translate("SiteTab", "Открыть файл погоды"),
                    {QCoreApplication::translate("SiteTab", "Погода: ISC, CSV, NOAA ISD (*)")});
    if (!path.isEmpty())
        openWeather(path);
}

void SiteTab::openWeather(const QString& path)
{
    weatherPath_ = path;
    if (ClearMark(ui->openWeatherButton))
        emit marksChanged();
    ui->weatherFileLabel->setText(
        QCoreApplication::translate("SiteTab", "Файл погоды: %1").arg(QFileInfo(path).fileName()));
    ui->weatherFileLabel->setToolTip(path);
    loadWeather();
}

std::optional<WeatherSite> SiteTab::currentWeatherSite() const
{
    return ui->siteEditor->weatherSite();
}

void SiteTab::loadWeather()
{
    weatherWanted_ = true;
    ui->weatherSummaryLabel->setText(QCoreApplication::translate("SiteTab", "Чтение погоды…"));
    startNext();
}

void SiteTab::showWeather(std::shared_ptr<const SiteWeather> weather)
{
    weather_ = std::move(weather);
    ui->weatherSummaryLabel->setText(WeatherSummaryText(weather_->summary));
    WindRosePlotData rose;
    rose.title =
        QCoreApplication::translate("SiteTab", "Роза ветров: %1").arg(QFileInfo(weatherPath_).fileName());
    rose.rose = CountWindRose(weather_->hours);
    rose.separator = separator_;
    SetChart(ui->windRoseView, CreateWindRoseChart(rose));
    emit commandsChanged();
}

// --- The tab's worker -------------------------------------------------------

void SiteTab::startNext()
{
    if (worker_.running())
        return;
    if (weatherWanted_) {
        weatherWanted_ = false;
        const std::optional<WeatherSite> site = currentWeatherSite();
        weatherSite_ = site;
        if (!site) {
            ui->weatherSummaryLabel->setText(QCoreApplication::translate(
                "SiteTab", "Погода не прочитана: исправьте широту, долготу или часовой пояс площадки."));
            emit settled();
            return;
        }
        const std::string path = QFile::encodeName(weatherPath_).toStdString();
        worker_.start([this, path, site = *site](std::stop_token, const BackgroundJob::Progress&) {
            auto weather = std::make_shared<const SiteWeather>(ReadSiteWeather(path, site));
            return [this, weather] { showWeather(weather); };
        });
        return;
    }
    if (mapWanted_ && analysis_) {
        mapWanted_ = false;
        const int index = ui->statisticCombo->currentIndex();
        if (index < 0)
            return;
        MapRequest request{analysis_, std::size_t(index)};
        const QChar separator = separator_;
        worker_.start([this, request, separator](std::stop_token, const BackgroundJob::Progress&) {
            const SiteMap built = BuildSiteMap(request.analysis, request.statistic, separator);
            return [this, request, grid = built.grid, map = built.map] {
                if (request.analysis != analysis_)
                    return;
                shownGrid_ = grid;
                showMap(request.statistic, map ? CreateMapChart(*map) : nullptr);
            };
        });
    }
}

// --- Running ------------------------------------------------------------------

std::optional<AnalysisRun> SiteTab::prepareRun(FieldReader& reader, const StackFields&, QChar separator)
{
    separator_ = separator;
    const std::optional<Site> site = ui->siteEditor->readSite(separator_);
    if (!site)
        reader.reject(ui->siteEditor, ui->siteEditor->marks().join(QStringLiteral("; ")));
    if (weatherPath_.isEmpty())
        reader.reject(ui->openWeatherButton, QCoreApplication::translate("SiteTab", "Откройте файл погоды."));
    const SiteRunOptions options = ReadSiteRunOptions(reader, ui->averagingEdit, ui->ranksEdit,
                                                      ui->percentilesEdit, ui->limitsEdit);
    std::vector<double> levels = reader.numbers(ui->levelsEdit);
    if (std::ranges::any_of(levels, [](double level) { return !(level > 0); }))
        reader.reject(ui->levelsEdit,
                      QCoreApplication::translate("SiteTab", "Уровни изолиний должны быть больше 0."));
    if (!reader.ok())
        return std::nullopt;

    const std::string path = QFile::encodeName(weatherPath_).toStdString();
    return AnalysisRun{
        QCoreApplication::translate("SiteTab", "Расчёт площадки…"), true,
        [this, site = *site, path, options, levels, separator](std::stop_token stop,
                                                               const BackgroundJob::Progress& progress) {
            std::shared_ptr<const SiteAnalysis> analysis =
                AnalyseSite(site, path, options, levels, progress, stop);
            MapRequest request{analysis, FirstMapped(analysis->statistics, analysis->options)};
            const SiteMap built = analysis->results.cancelled || analysis->statistics.empty()
                                      ? SiteMap{}
                                      : BuildSiteMap(analysis, request.statistic, separator);
            return [this, request, grid = built.grid, map = built.map] { showRun(request, grid, map); };
        }};
}

// A run finished, on the window's thread: its tables, then in an event of its
// own its first map, made ready on the worker (none where the statistic has
// no values).
void SiteTab::showRun(const MapRequest& request, std::shared_ptr<const Grid> grid,
                      std::shared_ptr<const PreparedMap> map)
{
    std::shared_ptr<const SiteAnalysis> shown = analysis_;
    show(request.analysis);
    // The map in an event of its own: each of the two takes some
    // tens of milliseconds on a million receptors.
    shownGrid_ = nullptr;
    mapPending_ = true;
    QTimer::singleShot(0, this, [this, request, grid, map, shown = std::move(shown)]() mutable {
        showRunMap(request, grid, map, std::move(shown));
    });
}

// The run's map, on the window's thread in the event after its tables, unless
// a later run has replaced it meanwhile.
void SiteTab::showRunMap(const MapRequest& request, std::shared_ptr<const Grid> grid,
                         std::shared_ptr<const PreparedMap> map, std::shared_ptr<const SiteAnalysis> shown)
{
    mapPending_ = false;
    if (request.analysis != analysis_)
        return;
    shownGrid_ = grid;
    showMap(request.statistic, map ? CreateMapChart(*map) : nullptr);
    // A run of a million receptors takes half a second to free: not on the
    // window's thread, which does not wait either for the freeing of the run
    // before.
    disposer_ = ReleaseApart(std::move(shown), std::move(disposer_));
    emit settled();
}

void SiteTab::show(std::shared_ptr<const SiteAnalysis> analysis)
{
    analysis_ = std::move(analysis);
    const SiteAnalysis& run = *analysis_;
    {
        const QSignalBlocker blocker(ui->statisticCombo);
        ui->statisticCombo->clear();
        for (const Statistic& statistic : run.statistics)
            ui->statisticCombo->addItem(StatisticWords(statistic, run.options, separator_));
        ui->statisticCombo->setCurrentIndex(int(FirstMapped(run.statistics, run.options)));
    }
    {
        const QSignalBlocker blocker(ui->sharesPeriodCombo);
        ui->sharesPeriodCombo->clear();
        for (int hours : run.options.periods)
            ui->sharesPeriodCombo->addItem(PeriodWords(hours));
    }
    showTop();
    showShares();
    ui->receptorTable->setRowCount(0);
    ui->receptorLabel->setText(QCoreApplication::translate(
        "SiteTab", "Щёлкните приёмник на карте или в таблице наибольших значений."));
    QString summary =
        QCoreApplication::translate("SiteTab", "Приёмников: %1, часов погоды: %2 (штиль %3, без данных %4).")
            .arg(run.results.receptors.size())
            .arg(run.results.weather.hours)
            .arg(run.results.weather.calm)
            .arg(run.results.weather.missing);
    if (run.results.faults > 0)
        summary +=
            QCoreApplication::translate(
                "SiteTab", " Модель дала ошибку в %1 часах приёмников; эти часы не вошли в их значения.")
                .arg(run.results.faults);
    ui->siteSummaryLabel->setText(summary);
    emit commandsChanged();
}

void SiteTab::requestMap()
{
    mapWanted_ = true;
    startNext();
}

void SiteTab::showMap(std::size_t statistic, QChart* chart)
{
    shownStatistic_ = statistic;
    if (!chart) {
        chart = new QChart;
        chart->setTitle(
            analysis_->site.grid
                ? QCoreApplication::translate(
                      "SiteTab", "У этой величины нет значений: в погоде меньше блоков, чем этот ранг")
                : QCoreApplication::translate("SiteTab", "У площадки нет сетки приёмников: карты нет"));
    }
    SetChart(ui->siteMapView, chart);
    emit commandsChanged();
}

void SiteTab::showReceptor(std::size_t receptor)
{
    const SiteAnalysis& run = *analysis_;
    ui->receptorLabel->setText(QCoreApplication::translate("SiteTab", "Приёмник %1")
                                   .arg(ReceptorWords(run.results.receptors[receptor], separator_)));
    const ReceptorStatistics& statistics = run.results.statistics[receptor];
    ui->receptorTable->setRowCount(int(run.statistics.size()) + 1);
    for (std::size_t s = 0; s < run.statistics.size(); ++s) {
        const Statistic& statistic = run.statistics[s];
        const int row = int(s);
        ui->receptorTable->setItem(row, 0, Cell(QString::fromStdString(statistic.name)));
        ui->receptorTable->item(row, 0)->setToolTip(StatisticWords(statistic, run.options, separator_));
        const QString value = StatisticValueText(statistic, StatisticValue(statistics, statistic), separator_);
        ui->receptorTable->setItem(row, 1, Cell(value, true));
        QString end;
        if (statistic.kind == Statistic::Kind::Rank) {
            if (const std::optional<RankedValue>& ranked = statistics.periods[statistic.period].ranks[statistic.index])
                end = QString::fromStdString(BlockEndText(ranked->end));
        }
        ui->receptorTable->setItem(row, 2, Cell(end));
    }
    const int last = int(run.statistics.size());
    ui->receptorTable->setItem(last, 0, Cell(QStringLiteral("faults")));
    ui->receptorTable->item(last, 0)->setToolTip(
        QCoreApplication::translate("SiteTab", "Часы, когда модель дала ошибку"));
    ui->receptorTable->setItem(last, 1, Cell(QString::number(statistics.faults), true));
    ui->receptorTable->setItem(last, 2, Cell(QString()));
}

void SiteTab::showTop()
{
    const SiteAnalysis& run = *analysis_;
    int rows = 0;
    for (const std::vector<TopValue>& values : run.results.top)
        rows += int(values.size());
    ui->topTable->setRowCount(rows);
    int row = 0;
    for (std::size_t p = 0; p < run.results.top.size(); ++p) {
        const bool whole = run.options.periods[p] == kWholePeriod;
        for (std::size_t k = 0; k < run.results.top[p].size(); ++k, ++row) {
            const TopValue& top = run.results.top[p][k];
            ui->topTable->setItem(row, 0, Cell(PeriodWords(run.options.periods[p])));
            ui->topTable->item(row, 0)->setData(Qt::UserRole, qulonglong(top.receptor));
            ui->topTable->setItem(row, 1, Cell(QString::number(k + 1), true));
            ui->topTable->setItem(row, 2, Cell(TableConcentration(top.concentration, separator_), true));
            ui->topTable->setItem(row, 3, Cell(ReceptorWords(run.results.receptors[top.receptor], separator_)));
            ui->topTable->setItem(row, 4,
                                  Cell(whole ? QCoreApplication::translate("SiteTab", "среднее")
                                             : QString::fromStdString(BlockEndText(top.end))));
        }
    }
}

void SiteTab::showShares()
{
    // Drawn when shown: a chart less to build when a run ends.
    const int period = ui->sharesPeriodCombo->currentIndex();
    if (!analysis_ || period < 0 || ui->siteResultTabs->currentWidget() != ui->sharesPage)
        return;
    const SiteAnalysis& run = *analysis_;
    ContributionPlotData data;
    data.title = QCoreApplication::translate("SiteTab", "Вклад источников в наибольшее значение: %1")
                     .arg(PeriodWords(run.options.periods[period]));
    const std::vector<double>& shares = run.results.contributions[period];
    for (std::size_t s = 0; s < shares.size(); ++s)
        data.shares.emplace_back(QString::fromStdString(run.site.sources[s].name), shares[s]);
    data.separator = separator_;
    SetChart(ui->sharesView, CreateContributionChart(data));
}

// --- Files ----------------------------------------------------------------------

bool SiteTab::hasChart() const
{
    if (!analysis_)
        return weather_ != nullptr;
    return ui->siteResultTabs->currentWidget() != ui->topPage;
}

QStringList SiteTab::resultFilters() const
{
    return {QStringLiteral("CSV (*.csv)"), QStringLiteral("JSON (*.json)"),
            QCoreApplication::translate("SiteTab", "ESRI ASCII, величина на карте (*.asc)")};
}

void SiteTab::saveResults(const QString& path, const QString& filter) const
{
    const SiteAnalysis& run = *analysis_;
    const QString kind = ResultKind(path, filter);
    if (kind == u"asc" && !shownGrid_)
        throw OutputError(
            QCoreApplication::translate("SiteTab", "у величины на карте нет сетки приёмников").toStdString());
    OutputFile file(path);
    if (kind == u"asc")
        WriteEsriGrid(file.stream(), *shownGrid_, run.site.grid->xStep, run.site.grid->yStep);
    else
        WriteSiteResults(file.stream(),
                         OutputStyle{kind == u"json" ? OutputFormat::Json : OutputFormat::Csv, u'.'}, run.site,
                         run.options, run.results);
    file.Commit();
}

void SiteTab::saveChart(const QString& path) const
{
    PlotView* view = !analysis_                                                ? ui->windRoseView
                     : ui->siteResultTabs->currentWidget() == ui->sharesPage ? ui->sharesView
                                                                              : ui->siteMapView;
    SaveChart(view->chart(), path);
}

void SiteTab::saveReport(const QString& path) const
{
    const SiteAnalysis& run = *analysis_;
    SiteReport report;
    report.site = &run.site;
    report.options = &run.options;
    report.weatherFile = QString::fromStdString(run.weather.path);
    report.hours = &run.weather.hours;
    report.results = &run.results;
    report.separator = separator_;
    WriteSiteReport(report, path);
}

// --- Settings ---------------------------------------------------------------------

void SiteTab::restoreSettings(QSettings& settings)
{
    for (QLineEdit* field : {ui->averagingEdit, ui->ranksEdit, ui->percentilesEdit, ui->limitsEdit, ui->levelsEdit})
        field->setText(settings.value(field->objectName(), field->text()).toString());
    const QString site = settings.value(QStringLiteral("siteFile")).toString();
    if (!site.isEmpty() && QFileInfo::exists(site)) {
        try {
            openSite(site);
        } catch (const std::exception&) {
            // A file changed since into one that no longer reads is left for the user to open.
        }
    }
    const QString weather = settings.value(QStringLiteral("weatherFile")).toString();
    if (!weather.isEmpty() && QFileInfo::exists(weather))
        openWeather(weather);
}

void SiteTab::storeSettings(QSettings& settings) const
{
    for (QLineEdit* field : {ui->averagingEdit, ui->ranksEdit, ui->percentilesEdit, ui->limitsEdit, ui->levelsEdit})
        settings.setValue(field->objectName(), field->text());
    settings.setValue(QStringLiteral("siteFile"), ui->siteEditor->property("siteFile"));
    settings.setValue(QStringLiteral("weatherFile"), weatherPath_);
}

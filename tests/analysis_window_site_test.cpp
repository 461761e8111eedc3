// The site tab of the analysis window as a user meets it: sources pasted
// from a spreadsheet, receptors typed, a weather file chosen in the window's
// dialog, "Рассчитать" clicked. What the tab shows and writes is checked
// against the site engine run here on its own, and against veltrane-cli
// site run on the site file the tab saved.

#include "tests/analysis_window_fixture.h"

#include <QAbstractItemModel>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QElapsedTimer>
#include <QFile>
#include <QFileDialog>
#include <QGroupBox>
#include <QLabel>
#include <QLegendMarker>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QSettings>
#include <QTabBar>
#include <QTabWidget>
#include <QTableView>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTimer>
#include <QXYSeries>
#include <QtTest>
#include <chrono>
#include <fstream>
#include <functional>
#include <memory>

#include "analysis/analysiswindow.h"
#include "app/assistant.h"
#include "charts/chartformat.h"
#include "formats/outputformat.h"
#include "charts/plotview.h"
#include "analysis/siteanalysis.h"
#include "analysis/siteeditor.h"
#include "formats/sitefile.h"
#include "tests/sitefiles.h"
#include "formats/siteresults.h"
#include "analysis/sitetab.h"
#include "weather/weatherfile.h"
#include "formats/weatherlisting.h"

namespace {

// The sources of the site file as a spreadsheet copies them, a header row
// first and "," decimals.
const char* const kSourceRows = "name\tx\ty\temission\tstack-height\tstack-diameter\texit-velocity\tgas-temperature\n"
                                "boiler\t0\t0\t100\t50\t1\t10\t150\n"
                                "dryer\t300\t-200\t20\t20\t0,5\t8\t80\n";
const char* const kPointRows = "school\t800\t300\r\nclinic, north\t-200\t1200\r\n";

QByteArray FileBytes(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The statistics the tests ask for, as typed and as the engine takes them.
const QString kLimits = QStringLiteral("24-hour=5 1-hour=40");
const QString kPercentiles = QStringLiteral("99");

SiteRunOptions Options()
{
    SiteRunOptions options;
    options.percentiles = {{99, "99"}};
    options.limits = {{24, 5}, {1, 40}};
    return options;
}

} // namespace

class SiteTabTest : public AnalysisWindowFixture {
    Q_OBJECT

private slots:
    void pastedSiteRunsAsTheEngineAndTheCommandLine();
    void badCellsAndFieldsAreMarkedWithTheirReasons();
    void longRunIsCancelledWhileTheWindowAnswers();
    void runLargerThanTheMemoryIsRefusedWithItsFigure();
    void siteAndWeatherComeBackAtTheNextStart();

private:
    // The site file and the weather in the test's folder.
    void writeFiles();
    void paste(const char* view, const QString& text);
    void typeSite();
    // Waits until the site tab has read its weather and built its map.
    bool settle();
    bool choose(const char* button, const QString& dialog, const QString& path)
    {
        return chooseFile(find<QAbstractButton>(button), dialog, path);
    }

    QString sitePath;
    QString weatherPath;
};

void SiteTabTest::writeFiles()
{
    sitePath = folder.filePath("plant.toml");
    weatherPath = folder.filePath("hours.csv");
    std::ofstream(sitePath.toStdString()) << kSite;
    std::ofstream(weatherPath.toStdString()) << Weather();
}

void SiteTabTest::paste(const char* view, const QString& text)
{
    auto* table = find<QTableView>(view);
    table->setFocus();
    table->setCurrentIndex(table->model()->index(0, 0));
    QApplication::clipboard()->setText(text);
    QTest::keyClick(table, Qt::Key_V, Qt::ControlModifier);
}

// The site of kSite, typed and pasted.
void SiteTabTest::typeSite()
{
    writeFiles();
    showPage(Page::Site);
    // The single-stack fields make room for the site's own.
    QVERIFY(!find<QWidget>("sourceBox")->isVisible());
    paste("sourcesView", QString::fromUtf8(kSourceRows));
    paste("pointsView", QString::fromUtf8(kPointRows));
    find<QGroupBox>("gridGroup")->setChecked(true);
    find<QGroupBox>("polarGroup")->setChecked(true);
    type("xFromEdit", "-1000");
    type("xToEdit", "1000");
    type("xStepEdit", "500");
    type("yFromEdit", "-1000");
    type("yToEdit", "1000");
    type("yStepEdit", "1000");
    type("polarXEdit", "0");
    type("polarYEdit", "0");
    type("directionsEdit", "4");
    type("distancesEdit", "500 1500");
    // Rural, the second of the two.
    find<QComboBox>("terrainCombo")->setCurrentIndex(1);
    type("percentilesEdit", kPercentiles);
    type("limitsEdit", kLimits);
}

bool SiteTabTest::settle()
{
    auto* tab = find<SiteTab>("SiteTab");
    return QTest::qWaitFor([tab] { return !tab->busy(); }, 30000);
}

// --- A site from typing to files --------------------------------------------

void SiteTabTest::pastedSiteRunsAsTheEngineAndTheCommandLine()
{
    typeSite();
    QCOMPARE(find<QLabel>("receptorCountLabel")->text(), QStringLiteral("Приёмников: 25"));

    // The weather is summed up and its rose drawn before any run.
    QVERIFY(choose("openWeatherButton", "openWeatherDialog", weatherPath));
    QVERIFY(settle());
    const Site site = ParseSiteFile(kSite, "plant.toml");
    const std::vector<WeatherHour> hours = ReadWeather(weatherPath.toStdString(), std::nullopt, site.weather);
    QCOMPARE(find<QLabel>("weatherSummaryLabel")->text(), WeatherSummaryText(Summarize(hours)));
    QVERIFY(find<PlotView>("windRoseView")->chart()->title().contains(QStringLiteral("hours.csv")));

    // The site saved is the site file's site.
    const QString saved = folder.filePath("saved.toml");
    QFile::remove(saved);
    QVERIFY(choose("saveSiteButton", "saveSiteDialog", saved));
    const Site typed = ReadSiteFile(saved.toStdString());
    QCOMPARE(typed.sources.size(), site.sources.size());
    QCOMPARE(typed.sources[1].stackDiameter, 0.5);
    QCOMPARE(typed.points[1].name, std::string("clinic, north"));
    QCOMPARE(typed.urban, site.urban);
    QCOMPARE(SiteReceptors(typed).size(), kReceptors);

    QVERIFY(calculate() && settle());
    const SiteRunOptions options = Options();
    const SiteResults engine = RunSite(site, hours, options, PartOf(kReceptors, 1, 1));
    const std::vector<Statistic> statistics = SiteStatistics(options);
    const auto named = [&](const char* name) {
        return std::size_t(std::ranges::find_if(statistics, [&](const Statistic& s) { return s.name == name; }) -
                           statistics.begin());
    };

    // The map shows the 24-hour highest with the engine's greatest value.
    const std::size_t highest = named("24-hour-rank1");
    const std::optional<std::size_t> greatest = GreatestReceptor(engine, statistics[highest]);
    QVERIFY(greatest.has_value());
    const QChar separator = LocaleDecimalSeparator();
    const double greatestValue = *StatisticValue(engine.statistics[*greatest], statistics[highest]);
    const QString greatestName = QStringLiteral("Наибольшее %1 мкг/м3").arg(FormatLevel(greatestValue, separator));
    auto* map = find<PlotView>("siteMapView");
    QStringList legend;
    for (QAbstractSeries* series : map->chart()->series())
        legend << series->name();
    QVERIFY2(legend.contains(greatestName), qPrintable(legend.join(u'|') + QStringLiteral(" ≠ ") + greatestName));
    QCOMPARE(find<QComboBox>("statisticCombo")->currentIndex(), int(highest));

    // The 24-hour top value, clicked in the table, is the engine's greatest
    // to the last digit shown.
    auto* top = find<QTableWidget>("topTable");
    int first24 = 0;
    while (first24 < top->rowCount() && top->item(first24, 0)->text() != QStringLiteral("24 часа"))
        ++first24;
    QVERIFY(first24 < top->rowCount());
    QCOMPARE(top->item(first24, 2)->text(), TableConcentration(greatestValue, separator));
    top->setCurrentCell(first24, 0);
    QTest::mouseClick(top->viewport(), Qt::LeftButton, {}, top->visualItemRect(top->item(first24, 0)).center());
    QTRY_COMPARE(find<QTableWidget>("receptorTable")->item(int(highest), 1)->text(),
                 TableConcentration(greatestValue, separator));

    // A receptor clicked lists its statistics.
    const std::size_t i = 3;
    const std::size_t j = 1;
    const SiteReceptor& receptor = engine.receptors[j * kGridColumns + i];
    auto* chart = map->chart();
    const QPointF at = chart->mapToPosition(QPointF(receptor.x, receptor.y), chart->series().first());
    QTest::mouseClick(map->viewport(), Qt::LeftButton, {}, map->mapFromScene(chart->mapToScene(at)));
    auto* table = find<QTableWidget>("receptorTable");
    QTRY_COMPARE(table->rowCount(), int(statistics.size()) + 1);
    for (std::size_t s = 0; s < statistics.size(); ++s) {
        const std::optional<double> value = StatisticValue(engine.statistics[j * kGridColumns + i], statistics[s]);
        QCOMPARE(table->item(int(s), 0)->text(), QString::fromStdString(statistics[s].name));
        QCOMPARE(table->item(int(s), 1)->text(),
                 !value ? QStringLiteral("—")
                 : statistics[s].kind == Statistic::Kind::Exceedances
                     ? QString::number(static_cast<long long>(*value))
                     : TableConcentration(*value, separator));
    }

    // The sources' shares of a period's greatest value, drawn when shown.
    find<QTabWidget>("siteResultTabs")->setCurrentWidget(find<QWidget>("sharesPage"));
    auto* shares = find<PlotView>("sharesView");
    QCOMPARE(shares->chart()->title(), QStringLiteral("Вклад источников в наибольшее значение: 1 час"));
    QVERIFY(!shares->chart()->series().isEmpty());
    find<QTabWidget>("siteResultTabs")->setCurrentWidget(find<QWidget>("siteMapPage"));

    // Every file is veltrane-cli's for the saved site and the weather.
    const QString cliFolder = folder.filePath("cli");
    QDir(cliFolder).removeRecursively();
    QDir().mkpath(cliFolder);
    const QStringList common{"site",   saved,        "--weather", weatherPath, "--percentiles",
                             kPercentiles, "--limit", "24-hour=5", "1-hour=40"};
    for (const char* format : {"csv", "json"}) {
        const QString ours = folder.filePath(QStringLiteral("ours.") + QLatin1String(format));
        const QString theirs = folder.filePath(QStringLiteral("theirs.") + QLatin1String(format));
        QFile::remove(ours);
        QVERIFY(choose("saveResultsButton", "saveResultsDialog", ours));
        QProcess cli;
        cli.start(QStringLiteral(VELTRANE_CLI), common + QStringList{"--format", format, "-o", theirs});
        QVERIFY(cli.waitForFinished(60000));
        QVERIFY2(cli.exitCode() == 0, cli.readAllStandardError().constData());
        QVERIFY(FileBytes(ours).size() > 500);
        QCOMPARE(FileBytes(ours), FileBytes(theirs));
    }
    QProcess cli;
    cli.start(QStringLiteral(VELTRANE_CLI), common + QStringList{"--format", "csv", "-o",
                                                                 folder.filePath("unused.csv"), "--asc-dir", cliFolder});
    QVERIFY(cli.waitForFinished(60000));
    QVERIFY2(cli.exitCode() == 0, cli.readAllStandardError().constData());
    const QString asc = folder.filePath("ours.asc");
    QVERIFY(choose("saveResultsButton", "saveResultsDialog", asc));
    QCOMPARE(FileBytes(asc), FileBytes(cliFolder + "/24-hour-rank1.asc"));

    // Another statistic is mapped off the window's thread.
    auto* combo = find<QComboBox>("statisticCombo");
    combo->setCurrentIndex(int(named("period-mean")));
    QVERIFY(settle());
    QVERIFY(map->chart()->title().contains(QStringLiteral("period-mean")));

    // The charts and the report.
    for (const char* name : {"map.png", "map.svg"}) {
        const QString path = folder.filePath(name);
        QVERIFY(choose("saveChartButton", "saveChartDialog", path));
        QVERIFY(FileBytes(path).size() > 1000);
    }
    const QString report = folder.filePath("report.pdf");
    QVERIFY(chooseFile(find<QAction>("reportAction"), "saveReportDialog", report));
    QProcess text;
    text.start(QStringLiteral("pdftotext"), {report, QStringLiteral("-")});
    QVERIFY(text.waitForFinished(30000));
    const QString words = QString::fromUtf8(text.readAllStandardOutput());
    QVERIFY2(words.contains(TableConcentration(*StatisticValue(engine.statistics[*greatest], statistics[highest]),
                                               separator)),
             qPrintable(words.left(2000)));
    QVERIFY(words.contains(QStringLiteral("dryer")));
}

// --- Faults -------------------------------------------------------------------

void SiteTabTest::badCellsAndFieldsAreMarkedWithTheirReasons()
{
    typeSite();
    QVERIFY(choose("openWeatherButton", "openWeatherDialog", weatherPath));
    QVERIFY(settle());
    auto* sources = find<QTableView>("sourcesView")->model();
    const QModelIndex emission = sources->index(1, 3);
    QVERIFY(sources->setData(emission, QStringLiteral("0"), Qt::EditRole));
    type("percentilesEdit", QStringLiteral("100"));
    QTest::mouseClick(find<QPushButton>("runButton"), Qt::LeftButton);

    QVERIFY(sources->data(emission, Qt::ToolTipRole)
                .toString()
                .contains(QStringLiteral("мощность выброса должна быть больше 0, а не 0")));
    const QString messages = find<QLabel>("messageLabel")->text();
    QVERIFY2(messages.contains(QStringLiteral("Процентили: Процентиль должен быть от 90 до 100 (не включая 100), а не 100.")),
             qPrintable(messages));
    QVERIFY2(messages.contains(QStringLiteral("строка 2")), qPrintable(messages));
    QVERIFY(!find<SiteTab>("SiteTab")->hasResults());

    // Mended, the marks go and the run goes through.
    QVERIFY(sources->setData(emission, QStringLiteral("20"), Qt::EditRole));
    type("percentilesEdit", kPercentiles);
    QVERIFY(calculate() && settle());
    QVERIFY2(find<SiteTab>("SiteTab")->hasResults(), qPrintable(find<QLabel>("messageLabel")->text()));
    QVERIFY(!sources->data(emission, Qt::ToolTipRole).toString().contains(QStringLiteral("мощность")));
}

// A long run: the window answers every event soon, and "Отмена" ends the run
// with nothing shown.
void SiteTabTest::longRunIsCancelledWhileTheWindowAnswers()
{
    typeSite();
    type("xFromEdit", "-5000");
    type("xToEdit", "5000");
    type("xStepEdit", "50");
    type("yFromEdit", "-5000");
    type("yToEdit", "5000");
    type("yStepEdit", "50");
    // Two years of hours.
    const QString longWeather = folder.filePath("long.csv");
    {
        std::ofstream out(longWeather.toStdString());
        out << "date,hour,wind-direction,wind-speed,air-temperature,class\n";
        const std::chrono::sys_days first = std::chrono::year(2021) / 1 / 1;
        for (int day = 0; day < 730; ++day) {
            const std::chrono::year_month_day date{first + std::chrono::days(day)};
            for (int hour = 1; hour <= 24; ++hour)
                out << int(date.year()) << '-' << unsigned(date.month()) / 10 << unsigned(date.month()) % 10 << '-'
                    << unsigned(date.day()) / 10 << unsigned(date.day()) % 10 << ',' << hour << ','
                    << (day * 24 + hour) * 7 % 360 << ",3,15,D\n";
        }
    }
    QVERIFY(choose("openWeatherButton", "openWeatherDialog", longWeather));
    QVERIFY(settle());

    auto* run = find<QPushButton>("runButton");
    auto* cancel = find<QPushButton>("cancelButton");
    QTest::mouseClick(run, Qt::LeftButton);
    QVERIFY(!run->isEnabled());
    qint64 longest = 0;
    QElapsedTimer clock;
    clock.start();
    QElapsedTimer gap;
    gap.start();
    while (clock.elapsed() < 1500) {
        QTest::qWait(5);
        longest = std::max(longest, gap.restart());
    }
    QVERIFY2(longest < 50, qPrintable(QStringLiteral("an event waited %1 ms").arg(longest)));
    QTest::mouseClick(cancel, Qt::LeftButton);
    QTRY_VERIFY_WITH_TIMEOUT(run->isEnabled(), 10000);
    QCOMPARE(find<QLabel>("messageLabel")->text(), QStringLiteral("Расчёт прерван."));
    QVERIFY(!find<SiteTab>("SiteTab")->hasResults());
}

void SiteTabTest::runLargerThanTheMemoryIsRefusedWithItsFigure()
{
    typeSite();
    // A million receptors over a century of hours (each New Year's first
    // hour, the rest missing), with the 90th percentile of eight periods:
    // about 1.6 TB.
    type("xFromEdit", "0");
    type("xToEdit", "99900");
    type("xStepEdit", "100");
    type("yFromEdit", "0");
    type("yToEdit", "99900");
    type("yStepEdit", "100");
    type("averagingEdit", "1-hour 2-hour 3-hour 4-hour 6-hour 8-hour 12-hour 24-hour");
    type("percentilesEdit", "90");
    const QString century = folder.filePath("century.csv");
    {
        std::ofstream out(century.toStdString());
        out << "date,hour,wind-direction,wind-speed,air-temperature,class\n";
        for (int year = 1921; year <= 2020; ++year)
            out << year << "-01-01,1,90,3,10,D\n";
        out << "2020-12-31,24,90,3,10,D\n";
    }
    QVERIFY(choose("openWeatherButton", "openWeatherDialog", century));
    QVERIFY(settle());

    auto* run = find<QPushButton>("runButton");
    QTest::mouseClick(run, Qt::LeftButton);
    QTRY_VERIFY_WITH_TIMEOUT(run->isEnabled(), 30000);
    const QString message = find<QLabel>("messageLabel")->text();
    QVERIFY2(message.startsWith(QStringLiteral("Расчёт не удался: расчёту площадки нужно около ")), qPrintable(message));
    QVERIFY2(message.contains(QStringLiteral(" ГБ памяти, а у компьютера её ")), qPrintable(message));
    // The tab has no parts to offer.
    QVERIFY2(message.contains(QStringLiteral(": возьмите меньше приёмников, процентили выше")), qPrintable(message));
    QVERIFY2(message.endsWith(QStringLiteral("или погоду за более короткий срок")), qPrintable(message));
    QVERIFY(!find<SiteTab>("SiteTab")->hasResults());
}

void SiteTabTest::siteAndWeatherComeBackAtTheNextStart()
{
    writeFiles();
    showPage(Page::Site);
    QVERIFY(choose("openSiteButton", "openSiteDialog", sitePath));
    QVERIFY(choose("openWeatherButton", "openWeatherDialog", weatherPath));
    QVERIFY(settle());
    type("limitsEdit", kLimits);
    window->close();
    window = std::make_unique<AnalysisWindow>();
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    QVERIFY(settle());
    QCOMPARE(find<QLineEdit>("limitsEdit")->text(), kLimits);
    QCOMPARE(find<QLabel>("receptorCountLabel")->text(), QStringLiteral("Приёмников: 25"));
    QVERIFY(find<QLabel>("weatherSummaryLabel")->text().startsWith(QStringLiteral("Часов: 48, из них штиль 3")));
}

WINDOW_TEST(SiteTabTest)
#include "analysis_window_site_test.moc"

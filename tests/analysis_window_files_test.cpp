// The files of the window: the results and charts of every tab, read back and
// against veltrane-cli's, and the scenario file.

#include "tests/analysis_window_fixture.h"

class WindowFilesTest : public AnalysisWindowFixture {
    Q_OBJECT

private slots:
    void resultsReadBack_data();
    void resultsReadBack();
    void resultsAgreeWithTheCommandLine_data();
    void resultsAgreeWithTheCommandLine();
    void chartsOpen_data();
    void chartsOpen();
    void reportGivesTheMaximum_data();
    void reportGivesTheMaximum();
    void scenarioSavedAndOpenedAgain();
    void unreadableScenarioChangesNoField();

private:
    // The map tab's grid of these tests: x 100 to 3000 m, y -400 to 400 m,
    // steps of 100 m.
    void typeGrid();
};

void WindowFilesTest::typeGrid()
{
    type("mapXFromEdit", "100");
    type("mapXToEdit", "3000");
    type("mapXStepEdit", "100");
    type("mapYFromEdit", "-400");
    type("mapYToEdit", "400");
    type("mapYStepEdit", "100");
}

void WindowFilesTest::resultsReadBack_data()
{
    QTest::addColumn<Page>("page");
    QTest::addColumn<QString>("filter");
    QTest::addColumn<QString>("file");
    QTest::newRow("profile CSV") << Page::Profile << "CSV (*.csv)"
                                 << "profile.csv";
    QTest::newRow("profile JSON") << Page::Profile << "JSON (*.json)"
                                  << "profile.json";
    QTest::newRow("worst CSV") << Page::Worst << "CSV (*.csv)"
                               << "worst.csv";
    QTest::newRow("worst JSON") << Page::Worst << "JSON (*.json)"
                                << "worst.json";
    QTest::newRow("map CSV") << Page::Map << "CSV (*.csv)"
                             << "map.csv";
    QTest::newRow("map JSON") << Page::Map << "JSON (*.json)"
                              << "map.json";
    QTest::newRow("map ESRI grid") << Page::Map << "ESRI ASCII grid (*.asc)"
                                   << "map.asc";
}

// Every value of the file is the library's at its point, as veltrane-cli
// writes it: the double nearest to the computed long double.
void WindowFilesTest::resultsReadBack()
{
    QFETCH(Page, page);
    QFETCH(QString, filter);
    QFETCH(QString, file);
    Typed typed;
    typed.cls = page == Page::Worst ? QStringLiteral("Все классы") : QStringLiteral("D");
    typed.limit = QStringLiteral("200");
    typeScenario(typed);
    showPage(page);
    if (page == Page::Map)
        typeGrid();
    QVERIFY(calculate());
    const QString path = folder.filePath(file);
    QVERIFY(chooseFile(find<QPushButton>("saveResultsButton"), "saveResultsDialog", path, filter));
    QVERIFY(QFile::exists(path));

    const Scenario scenario = ScenarioOf(typed);
    const auto exact = [&](double x, double y) {
        const Outcome outcome = ConcentrationAt(scenario, x, y, 0);
        return outcome.ok() ? static_cast<double>(outcome.concentration) : NAN;
    };
    if (page == Page::Profile && file.endsWith(u".csv")) {
        const QList<QStringList> rows = CsvRows(path);
        QCOMPARE(rows.value(0), QStringList({"x", "concentration", "error"}));
        QVERIFY(rows.size() > 100);
        for (const QStringList& row : rows.mid(1)) {
            QCOMPARE(row.size(), 3);
            QCOMPARE(NumberOf(row[1].toStdString()), exact(NumberOf(row[0].toStdString()), 0));
        }
    } else if (page == Page::Profile) {
        const nlohmann::json json = JsonOf(path);
        QVERIFY(json.contains("profile") && json["profile"].size() > 100);
        for (const auto& point : json["profile"])
            QCOMPARE(point["concentration"].get<double>(), exact(point["x"].get<double>(), 0));
        const Maximum maximum = FindMaximum(scenario, 100, 50000, 0, 0);
        QCOMPARE(json["max"]["x"].get<double>(), maximum.x);
        QCOMPARE(json["max"]["concentration"].get<double>(),
                 static_cast<double>(maximum.concentration));
        const std::vector<Stretch> stretches = Exceedances(scenario, 100, 50000, 0, 0, 200);
        QCOMPARE(json["exceeded"].size(), stretches.size());
        QCOMPARE(json["exceeded"][0]["from"].get<double>(), stretches[0].from);
        QCOMPARE(json["exceeded"][0]["to"].get<double>(), stretches[0].to);
    } else if (page == Page::Worst) {
        const std::vector<StabilityClass> classes{"A", "B", "C", "D", "E", "F"};
        const WorstWeather expected = FindWorstWeather(scenario, classes, {}, 100, 50000, 0, 0);
        if (file.endsWith(u".csv")) {
            const QList<QStringList> rows = CsvRows(path);
            QCOMPARE(rows.value(0),
                     QStringList({"class", "wind-speed", "x", "concentration", "error"}));
            QCOMPARE(rows.size(), static_cast<qsizetype>(expected.cases.size() + 1));
            for (std::size_t i = 0; i < expected.cases.size(); ++i) {
                const QStringList& row = rows[static_cast<qsizetype>(i + 1)];
                const WeatherCase& entry = expected.cases[i];
                QCOMPARE(row[0], QString::fromStdString(entry.cls));
                QCOMPARE(NumberOf(row[1].toStdString()), entry.windSpeed);
                QCOMPARE(NumberOf(row[2].toStdString()), entry.maximum->x);
                QCOMPARE(NumberOf(row[3].toStdString()),
                         static_cast<double>(entry.maximum->concentration));
            }
        } else {
            const nlohmann::json json = JsonOf(path);
            const WeatherCase& worst = expected.cases[*expected.worst];
            QCOMPARE(json["cases"].size(), expected.cases.size());
            QCOMPARE(json["worst"]["class"].get<std::string>(), worst.cls);
            QCOMPARE(json["worst"]["wind-speed"].get<double>(), worst.windSpeed);
            QCOMPARE(json["worst"]["x"].get<double>(), worst.maximum->x);
            QCOMPARE(json["worst"]["concentration"].get<double>(),
                     static_cast<double>(worst.maximum->concentration));
            const Averages averages = ScaledAverages(worst.maximum->concentration);
            QCOMPARE(json["averages"]["24-hour"].get<double>(), static_cast<double>(averages.day));
            QCOMPARE(json["averages"]["annual"].get<double>(),
                     static_cast<double>(averages.annual));
        }
    } else if (file.endsWith(u".csv")) {
        const QList<QStringList> rows = CsvRows(path);
        QCOMPARE(rows.value(0), QStringList({"x", "y", "concentration", "error"}));
        QCOMPARE(rows.size(), 30 * 9 + 1);
        // x varies fastest.
        QCOMPARE(rows[1].mid(0, 2), QStringList({"100", "-400"}));
        QCOMPARE(rows[2].mid(0, 2), QStringList({"200", "-400"}));
        for (const QStringList& row : rows.mid(1))
            QCOMPARE(NumberOf(row[2].toStdString()),
                     exact(NumberOf(row[0].toStdString()), NumberOf(row[1].toStdString())));
    } else if (file.endsWith(u".json")) {
        const nlohmann::json json = JsonOf(path);
        QCOMPARE(json["x"].size(), std::size_t(30));
        QCOMPARE(json["y"].size(), std::size_t(9));
        for (std::size_t j = 0; j < 9; ++j)
            for (std::size_t i = 0; i < 30; ++i)
                QCOMPARE(json["concentration"][j][i].get<double>(),
                         exact(json["x"][i].get<double>(), json["y"][j].get<double>()));
    } else {
        QFile grid(path);
        QVERIFY(grid.open(QIODevice::ReadOnly | QIODevice::Text));
        const QStringList lines =
            QString::fromUtf8(grid.readAll()).split(u'\n', Qt::SkipEmptyParts);
        QCOMPARE(lines.value(0).simplified(), QStringLiteral("ncols 30"));
        QCOMPARE(lines.value(1).simplified(), QStringLiteral("nrows 9"));
        // The first row of values is the northernmost, y = 400.
        const QStringList north = lines.value(6).split(u' ', Qt::SkipEmptyParts);
        QCOMPARE(north.size(), 30);
        QCOMPARE(NumberOf(north[0].toStdString()), exact(100, 400));
        const QStringList south = lines.last().split(u' ', Qt::SkipEmptyParts);
        QCOMPARE(NumberOf(south[29].toStdString()), exact(3000, -400));
    }
}

void WindowFilesTest::resultsAgreeWithTheCommandLine_data()
{
    QTest::addColumn<Page>("page");
    QTest::addColumn<QString>("filter");
    QTest::addColumn<QStringList>("command");
    const QStringList grid{"grid",     "--x-from", "100",      "--x-to", "3000",
                           "--x-step", "100",      "--y-from", "-400",   "--y-to",
                           "400",      "--y-step", "100"};
    QTest::newRow("profile CSV") << Page::Profile << "CSV (*.csv)"
                                 << QStringList{"profile", "--format", "csv"};
    QTest::newRow("profile JSON") << Page::Profile << "JSON (*.json)"
                                  << QStringList{"profile", "--format", "json"};
    QTest::newRow("worst CSV") << Page::Worst << "CSV (*.csv)"
                               << QStringList{"worst", "--format", "csv"};
    QTest::newRow("worst JSON") << Page::Worst << "JSON (*.json)"
                                << QStringList{"worst", "--format", "json"};
    QTest::newRow("map CSV") << Page::Map << "CSV (*.csv)" << grid + QStringList{"--format", "csv"};
    QTest::newRow("map JSON") << Page::Map << "JSON (*.json)"
                              << grid + QStringList{"--format", "json"};
    QTest::newRow("map ESRI grid")
        << Page::Map << "ESRI ASCII grid (*.asc)" << grid + QStringList{"--asc"};
}

// The window saves its scenario, and veltrane-cli, given that file and the
// same range, limit and grid, writes the very same bytes as the window.
void WindowFilesTest::resultsAgreeWithTheCommandLine()
{
    QFETCH(Page, page);
    QFETCH(QString, filter);
    QFETCH(QStringList, command);
    Typed typed;
    typed.cls = page == Page::Worst ? QStringLiteral("Все классы") : QStringLiteral("F");
    typed.windSpeed = QStringLiteral("2,5");
    typed.stackHeight = QStringLiteral("62,7");
    typed.rural = true;
    typed.receptorHeight = QStringLiteral("1,5");
    typed.limit = QStringLiteral("150");
    typeScenario(typed);
    showPage(page);
    if (page == Page::Map)
        typeGrid();
    const QString scenario = folder.filePath("agreed.toml");
    QFile::remove(scenario);
    QVERIFY(chooseFile(find<QAction>("saveScenarioAction"), "saveScenarioDialog", scenario));
    QVERIFY(calculate());
    const QString ours =
        folder.filePath(QStringLiteral("ours.") + filter.section(u'.', 1).chopped(1));
    QFile::remove(ours);
    QVERIFY(chooseFile(find<QPushButton>("saveResultsButton"), "saveResultsDialog", ours, filter));

    command << "--scenario" << scenario << "--limit"
            << "150";
    const QString theirs = folder.filePath("theirs");
    QFile::remove(theirs);
    if (command.contains(u"--asc")) {
        command.insert(command.indexOf(u"--asc") + 1, theirs);
    } else {
        command << "-o" << theirs;
    }
    if (page == Page::Profile) {
        // The profile at the window's distances.
        const ProfileAnalysis analysis = AnalyseProfile(
            ScenarioOf(typed), {0, Read(typed.receptorHeight), 100, 50000}, std::nullopt);
        command << "--distances";
        for (const ProfilePoint& point : analysis.curve)
            command << ShortestText(point.x, u'.');
    }
    QProcess cli;
    cli.start(QStringLiteral(VELTRANE_CLI), command);
    QVERIFY(cli.waitForFinished(60000));
    QVERIFY2(cli.exitCode() == 0, cli.readAllStandardError().constData());

    QFile mine(ours);
    QFile other(theirs);
    QVERIFY(mine.open(QIODevice::ReadOnly) && other.open(QIODevice::ReadOnly));
    const QByteArray written = mine.readAll();
    QVERIFY(written.size() > 100);
    QCOMPARE(written, other.readAll());
}

void WindowFilesTest::chartsOpen_data()
{
    QTest::addColumn<Page>("page");
    QTest::addColumn<QString>("file");
    for (const auto& [page, name] :
         {std::pair{Page::Profile, "profile"}, std::pair{Page::Worst, "worst"},
          std::pair{Page::Map, "map"}}) {
        QTest::newRow(qPrintable(QStringLiteral("%1 PNG").arg(name)))
            << page << QStringLiteral("%1.png").arg(name);
        QTest::newRow(qPrintable(QStringLiteral("%1 SVG").arg(name)))
            << page << QStringLiteral("%1.svg").arg(name);
    }
}

void WindowFilesTest::chartsOpen()
{
    QFETCH(Page, page);
    QFETCH(QString, file);
    Typed typed;
    if (page == Page::Worst)
        typed.cls = QStringLiteral("Все классы");
    typeScenario(typed);
    showPage(page);
    QVERIFY(calculate());
    const QString path = folder.filePath(file);
    QVERIFY(chooseFile(find<QPushButton>("saveChartButton"), "saveChartDialog", path,
                       file.endsWith(u".svg") ? QStringLiteral("SVG (*.svg)")
                                              : QStringLiteral("PNG (*.png)")));
    if (file.endsWith(u".png")) {
        const QImage image(path);
        QCOMPARE(image.size(), QSize(1000, 640));
        // Not one colour: the curves or the map are on it.
        QSet<QRgb> colours;
        for (int y = 0; y < image.height(); y += 7)
            for (int x = 0; x < image.width(); x += 7)
                colours.insert(image.pixel(x, y));
        QVERIFY2(colours.size() > 20, qPrintable(QString::number(colours.size())));
    } else {
        QSvgRenderer svg(path);
        QVERIFY(svg.isValid());
        QCOMPARE(svg.viewBox().size(), QSize(1000, 640));
    }
}

void WindowFilesTest::reportGivesTheMaximum_data()
{
    QTest::addColumn<Page>("page");
    QTest::newRow("profile") << Page::Profile;
    QTest::newRow("worst weather") << Page::Worst;
}

// The PDF report of a single-stack tab, read as a reader would read it:
// the maximum (the worst case's on the worst-weather tab) is in its text.
void WindowFilesTest::reportGivesTheMaximum()
{
    QFETCH(Page, page);
    Typed typed;
    if (page == Page::Worst)
        typed.cls = QStringLiteral("Все классы");
    typeScenario(typed);
    showPage(page);
    auto* report = find<QAction>("reportAction");
    QVERIFY(report->isVisible());
    QVERIFY(!report->isEnabled());
    QVERIFY(calculate());
    const QString path = folder.filePath(QStringLiteral("report.pdf"));
    QFile::remove(path);
    QVERIFY(chooseFile(report, "saveReportDialog", path));

    const AxisRange range{0, 0, 100, 50000};
    long double greatest = 0;
    if (page == Page::Profile) {
        greatest = AnalyseProfile(ScenarioOf(typed), range, std::nullopt).maximum->concentration;
    } else {
        const WorstAnalysis worst =
            AnalyseWorst(ScenarioOf(typed), {"A", "B", "C", "D", "E", "F"}, range, std::nullopt);
        greatest = worst.weather.cases[*worst.weather.worst].maximum->concentration;
    }
    QProcess text;
    text.start(QStringLiteral("pdftotext"), {path, QStringLiteral("-")});
    QVERIFY(text.waitForFinished(30000));
    const QString words = QString::fromUtf8(text.readAllStandardOutput());
    QVERIFY2(words.contains(FormatResult(greatest, LocaleDecimalSeparator())), qPrintable(words.left(1500)));
}

void WindowFilesTest::scenarioSavedAndOpenedAgain()
{
    Typed typed;
    typed.stackHeight = QStringLiteral("62,7");
    typed.exitVelocity = QStringLiteral("12.25");
    typed.rural = true;
    typed.cls = QStringLiteral("F");
    typed.crosswind = QStringLiteral("-20");
    typeScenario(typed);
    const QString path = folder.filePath("stack.toml");
    QVERIFY(chooseFile(find<QAction>("saveScenarioAction"), "saveScenarioDialog", path));

    // The file holds exactly the typed values, for veltrane-cli as well.
    const ScenarioValues values = ReadScenarioFile(path.toStdString());
    const auto number = [&](ScenarioKey key) { return std::get<double>(values[key]->value); };
    QCOMPARE(number(ScenarioKey::StackHeight), 62.7);
    QCOMPARE(number(ScenarioKey::ExitVelocity), 12.25);
    QCOMPARE(number(ScenarioKey::Crosswind), -20.0);
    QCOMPARE(std::get<std::string>(values[ScenarioKey::Class]->value), std::string("F"));
    QCOMPARE(std::get<std::string>(values[ScenarioKey::Terrain]->value), std::string("rural"));
    QVERIFY(!values[ScenarioKey::Downwind]);

    typeScenario(Typed());
    QVERIFY(chooseFile(find<QAction>("openScenarioAction"), "openScenarioDialog", path));
    const QChar separator = LocaleDecimalSeparator();
    QCOMPARE(find<QLineEdit>("stackHeightEdit")->text(), ShortestText(62.7, separator));
    QCOMPARE(find<QLineEdit>("exitVelocityEdit")->text(), ShortestText(12.25, separator));
    QCOMPARE(find<QLineEdit>("crosswindEdit")->text(), QStringLiteral("-20"));
    QCOMPARE(find<QLineEdit>("emissionEdit")->text(), QStringLiteral("100"));
    QVERIFY(find<QRadioButton>("ruralRadio")->isChecked());
    QCOMPARE(find<QComboBox>("classCombo")->currentText(), QStringLiteral("F"));

    // "Все классы" is saved as no class at all. (The file goes first, or the
    // dialog would ask whether to replace it.)
    chooseClass(QStringLiteral("Все классы"));
    QVERIFY(QFile::remove(path));
    QVERIFY(chooseFile(find<QAction>("saveScenarioAction"), "saveScenarioDialog", path));
    QVERIFY(!ReadScenarioFile(path.toStdString())[ScenarioKey::Class]);
}

void WindowFilesTest::unreadableScenarioChangesNoField()
{
    typeScenario(Typed());
    const QString path = folder.filePath("broken.toml");
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("emission = 100\nstack-height = \"5O\"\n");
    file.close();

    QString shown;
    QTimer catcher;
    catcher.setInterval(10);
    connect(&catcher, &QTimer::timeout, [&] {
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
            shown = box->text();
            box->done(0);
        }
    });
    catcher.start();
    QVERIFY(chooseFile(find<QAction>("openScenarioAction"), "openScenarioDialog", path));
    QTRY_VERIFY(!shown.isEmpty());
    QVERIFY2(shown.contains(path + QStringLiteral(":2:")), qPrintable(shown));
    QVERIFY2(shown.contains(u"'5O' is not a valid floating point value"), qPrintable(shown));
    QCOMPARE(find<QLineEdit>("stackHeightEdit")->text(), QStringLiteral("50"));
}

WINDOW_TEST(WindowFilesTest)

#include "analysis_window_files_test.moc"

// The analysis window as a user meets it: fields typed key by key, the tabs
// and buttons clicked, files chosen in the window's own file dialogs. Every
// number the window shows or writes is checked against the screening
// library, computed here on its own from the same typed texts.

#include <QAccessible>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QElapsedTimer>
#include <QFile>
#include <QFileDialog>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QMessageBox>
#include <QProcess>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QScatterSeries>
#include <QSettings>
#include <QStatusBar>
#include <QSvgRenderer>
#include <QTabBar>
#include <QTabWidget>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTimer>
#include <QXYSeries>
#include <QtTest>
#include <charconv>
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <sstream>

#include "analyses.h"
#include "analysiswindow.h"
#include "assistant.h"
#include "chartformat.h"
#include "charts.h"
#include "numbertext.h"
#include "scenariofile.h"
#include "screening.h"
#include "veltraneversion.h"

namespace {

// The reference stack as the user types it.
struct Typed {
    // The defaults are the reference stack that every test starts from; a test copies this struct
    // and changes only the texts it needs, so each value stays a string exactly as typed, decimal
    // mark included.
    QString emission = QStringLiteral("100");
    QString stackHeight = QStringLiteral("50");
    QString stackDiameter = QStringLiteral("1");
    QString exitVelocity = QStringLiteral("10");
    QString gasTemperature = QStringLiteral("150");
    QString windSpeed = QStringLiteral("5");
    QString windHeight = QStringLiteral("10");
    // false makes typeScenario click urbanRadio and ScenarioOf set urban to 1; true clicks
    // ruralRadio and sets urban to 0.
    bool rural = false;
    // Matched against the class combo's item text, so it holds either a single letter or the
    // combo's "Все классы" entry; only a single letter means anything to ScenarioOf.
    QString cls = QStringLiteral("D");
    QString airTemperature = QStringLiteral("20");
    // crosswind, receptorHeight, from, to and limit are not part of Scenario: the tests read them
    // on their own and pass them to the library calls beside the scenario.
    QString crosswind = QStringLiteral("0");
    QString receptorHeight = QStringLiteral("0");
    QString from = QStringLiteral("100");
    QString to = QStringLiteral("50000");
    // An empty limit is typed as an empty field, and profileShowsTheLibrarysMaximum then expects
    // the limit label to stay empty.
    QString limit;
};

// Parses a typed text with ReadNumber and the locale's decimal separator, so the expected numbers
// come from the very texts the window receives; the "either decimal mark" row expects both "62,7"
// and "12.5" to be read.
double Read(const QString& text)
{
    return ReadNumber(text, LocaleDecimalSeparator());
}

// Builds the library's Scenario from the typed texts, field by field, so each test computes its
// expected values apart from the window.
Scenario ScenarioOf(const Typed& typed)
{
    Scenario scenario;
    scenario.emission = Read(typed.emission);
    scenario.stackHeight = Read(typed.stackHeight);
    scenario.stackDiameter = Read(typed.stackDiameter);
    scenario.exitVelocity = Read(typed.exitVelocity);
    scenario.gasTemperature = Read(typed.gasTemperature);
    scenario.windSpeed = Read(typed.windSpeed);
    scenario.windHeight = Read(typed.windHeight);
    scenario.urban = typed.rural ? 0 : 1;
    scenario.cls = typed.cls.toStdString();
    scenario.airTemperature = Read(typed.airTemperature);
    return scenario;
}

// Reads a number as a file field must hold it: the whole text in plain, locale-free form, or else
// NaN. "1e5x" stops before the "x", so ptr misses the end and the result is NaN; an empty text
// sets an error code and also gives NaN. QCOMPARE counts two NaNs as equal, so a field holding no
// number matches a point where exact() also gives NaN.
double NumberOf(const std::string& text)
{
    double value = 0;
    const auto result = std::from_chars(text.data(), text.data() + text.size(), value);
    return result.ec == std::errc() && result.ptr == text.data() + text.size() ? value : NAN;
}

// The rows of a CSV file up to its first empty line (the results; what
// follows is the stretches above a limit), split at commas: the fields
// compared here hold no comma.
QList<QStringList> CsvRows(const QString& path)
{
    // A file that cannot be opened gives no rows; rows.value(0) is then an empty list, so the
    // header comparison fails instead of reading past the end.
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return {};
    QList<QStringList> rows;
    while (!file.atEnd()) {
        // readLine keeps the trailing '\n' (Text mode turns "\r\n" into it), and chopped(1) drops
        // it before the split.
        const QString line = QString::fromUtf8(file.readLine()).chopped(1);
        // The first empty line ends the results table.
        if (line.isEmpty())
            break;
        rows << line.split(u',');
    }
    return rows;
}

// Gives a null json when the file cannot be opened; parse runs with exceptions turned off, so
// malformed text yields a discarded value instead of throwing inside the reader.
nlohmann::json JsonOf(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return nlohmann::json::parse(file.readAll().toStdString(), nullptr, false);
}

// Whether layout, or a layout within it, places widget.
bool Places(QLayout* layout, QWidget* widget)
{
    // The layout is checked directly first, then each nested layout: itemAt(i)->layout() is null
    // for widget and spacer items, so only sub-layouts are searched. A widget in a grid that sits
    // inside the parent's vertical layout is found this way, which indexOf alone would miss.
    if (layout->indexOf(widget) >= 0)
        return true;
    for (int i = 0; i < layout->count(); ++i)
        if (QLayout* inner = layout->itemAt(i)->layout(); inner != nullptr && Places(inner, widget))
            return true;
    return false;
}

// Names the three result tabs; showPage maps each one to its tab widget's object name, and the
// data functions use it as a column.
enum class Page { Profile, Worst, Map };

} // namespace

// QTest::addColumn and QFETCH need Page and Typed registered as meta-types, which these
// declarations do.
Q_DECLARE_METATYPE(Page)
Q_DECLARE_METATYPE(Typed)

class AnalysisWindowTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    // Each X_data slot fills a table through QTest::addColumn and newRow; QtTest then runs the
    // slot X once per row, with init before it and cleanup after.
    void profileShowsTheLibrarysMaximum_data();
    void profileShowsTheLibrarysMaximum();
    void hoverReadsOutTheMaximum();
    void profileWithoutValuesSaysWhy();
    void worstHighlightsTheLibrarysWorstCase_data();
    void worstHighlightsTheLibrarysWorstCase();
    void mapShowsFaultedCellsAsSuch();
    void resultsReadBack_data();
    void resultsReadBack();
    void resultsAgreeWithTheCommandLine_data();
    void resultsAgreeWithTheCommandLine();
    void chartsOpen_data();
    void chartsOpen();
    void badInputIsMarkedAtItsField_data();
    void badInputIsMarkedAtItsField();
    void profileAndMapNeedOneClass_data();
    void profileAndMapNeedOneClass();
    void longMapCanBeCancelledWhileTheWindowAnswers();
    void scenarioSavedAndOpenedAgain();
    void unreadableScenarioChangesNoField();
    void fieldsComeBackAtTheNextStart();
    void aboutGivesTheVersionOfTheBuild();
    void everyControlIsNamedAndEveryFieldExplained();
    void tabsFitTheirTexts_data();
    void tabsFitTheirTexts();

private:
    // Looks up a child by object name anywhere under the window; a missing name ends the whole run
    // at once through qFatal instead of failing a single test.
    template <typename T> T* find(const char* name) const
    {
        T* found = window->findChild<T*>(QLatin1String(name));
        if (found == nullptr)
            qFatal("no %s", name);
        return found;
    }
    void type(const char* field, const QString& text);
    void typeScenario(const Typed& typed);
    void chooseClass(const QString& text);
    void showPage(Page page);
    // Clicks "Рассчитать" and waits for the work to end; false if it ran
    // over timeout.
    bool calculate(int timeout = 60000);
    // Clicks button and, in the file dialog it opens, chooses path with
    // filter; false when no such dialog came.
    bool chooseFile(QAbstractButton* button, const QString& dialog, const QString& path,
                    const QString& filter = {});
    // The same for an action, such as a menu entry, which is triggered directly; scenario dialogs
    // get no filter.
    bool chooseFile(QAction* action, const QString& dialog, const QString& path);
    bool chooseFile(const std::function<void()>& open, const QString& dialog, const QString& path,
                    const QString& filter);

    // Lives for the whole run: initTestCase points QSettings into it, and the tests write their
    // scenario, result and chart files there.
    QTemporaryDir folder;
    // Built fresh by init for every test and destroyed by cleanup; fieldsComeBackAtTheNextStart
    // replaces it in the middle of its test.
    std::unique_ptr<AnalysisWindow> window;
};

void AnalysisWindowTest::initTestCase()
{
    // Everything below writes into this folder, so an invalid temporary directory stops the run.
    QVERIFY(folder.isValid());
    // The user's settings of these tests are their own.
    QCoreApplication::setOrganizationName(QStringLiteral("Veltrane"));
    QCoreApplication::setApplicationName(QStringLiteral("veltrane-analysis-test"));
    // The native-format user scope is redirected into the temporary folder, so QSettings() in the
    // window and in init reads and writes a file there.
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, folder.filePath("settings"));
}

void AnalysisWindowTest::init()
{
    // Clearing the settings before the window is built means every test starts from the window's
    // own defaults, not from fields or a tab left by the test before it
    // (fieldsComeBackAtTheNextStart stores some).
    QSettings().clear();
    window = std::make_unique<AnalysisWindow>();
    // tabsFitTheirTexts measures the finished layout against this size.
    window->resize(1280, 860);
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    // Xvfb has no window manager to give the new window the focus; a busy
    // machine may let the first request go by.
    bool active = false;
    // Up to five requests of two seconds each; the loop stops at the first one that makes the
    // window active, and the QVERIFY below fails only when all five miss.
    for (int attempt = 0; attempt < 5 && !active; ++attempt) {
        window->activateWindow();
        active = QTest::qWaitForWindowActive(window.get(), 2000);
    }
    // badInputIsMarkedAtItsField checks QApplication::focusWidget, which points into this window
    // only while the window is active.
    QVERIFY(active);
}

void AnalysisWindowTest::cleanup()
{
    // Destroying the window here means no window outlives its test; the next init then clears the
    // settings before it builds a new one.
    window.reset();
}

// Replaces a field's text as a user would: focus, select all, Delete, then one key event per
// character, so the window reacts to each edit as it does to typing. An empty text leaves the
// field cleared, which is how the tests type "no limit" or "no emission".
void AnalysisWindowTest::type(const char* field, const QString& text)
{
    auto* edit = find<QLineEdit>(field);
    edit->setFocus();
    edit->selectAll();
    QTest::keyClick(edit, Qt::Key_Delete);
    QTest::keyClicks(edit, text);
}

void AnalysisWindowTest::chooseClass(const QString& text)
{
    // Moves the combo with the keyboard only: Home selects the first item, then each Down moves
    // one step until the text matches or the last item is reached. If no item has the text, the
    // loop stops on the last item and the QCOMPARE fails.
    auto* combo = find<QComboBox>("classCombo");
    combo->setFocus();
    QTest::keyClick(combo, Qt::Key_Home);
    while (combo->currentText() != text && combo->currentIndex() + 1 < combo->count())
        QTest::keyClick(combo, Qt::Key_Down);
    QCOMPARE(combo->currentText(), text);
}

// Fills the fields from a Typed in the window's order, limit included, so a test sees exactly
// these texts whatever the fields held before. Map grid fields and contour levels are left alone;
// tests that need them type them afterwards.
void AnalysisWindowTest::typeScenario(const Typed& typed)
{
    type("emissionEdit", typed.emission);
    type("stackHeightEdit", typed.stackHeight);
    type("stackDiameterEdit", typed.stackDiameter);
    type("exitVelocityEdit", typed.exitVelocity);
    type("gasTemperatureEdit", typed.gasTemperature);
    type("windSpeedEdit", typed.windSpeed);
    type("windHeightEdit", typed.windHeight);
    // A mouse click, not setChecked, so the window's own click handling runs.
    QTest::mouseClick(find<QRadioButton>(typed.rural ? "ruralRadio" : "urbanRadio"),
                      Qt::LeftButton);
    chooseClass(typed.cls);
    type("airTemperatureEdit", typed.airTemperature);
    type("crosswindEdit", typed.crosswind);
    type("receptorHeightEdit", typed.receptorHeight);
    type("fromEdit", typed.from);
    type("toEdit", typed.to);
    type("limitEdit", typed.limit);
}

void AnalysisWindowTest::showPage(Page page)
{
    auto* tabs = find<QTabWidget>("tabs");
    // The object name is looked up and indexOf gives its position, so the test does not depend on
    // the order of the tabs.
    const char* name = page == Page::Profile ? "profileTab"
                       : page == Page::Worst ? "worstTab"
                                             : "mapTab";
    const int index = tabs->indexOf(find<QWidget>(name));
    // Clicks the middle of the tab's rectangle on the bar itself, as a user would, then checks
    // that the current tab really changed.
    QTest::mouseClick(tabs->tabBar(), Qt::LeftButton, {}, tabs->tabBar()->tabRect(index).center());
    QCOMPARE(tabs->currentIndex(), index);
}

// Waits for runButton to be enabled again, the sign this helper takes as the end of the work;
// qWaitFor keeps processing events meanwhile, so work running elsewhere can report back to the
// window. Tests check the results separately.
bool AnalysisWindowTest::calculate(int timeout)
{
    auto* run = find<QPushButton>("runButton");
    QTest::mouseClick(run, Qt::LeftButton);
    return QTest::qWaitFor([run] { return run->isEnabled(); }, timeout);
}

// open() shows the dialog modally and returns only once it is closed, so the choice has to happen
// inside the dialog's event loop: a timer polls every 10 ms for the active modal widget and acts
// only on a QFileDialog whose object name is dialog. It then stops itself, sets the filter if one
// is given, selects the path and accepts. chosen stays false when open() returned without such a
// dialog ever showing.
bool AnalysisWindowTest::chooseFile(const std::function<void()>& open, const QString& dialog,
                                    const QString& path, const QString& filter)
{
    bool chosen = false;
    QTimer chooser;
    chooser.setInterval(10);
    connect(&chooser, &QTimer::timeout, [&] {
        auto* shown = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        if (shown == nullptr || shown->objectName() != dialog)
            return;
        chooser.stop();
        // A named filter is chosen first, as a user would do before typing the name; an empty one
        // leaves the dialog's current filter.
        if (!filter.isEmpty())
            shown->selectNameFilter(filter);
        shown->selectFile(path);
        chosen = true;
        // QFileDialog declares accept() protected; calling it through a QDialog pointer reaches
        // the public base declaration and still runs QFileDialog's override, which takes the
        // selected file as if the user had pressed the button.
        static_cast<QDialog*>(shown)->accept();
    });
    chooser.start();
    // The chooser timer fires inside the modal loop that this call starts.
    open();
    return chosen;
}

bool AnalysisWindowTest::chooseFile(QAbstractButton* button, const QString& dialog,
                                    const QString& path, const QString& filter)
{
    // A button is pressed with a real mouse click.
    return chooseFile([button] { QTest::mouseClick(button, Qt::LeftButton); }, dialog, path,
                      filter);
}

bool AnalysisWindowTest::chooseFile(QAction* action, const QString& dialog, const QString& path)
{
    return chooseFile([action] { action->trigger(); }, dialog, path, {});
}

// --- The profile --------------------------------------------------------------

void AnalysisWindowTest::profileShowsTheLibrarysMaximum_data()
{
    QTest::addColumn<Typed>("typed");
    // The stack with every default: class D, wind 5 at height 10, urban, no crosswind, receptor at
    // 0, range 100 to 50000, no limit.
    Typed reference;
    QTest::newRow("reference stack") << reference;
    Typed rural = reference;
    rural.rural = true;
    // Changes class, terrain, wind and receptor height together; its curve is no longer named "D,
    // 5 м/с", so the curve check at the end is skipped for this row.
    rural.cls = QStringLiteral("F");
    rural.windSpeed = QStringLiteral("2");
    rural.receptorHeight = QStringLiteral("10");
    QTest::newRow("rural, stable, elevated receptor") << rural;
    Typed off = reference;
    // 150 off the axis with a limit of 50; class and wind stay, so this row still checks the curve
    // "D, 5 м/с".
    off.crosswind = QStringLiteral("150");
    off.limit = QStringLiteral("50");
    QTest::newRow("off the axis, with a limit") << off;
    Typed comma = reference;
    // Comma and point in one scenario and in the limit: ScenarioOf reads them through the same
    // Read, so the row passes only if the window accepts both marks as well.
    comma.stackHeight = QStringLiteral("62,7");
    comma.exitVelocity = QStringLiteral("12.5");
    comma.limit = QStringLiteral("150,5");
    QTest::newRow("either decimal mark") << comma;
    Typed near = reference;
    // A narrow range, 800 to 900, with a limit of 500; the row's name expects the maximum at the
    // range's start.
    near.from = QStringLiteral("800");
    near.to = QStringLiteral("900");
    near.limit = QStringLiteral("500");
    QTest::newRow("range past the maximum: at its start") << near;
    Typed unstable = reference;
    // Class A with a wind of 1 and a limit of 1000.
    unstable.cls = QStringLiteral("A");
    unstable.windSpeed = QStringLiteral("1");
    unstable.limit = QStringLiteral("1000");
    QTest::newRow("unstable, light wind") << unstable;
}

void AnalysisWindowTest::profileShowsTheLibrarysMaximum()
{
    QFETCH(Typed, typed);
    typeScenario(typed);
    showPage(Page::Profile);
    QVERIFY(calculate());

    // The expected values come from the library alone, with the typed crosswind y, receptor height
    // z and range.
    const Scenario scenario = ScenarioOf(typed);
    const double y = Read(typed.crosswind);
    const double z = Read(typed.receptorHeight);
    const double from = Read(typed.from);
    const double to = Read(typed.to);
    // The label must read exactly as MaximumLabel formats this maximum with the locale separator.
    const Maximum maximum = FindMaximum(scenario, from, to, y, z);
    const QChar separator = LocaleDecimalSeparator();
    QCOMPARE(find<QLabel>("profileMaximumLabel")->text(),
             MaximumLabel(maximum.x, maximum.concentration, separator));

    // The stretches above the limit, to the metre.
    const QString limitText = find<QLabel>("profileLimitLabel")->text();
    // Three outcomes: no limit typed means an empty label; a limit never exceeded means a label
    // containing "не достигается"; otherwise each stretch must appear as its two FormatDistance
    // texts joined by an en dash and followed by " м".
    if (typed.limit.isEmpty()) {
        QVERIFY(limitText.isEmpty());
    } else {
        const std::vector<Stretch> stretches =
            Exceedances(scenario, from, to, y, z, Read(typed.limit));
        if (stretches.empty())
            QVERIFY2(limitText.contains(u"не достигается"), qPrintable(limitText));
        for (const Stretch& stretch : stretches) {
            const QString named = FormatDistance(stretch.from, separator) + QStringLiteral("–") +
                                  FormatDistance(stretch.to, separator) + QStringLiteral(" м");
            QVERIFY2(limitText.contains(named), qPrintable(limitText + " lacks " + named));
        }
    }

    // The mark sits at the maximum, on the curve that passes through it.
    QChart* chart = find<PlotView>("profileView")->chart();
    // The last scatter series is taken as the mark and the line named "D, 5 м/с" as the curve;
    // other series are ignored.
    QScatterSeries* mark = nullptr;
    QXYSeries* curve = nullptr;
    for (QAbstractSeries* series : chart->series()) {
        if (auto* scatter = qobject_cast<QScatterSeries*>(series))
            mark = scatter;
        else if (auto* line = qobject_cast<QXYSeries*>(series); line && line->name() == u"D, 5 м/с")
            curve = line;
    }
    QVERIFY(mark != nullptr);
    // One point alone marks the maximum.
    QCOMPARE(mark->count(), 1);
    // The library's concentration is a long double while the chart holds doubles, so the expected
    // point is cast the same way.
    const QPointF at(maximum.x, static_cast<double>(maximum.concentration));
    QCOMPARE(mark->at(0), at);
    // mapToPosition gives the point's place in chart coordinates; lying inside plotArea means the
    // axes' ranges include it, so it is visible.
    QVERIFY(chart->plotArea().contains(chart->mapToPosition(at, mark)));
    // The curve's name is fixed, so only rows that keep class D and the text "5" for the wind look
    // for the curve; the mark must then be one of its points.
    if (typed.cls == u"D" && typed.windSpeed == u"5") {
        QVERIFY(curve != nullptr);
        QVERIFY(curve->points().contains(at));
    }
}

// The user zooms in on the marked maximum by drawing a rectangle around it,
// and the pointer over it reads it out.
void AnalysisWindowTest::hoverReadsOutTheMaximum()
{
    // The reference stack; the expected maximum uses its range 100 to 50000 with crosswind and
    // receptor height 0.
    typeScenario(Typed());
    QVERIFY(calculate());
    const Maximum maximum = FindMaximum(ScenarioOf(Typed()), 100, 50000, 0, 0);
    auto* view = find<PlotView>("profileView");
    QChart* chart = view->chart();
    QAbstractSeries* curve = chart->series().first();
    const QPointF at(maximum.x, static_cast<double>(maximum.concentration));
    // Maps the maximum from data coordinates to the chart item, then to the scene and to the
    // view's viewport; it is called again after each zoom, since the same data point moves on
    // screen.
    const auto onScreen = [&] {
        return view->mapFromScene(chart->mapToScene(chart->mapToPosition(at, curve)));
    };
    const QPoint mark = onScreen();
    // The press and release corners sit 8 px to either side of the mark and 40 px above and below
    // it, so the drawn rectangle is 16 by 80 px with the mark in its centre; the move in between
    // makes it a drag.
    QTest::mousePress(view->viewport(), Qt::LeftButton, {}, mark - QPoint(8, 40));
    QTest::mouseMove(view->viewport(), mark);
    QTest::mouseRelease(view->viewport(), Qt::LeftButton, {}, mark + QPoint(8, 40));
    // Once the zoom applies, the mark's screen position changes, and QTRY waits for that.
    QTRY_VERIFY(onScreen() != mark);

    // Hovering the mark's new position; the status bar must give its distance and concentration in
    // the label's number formats.
    QTest::mouseMove(view->viewport(), onScreen());
    const QString expected =
        QStringLiteral("x = %1 м, %2 мкг/м3")
            .arg(FormatDistance(maximum.x, LocaleDecimalSeparator()),
                 FormatResult(maximum.concentration, LocaleDecimalSeparator()));
    QTRY_VERIFY2(window->statusBar()->currentMessage().contains(expected),
                 qPrintable(window->statusBar()->currentMessage()));

    // A double click shows the whole curve again.
    QTest::mouseDClick(view->viewport(), Qt::LeftButton, {}, onScreen());
    // The double click must bring back the unzoomed mapping, so the mark returns to exactly its
    // first screen point.
    QTRY_COMPARE(onScreen(), mark);
}

// A stack below the ground: the model faults at every distance. The window
// says so and draws no point, never a zero.
void AnalysisWindowTest::profileWithoutValuesSaysWhy()
{
    // A stack height of -50 with every other value at its default.
    Typed sunk;
    sunk.stackHeight = QStringLiteral("-50");
    typeScenario(sunk);
    QVERIFY(calculate());
    // The label must say that no distance gives a value and quote the library's error text.
    QCOMPARE(find<QLabel>("profileMaximumLabel")->text(),
             QStringLiteral("Максимума нет: модель даёт ошибку на всех расстояниях: "
                            "Invalid floating point operation."));
    QVERIFY2(
        find<QLabel>("profileNoteLabel")->text().contains(u"«Invalid floating point operation»"),
        qPrintable(find<QLabel>("profileNoteLabel")->text()));
    // Each plotted y must be non-finite or non-zero: a NaN gap passes, a 0 fails.
    for (QAbstractSeries* series : find<PlotView>("profileView")->chart()->series())
        if (auto* line = qobject_cast<QXYSeries*>(series))
            for (const QPointF& point : line->points())
                QVERIFY2(!std::isfinite(point.y()) || point.y() != 0, "a fault drawn as zero");
}

// --- The worst weather ----------------------------------------------------------

void AnalysisWindowTest::worstHighlightsTheLibrarysWorstCase_data()
{
    QTest::addColumn<QString>("cls");
    QTest::addColumn<QString>("limit");
    // Two rows: every class with a limit of 500, and class D alone with no limit; the table then
    // has six columns or one.
    QTest::newRow("every class") << "Все классы"
                                 << "500";
    QTest::newRow("class D alone") << "D"
                                   << "";
}

void AnalysisWindowTest::worstHighlightsTheLibrarysWorstCase()
{
    QFETCH(QString, cls);
    QFETCH(QString, limit);
    Typed typed;
    typed.cls = cls;
    typed.limit = limit;
    typeScenario(typed);
    showPage(Page::Worst);
    QVERIFY(calculate());

    // A single-letter cls narrows the expected classes to that letter; "Все классы" is longer, so
    // all six stay.
    std::vector<StabilityClass> classes{"A", "B", "C", "D", "E", "F"};
    if (cls.size() == 1)
        classes = {cls.toStdString()};
    // The library's worst case over the range 100 to 50000, on the axis and at height 0, the
    // values the typed defaults give.
    const WorstWeather expected =
        FindWorstWeather(ScenarioOf(typed), classes, {}, 100, 50000, 0, 0);
    // The rest of the test dereferences the worst case, so one must exist.
    QVERIFY(expected.worst.has_value());
    const QChar separator = LocaleDecimalSeparator();

    auto* table = find<QTableWidget>("worstTable");
    QCOMPARE(table->columnCount(), static_cast<int>(classes.size()));
    std::size_t seen = 0;
    std::size_t highlighted = 0;
    // A default-constructed item's background is the plain brush; any other brush counts as
    // highlighted.
    const QBrush plain = QTableWidgetItem().background();
    for (int row = 0; row < table->rowCount(); ++row) {
        for (int column = 0; column < table->columnCount(); ++column) {
            const QTableWidgetItem* item = table->item(row, column);
            QVERIFY(item != nullptr);
            // A wind the class does not meet: no case, nothing to select.
            if (!item->data(Qt::UserRole).isValid()) {
                QVERIFY(item->text().isEmpty());
                QCOMPARE(item->flags(), Qt::NoItemFlags);
                continue;
            }
            // UserRole holds the cell's index into the library's case list, which ties each cell
            // to one WeatherCase.
            const auto index = item->data(Qt::UserRole).toULongLong();
            QVERIFY(index < expected.cases.size());
            const WeatherCase& entry = expected.cases[index];
            // The column header must be the case's class and the row header its wind speed in
            // ShortestText form followed by " м/с".
            QCOMPARE(table->horizontalHeaderItem(column)->text(),
                     QString::fromStdString(entry.cls));
            QCOMPARE(table->verticalHeaderItem(row)->text(),
                     ShortestText(entry.windSpeed, separator) + QStringLiteral(" м/с"));
            QVERIFY(entry.maximum.has_value());
            // A cell shows two lines: the concentration, then the distance with " м".
            QCOMPARE(item->text(), FormatResult(entry.maximum->concentration, separator) + u'\n' +
                                       FormatDistance(entry.maximum->x, separator) +
                                       QStringLiteral(" м"));
            // Only the worst case's cell may have a non-plain background and a bold font.
            const bool marked = item->background() != plain;
            QCOMPARE(marked, index == *expected.worst);
            QCOMPARE(item->font().bold(), index == *expected.worst);
            highlighted += marked ? 1 : 0;
            ++seen;
        }
    }
    // seen equal to the case count and highlighted equal to one: every case got a cell, and one
    // cell alone is marked.
    QCOMPARE(seen, expected.cases.size());
    QCOMPARE(highlighted, std::size_t(1));

    const WeatherCase& worst = expected.cases[*expected.worst];
    QVERIFY(find<QLabel>("worstSummaryLabel")
                ->text()
                .contains(MaximumLabel(worst.maximum->x, worst.maximum->concentration, separator)));
    // The second row of the averages table holds the worst concentration scaled to five averaging
    // times, in the column order of values.
    const Averages averages = ScaledAverages(worst.maximum->concentration);
    auto* scaled = find<QTableWidget>("averagesTable");
    const long double values[] = {averages.oneHour, averages.threeHour, averages.eightHour,
                                  averages.day, averages.annual};
    for (int column = 0; column < 5; ++column)
        QCOMPARE(scaled->item(1, column)->text(), FormatResult(values[column], separator));

    // One curve per class, at its worst wind, and the overall worst marked.
    QChart* chart = find<PlotView>("worstView")->chart();
    QStringList curves;
    QScatterSeries* mark = nullptr;
    // Lines with " м/с" in their name are the per-class curves, one per expected class; the one
    // named for the worst case's class and wind must be among them.
    for (QAbstractSeries* series : chart->series()) {
        if (auto* scatter = qobject_cast<QScatterSeries*>(series))
            mark = scatter;
        else if (qobject_cast<QXYSeries*>(series) && series->name().contains(u"м/с"))
            curves << series->name();
    }
    QCOMPARE(curves.size(), static_cast<qsizetype>(classes.size()));
    QVERIFY(curves.contains(QString::fromStdString(worst.cls) + QStringLiteral(", ") +
                            ShortestText(worst.windSpeed, separator) + QStringLiteral(" м/с")));
    QVERIFY(mark != nullptr);
    QCOMPARE(mark->at(0),
             QPointF(worst.maximum->x, static_cast<double>(worst.maximum->concentration)));
}

// --- The map --------------------------------------------------------------------

// Half the grid lies upwind of the stack, where the model faults: those cells
// are no data, counted in the note, and the greatest concentration is the
// library's among the others.
void AnalysisWindowTest::mapShowsFaultedCellsAsSuch()
{
    // The reference stack on the map tab, then the grid: x from -1000 to 2000 by 100 and y from
    // -300 to 300 by 50.
    typeScenario(Typed());
    showPage(Page::Map);
    type("mapXFromEdit", "-1000");
    type("mapXToEdit", "2000");
    type("mapXStepEdit", "100");
    type("mapYFromEdit", "-300");
    type("mapYToEdit", "300");
    type("mapYStepEdit", "50");
    QVERIFY(calculate());

    // The same grid for the library; with both ends included, as the 30 by 9 map of
    // resultsReadBack shows, it has 31 x values and 13 y values, 403 cells.
    const GridLayout layout{-1000, 2000, 100, -300, 300, 50, 0};
    const Grid grid = ComputeGrid(ScenarioOf(Typed()), layout);
    std::size_t faulted = 0;
    std::size_t peak = 0;
    // Counts faulted cells and finds the peak among the rest: peak starts at cell 0 and is
    // replaced by any unfaulted cell while the current peak is faulted, so it ends at the highest
    // unfaulted cell even when cell 0, at x = -1000, faults.
    for (std::size_t cell = 0; cell < grid.cells(); ++cell) {
        if (grid.fault[cell] != 0)
            ++faulted;
        else if (grid.concentration[cell] > grid.concentration[peak] || grid.fault[peak] != 0)
            peak = cell;
    }
    QVERIFY(faulted > 0);
    const QChar separator = LocaleDecimalSeparator();
    // The note must give the exact count of faulted cells.
    QCOMPARE(find<QLabel>("mapNoteLabel")->text(),
             QStringLiteral("В %1 узлах модель дала ошибку «Invalid floating point operation»: "
                            "на карте они не закрашены.")
                 .arg(faulted));
    const QString summary = find<QLabel>("mapSummaryLabel")->text();
    // Cells run x fastest: cell % nx is the x index and cell / nx the y index; with 31 x values,
    // cell 40 is x[9] = -100 and y[1] = -250.
    QVERIFY2(summary.contains(
                 QStringLiteral("Наибольшая концентрация %1 мкг/м3 в точке x = %2 м, y = %3 м.")
                     .arg(FormatResult(grid.concentration[peak], separator),
                          FormatDistance(grid.x[peak % grid.x.size()], separator),
                          FormatDistance(grid.y[peak / grid.x.size()], separator))),
             qPrintable(summary));
}

// --- Files ----------------------------------------------------------------------

void AnalysisWindowTest::resultsReadBack_data()
{
    // Each row names a page, the file dialog filter to pick and a file name in the test folder.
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
void AnalysisWindowTest::resultsReadBack()
{
    QFETCH(Page, page);
    QFETCH(QString, filter);
    QFETCH(QString, file);
    Typed typed;
    // The worst page needs every class, the others one class, D; a limit of 200 is typed on every
    // page, so the profile JSON has stretches to check.
    typed.cls = page == Page::Worst ? QStringLiteral("Все классы") : QStringLiteral("D");
    typed.limit = QStringLiteral("200");
    typeScenario(typed);
    showPage(page);
    // 100 to 3000 by 100 in x and -400 to 400 by 100 in y: 30 by 9 nodes.
    if (page == Page::Map) {
        type("mapXFromEdit", "100");
        type("mapXToEdit", "3000");
        type("mapXStepEdit", "100");
        type("mapYFromEdit", "-400");
        type("mapYToEdit", "400");
        type("mapYStepEdit", "100");
    }
    QVERIFY(calculate());
    const QString path = folder.filePath(file);
    // Saved through the window's own dialog with the row's filter.
    QVERIFY(chooseFile(find<QPushButton>("saveResultsButton"), "saveResultsDialog", path, filter));
    QVERIFY(QFile::exists(path));

    const Scenario scenario = ScenarioOf(typed);
    // The library's value at (x, y) as a double, or NaN where the model faults; the third argument
    // is 0 for every point here.
    const auto exact = [&](double x, double y) {
        const Outcome outcome = ConcentrationAt(scenario, x, y, 0);
        return outcome.ok() ? static_cast<double>(outcome.concentration) : NAN;
    };
    // Profile CSV: a header row, more than 100 points, and each point's concentration must equal
    // the library's at the x written beside it.
    if (page == Page::Profile && file.endsWith(u".csv")) {
        const QList<QStringList> rows = CsvRows(path);
        QCOMPARE(rows.value(0), QStringList({"x", "concentration", "error"}));
        QVERIFY(rows.size() > 100);
        for (const QStringList& row : rows.mid(1)) {
            QCOMPARE(row.size(), 3);
            QCOMPARE(NumberOf(row[1].toStdString()), exact(NumberOf(row[0].toStdString()), 0));
        }
    } else if (page == Page::Profile) {
        // The profile JSON holds the curve, the maximum and the stretches above 200, each checked
        // against the library on the default range.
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
        // Of the stretches only the first one's ends are compared.
        QCOMPARE(json["exceeded"][0]["from"].get<double>(), stretches[0].from);
        QCOMPARE(json["exceeded"][0]["to"].get<double>(), stretches[0].to);
    } else if (page == Page::Worst) {
        // The worst page was typed with every class, so all six are expected.
        const std::vector<StabilityClass> classes{"A", "B", "C", "D", "E", "F"};
        const WorstWeather expected = FindWorstWeather(scenario, classes, {}, 100, 50000, 0, 0);
        if (file.endsWith(u".csv")) {
            const QList<QStringList> rows = CsvRows(path);
            // One row per case, in the library's order, after the header.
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
            // The JSON carries every case, the worst one and its scaled averages; of the averages
            // only the 24-hour and annual values are compared.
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
        // 30 x values times 9 y values plus the header: 271 rows.
        QCOMPARE(rows.size(), 30 * 9 + 1);
        // x varies fastest.
        QCOMPARE(rows[1].mid(0, 2), QStringList({"100", "-400"}));
        QCOMPARE(rows[2].mid(0, 2), QStringList({"200", "-400"}));
        // Each cell is checked against the library at the x and y written in its own row.
        for (const QStringList& row : rows.mid(1))
            QCOMPARE(NumberOf(row[2].toStdString()),
                     exact(NumberOf(row[0].toStdString()), NumberOf(row[1].toStdString())));
    } else if (file.endsWith(u".json")) {
        const nlohmann::json json = JsonOf(path);
        // concentration is indexed [y][x]: j picks the row of a y, i the column of an x.
        QCOMPARE(json["x"].size(), std::size_t(30));
        QCOMPARE(json["y"].size(), std::size_t(9));
        for (std::size_t j = 0; j < 9; ++j)
            for (std::size_t i = 0; i < 30; ++i)
                QCOMPARE(json["concentration"][j][i].get<double>(),
                         exact(json["x"][i].get<double>(), json["y"][j].get<double>()));
    } else {
        // The ASC file is checked through its header and two of its corners.
        QFile grid(path);
        QVERIFY(grid.open(QIODevice::ReadOnly | QIODevice::Text));
        const QStringList lines =
            QString::fromUtf8(grid.readAll()).split(u'\n', Qt::SkipEmptyParts);
        // simplified() collapses the padding between key and value, so a padded "ncols   30"
        // matches too.
        QCOMPARE(lines.value(0).simplified(), QStringLiteral("ncols 30"));
        QCOMPARE(lines.value(1).simplified(), QStringLiteral("nrows 9"));
        // The first row of values is the northernmost, y = 400.
        const QStringList north = lines.value(6).split(u' ', Qt::SkipEmptyParts);
        // The first six lines are the header, so lines.value(6) is the first row of values; it
        // must hold 30 of them, the first at x = 100.
        QCOMPARE(north.size(), 30);
        QCOMPARE(NumberOf(north[0].toStdString()), exact(100, 400));
        // The last line is the southern row, y = -400, and its 30th value lies at x = 3000;
        // SkipEmptyParts in the split keeps a trailing newline from leaving an empty last line.
        const QStringList south = lines.last().split(u' ', Qt::SkipEmptyParts);
        QCOMPARE(NumberOf(south[29].toStdString()), exact(3000, -400));
    }
}

void AnalysisWindowTest::resultsAgreeWithTheCommandLine_data()
{
    QTest::addColumn<Page>("page");
    QTest::addColumn<QString>("filter");
    QTest::addColumn<QStringList>("command");
    // The command-line grid uses the same numbers the test types into the window's grid fields.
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
    // For ESRI grids the output path follows --asc instead of -o.
    QTest::newRow("map ESRI grid")
        << Page::Map << "ESRI ASCII grid (*.asc)" << grid + QStringList{"--asc"};
}

// The window saves its scenario, and veltrane-cli, given that file and the
// same range, limit and grid, writes the very same bytes as the window.
void AnalysisWindowTest::resultsAgreeWithTheCommandLine()
{
    QFETCH(Page, page);
    QFETCH(QString, filter);
    QFETCH(QStringList, command);
    Typed typed;
    // Class F except on the worst page, rural, with comma decimals in wind speed, stack height and
    // receptor height.
    typed.cls = page == Page::Worst ? QStringLiteral("Все классы") : QStringLiteral("F");
    typed.windSpeed = QStringLiteral("2,5");
    typed.stackHeight = QStringLiteral("62,7");
    typed.rural = true;
    typed.receptorHeight = QStringLiteral("1,5");
    typed.limit = QStringLiteral("150");
    typeScenario(typed);
    showPage(page);
    if (page == Page::Map) {
        type("mapXFromEdit", "100");
        type("mapXToEdit", "3000");
        type("mapXStepEdit", "100");
        type("mapYFromEdit", "-400");
        type("mapYToEdit", "400");
        type("mapYStepEdit", "100");
    }
    const QString scenario = folder.filePath("agreed.toml");
    // Files left by earlier rows are removed first, so no save dialog asks whether to replace
    // them.
    QFile::remove(scenario);
    // The scenario is saved before calculating, from the same typed fields the results come from.
    QVERIFY(chooseFile(find<QAction>("saveScenarioAction"), "saveScenarioDialog", scenario));
    QVERIFY(calculate());
    // The suffix comes from the filter: for "CSV (*.csv)" section(u'.', 1) gives "csv)" and
    // chopped(1) drops the bracket, making "ours.csv"; "ESRI ASCII grid (*.asc)" gives "ours.asc".
    const QString ours =
        folder.filePath(QStringLiteral("ours.") + filter.section(u'.', 1).chopped(1));
    QFile::remove(ours);
    QVERIFY(chooseFile(find<QPushButton>("saveResultsButton"), "saveResultsDialog", ours, filter));

    // The command-line program gets the saved scenario and the same limit, 150, as typed in the
    // window.
    command << "--scenario" << scenario << "--limit"
            << "150";
    const QString theirs = folder.filePath("theirs");
    QFile::remove(theirs);
    // --asc takes the output path as its own argument, so theirs goes right after it; every other
    // format writes to -o.
    if (command.contains(u"--asc")) {
        command.insert(command.indexOf(u"--asc") + 1, theirs);
    } else {
        command << "-o" << theirs;
    }
    if (page == Page::Profile) {
        // The profile at the window's distances.
        const ProfileAnalysis analysis = AnalyseProfile(
            ScenarioOf(typed), {0, Read(typed.receptorHeight), 100, 50000}, std::nullopt);
        // Each x of the library's curve is passed with a '.' mark through ShortestText, whatever
        // the locale, so the command-line program evaluates the distances the window used.
        command << "--distances";
        for (const ProfilePoint& point : analysis.curve)
            command << ShortestText(point.x, u'.');
    }
    // VELTRANE_CLI names the built command-line program; it gets a minute, and a non-zero exit
    // fails with its standard error as the message.
    QProcess cli;
    cli.start(QStringLiteral(VELTRANE_CLI), command);
    QVERIFY(cli.waitForFinished(60000));
    QVERIFY2(cli.exitCode() == 0, cli.readAllStandardError().constData());

    QFile mine(ours);
    QFile other(theirs);
    QVERIFY(mine.open(QIODevice::ReadOnly) && other.open(QIODevice::ReadOnly));
    const QByteArray written = mine.readAll();
    // More than 100 bytes, so two empty or near-empty files cannot pass by matching each other.
    QVERIFY(written.size() > 100);
    // Byte for byte: numbers, their formatting, field order and line ends must all agree.
    QCOMPARE(written, other.readAll());
}

void AnalysisWindowTest::chartsOpen_data()
{
    // Three pages, each saved once as PNG and once as SVG.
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

void AnalysisWindowTest::chartsOpen()
{
    QFETCH(Page, page);
    QFETCH(QString, file);
    Typed typed;
    // Only the worst page needs every class; profile and map keep class D.
    if (page == Page::Worst)
        typed.cls = QStringLiteral("Все классы");
    typeScenario(typed);
    showPage(page);
    QVERIFY(calculate());
    const QString path = folder.filePath(file);
    // The filter follows the file's suffix.
    QVERIFY(chooseFile(find<QPushButton>("saveChartButton"), "saveChartDialog", path,
                       file.endsWith(u".svg") ? QStringLiteral("SVG (*.svg)")
                                              : QStringLiteral("PNG (*.png)")));
    if (file.endsWith(u".png")) {
        const QImage image(path);
        // The saved chart is 1000 by 640 pixels, independent of the 1280 by 860 window.
        QCOMPARE(image.size(), QSize(1000, 640));
        // Not one colour: the curves or the map are on it.
        QSet<QRgb> colours;
        // Samples every seventh pixel both ways, 143 × 92 = 13156 points; more than 20 distinct
        // colours rules out a blank image.
        for (int y = 0; y < image.height(); y += 7)
            for (int x = 0; x < image.width(); x += 7)
                colours.insert(image.pixel(x, y));
        QVERIFY2(colours.size() > 20, qPrintable(QString::number(colours.size())));
    } else {
        QSvgRenderer svg(path);
        QVERIFY(svg.isValid());
        // The SVG carries the same 1000 by 640 as its view box.
        QCOMPARE(svg.viewBox().size(), QSize(1000, 640));
    }
}

// --- Bad input ------------------------------------------------------------------

void AnalysisWindowTest::badInputIsMarkedAtItsField_data()
{
    // Rows name the page to show, the field, the bad text and the exact message the field must
    // give.
    const QString sep = LocaleDecimalSeparator();
    QTest::addColumn<Page>("page");
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("message");
    QTest::newRow("no number") << Page::Profile << "stackHeightEdit"
                               << "5O"
                               << "'5O' is not a valid floating point value";
    // "1,5,5" is quoted back with each comma turned into the locale separator, so '1.5.5' where
    // the separator is a point.
    QTest::newRow("the message quotes the normalised text")
        << Page::Profile << "airTemperatureEdit"
        << "1,5,5"
        << QStringLiteral("'1") + sep + u'5' + sep +
               QStringLiteral("5' is not a valid floating point value");
    // 1e309 lies beyond the largest double, about 1.8e308, so reading it overflows.
    QTest::newRow("beyond a double") << Page::Worst << "gasTemperatureEdit"
                                     << "1e309"
                                     << "Floating point overflow";
    // An empty emission and a negative one give the same message.
    QTest::newRow("no emission") << Page::Profile << "emissionEdit"
                                 << ""
                                 << "Что-то же Вы должны выбрасывать.";
    QTest::newRow("negative emission") << Page::Worst << "emissionEdit"
                                       << "-1"
                                       << "Что-то же Вы должны выбрасывать.";
    QTest::newRow("negative start") << Page::Profile << "fromEdit"
                                    << "-10"
                                    << "Расстояние не может быть меньше 0.";
    QTest::newRow("end before start") << Page::Worst << "toEdit"
                                      << "50"
                                      << "Конец диапазона меньше его начала.";
    QTest::newRow("limit of 0") << Page::Profile << "limitEdit"
                                << "0"
                                << "Предельное значение должно быть больше 0.";
    // A space as thousands separator is not accepted.
    QTest::newRow("thousands apart") << Page::Map << "limitEdit"
                                     << "1 000"
                                     << "'1 000' is not a valid floating point value";
    QTest::newRow("grid step 0") << Page::Map << "mapYStepEdit"
                                 << "0"
                                 << "шаг по y должен быть больше 0.";
    QTest::newRow("grid backwards") << Page::Map << "mapXToEdit"
                                    << "50"
                                    << "начало по x больше конца.";
    // The message gives 490001 × 201 nodes, 98490201 in all, past the 10000000 the window allows.
    QTest::newRow("grid too fine")
        << Page::Map << "mapXStepEdit"
        << "0,01"
        << QStringLiteral("В сетке 490001 × 201 узлов, а окно строит карту не "
                          "больше чем из 10000000: увеличьте шаг.");
    // Contour levels are separated by spaces, and the bad level is quoted alone.
    QTest::newRow("a level no number") << Page::Map << "mapLevelsEdit"
                                       << "10 5O 100"
                                       << "'5O' is not a valid floating point value";
    QTest::newRow("a level of 0") << Page::Map << "mapLevelsEdit"
                                  << "0 10"
                                  << "Уровни изолиний должны быть больше 0.";
}

void AnalysisWindowTest::badInputIsMarkedAtItsField()
{
    QFETCH(Page, page);
    QFETCH(QString, field);
    QFETCH(QString, text);
    QFETCH(QString, message);
    typeScenario(Typed());
    showPage(page);
    type(qPrintable(field), text);
    auto* edit = find<QLineEdit>(qPrintable(field));
    // The tooltip before the click is the field's own explanation; once the field is marked it
    // must follow the message and a blank line.
    const QString explanation = edit->toolTip();
    // A plain click instead of calculate(): the run must not start, so there is nothing to wait
    // for.
    QTest::mouseClick(find<QPushButton>("runButton"), Qt::LeftButton);

    // Nothing runs, and the field says why.
    QVERIFY(find<QPushButton>("runButton")->isEnabled());
    // Nothing was computed, so there is nothing to save.
    QVERIFY(!find<QPushButton>("saveResultsButton")->isEnabled());
    QVERIFY2(edit->styleSheet().contains(u"border"), "no frame");
    // The message, a blank line, then the original explanation.
    QCOMPARE(edit->toolTip(), message + QStringLiteral("\n\n") + explanation);
    // The accessible description holds the message alone, for screen readers.
    QCOMPARE(QAccessible::queryAccessibleInterface(edit)->text(QAccessible::Description), message);
    // The status label puts the field's accessible name first, e.g. "Q - Мощность выброса, г/с:
    // Что-то же Вы должны выбрасывать." for an empty emission.
    QCOMPARE(find<QLabel>("messageLabel")->text(),
             edit->accessibleName() + QStringLiteral(": ") + message);
    // Focus moves to the marked field.
    QCOMPARE(QApplication::focusWidget(), edit);
    // The frame is red on screen.
    const QImage marked = edit->grab().toImage();
    // Reads the pixel one in from the left edge at half height, where the frame lies, and expects
    // strong red with little green or blue.
    const QColor frame = marked.pixelColor(1, marked.height() / 2);
    QVERIFY2(frame.red() > 150 && frame.green() < 80 && frame.blue() < 80,
             qPrintable(frame.name()));

    // Typing a correction takes the mark away.
    QTest::keyClicks(edit, "1");
    // Any typed key removes the frame, the message and the extra tooltip text; the test checks
    // only that the mark goes, not that the new text is valid.
    QVERIFY(edit->styleSheet().isEmpty());
    QCOMPARE(edit->toolTip(), explanation);
    QVERIFY(find<QLabel>("messageLabel")->text().isEmpty());
}

void AnalysisWindowTest::profileAndMapNeedOneClass_data()
{
    // The two pages that compute for a single class.
    QTest::addColumn<Page>("page");
    QTest::newRow("profile") << Page::Profile;
    QTest::newRow("map") << Page::Map;
}

void AnalysisWindowTest::profileAndMapNeedOneClass()
{
    QFETCH(Page, page);
    Typed typed;
    // "Все классы" is valid only on the worst page.
    typed.cls = QStringLiteral("Все классы");
    typeScenario(typed);
    showPage(page);
    // A plain click: nothing starts, so there is nothing to wait for.
    QTest::mouseClick(find<QPushButton>("runButton"), Qt::LeftButton);
    auto* combo = find<QComboBox>("classCombo");
    const QString message = QStringLiteral("Для профиля и карты выберите один класс, от A до F.");
    QVERIFY(combo->styleSheet().contains(u"border"));
    // The combo's tooltip begins with the message, and its explanation follows.
    QVERIFY(combo->toolTip().startsWith(message));
    // The status label puts the combo's name, "Стабильность атмосферы", first.
    QCOMPARE(find<QLabel>("messageLabel")->text(),
             QStringLiteral("Стабильность атмосферы: ") + message);
    QVERIFY(!find<QPushButton>("saveResultsButton")->isEnabled());
    // Choosing one class clears the mark at once, before any run; the run then works and its
    // results can be saved.
    chooseClass(QStringLiteral("C"));
    QVERIFY(combo->styleSheet().isEmpty());
    QVERIFY(calculate());
    QVERIFY(find<QPushButton>("saveResultsButton")->isEnabled());
}

// --- Work off the window's thread ------------------------------------------------

// Ten million cells take seconds on this machine: the progress bar moves, the
// window answers every event in time, and "Отмена" stops the work with
// nothing shown.
void AnalysisWindowTest::longMapCanBeCancelledWhileTheWindowAnswers()
{
    // x from 1 to 10000 by 1 and y from -500 to 499 by 1: 10000 by 1000, exactly the 10000000
    // cells the "grid too fine" message names as the largest map.
    typeScenario(Typed());
    showPage(Page::Map);
    type("mapXFromEdit", "1");
    type("mapXToEdit", "10000");
    type("mapXStepEdit", "1");
    type("mapYFromEdit", "-500");
    type("mapYToEdit", "499");
    type("mapYStepEdit", "1");

    // The ticker measures how long the window's event loop goes between 5 ms timer events; longest
    // keeps the biggest gap from clock start until the work has ended, so work done on the
    // window's thread would show as one long gap.
    QElapsedTimer clock;
    qint64 last = 0;
    qint64 longest = 0;
    QTimer ticker;
    ticker.setInterval(5);
    connect(&ticker, &QTimer::timeout, [&] {
        const qint64 now = clock.elapsed();
        longest = std::max(longest, now - last);
        last = now;
    });

    auto* progress = find<QProgressBar>("progressBar");
    auto* cancel = find<QPushButton>("cancelButton");
    QTest::mouseClick(find<QPushButton>("runButton"), Qt::LeftButton);
    // Right after the click the cancel button must be live.
    QVERIFY(cancel->isEnabled());
    clock.start();
    ticker.start();
    // Waits up to 20 s for the first progress, then 200 ms more so time passes while the work
    // runs, and requires it to be still unfinished before cancelling.
    QVERIFY(QTest::qWaitFor([&] { return progress->value() > 0; }, 20000));
    QTest::qWait(200);
    QVERIFY2(progress->value() < progress->maximum(), "done before it could be cancelled");
    QTest::mouseClick(cancel, Qt::LeftButton);
    // Up to 10 s for the work to stop and the run button to come back.
    QVERIFY(QTest::qWaitFor([&] { return find<QPushButton>("runButton")->isEnabled(); }, 10000));
    ticker.stop();

#ifdef __SANITIZE_ADDRESS__
    // The sanitizers make every event handler several times slower: there
    // only a window that stops answering fails.
    constexpr qint64 kLongestWait = 200;
#else
    constexpr qint64 kLongestWait = 50;
#endif
    // Compares the longest measured gap with the allowed wait.
    QVERIFY2(longest <= kLongestWait,
             qPrintable(QStringLiteral("an event waited %1 ms").arg(longest)));
    // After cancelling: the message, cancel disabled again, nothing to save and no map summary.
    QCOMPARE(find<QLabel>("messageLabel")->text(), QStringLiteral("Расчёт прерван."));
    QVERIFY(!cancel->isEnabled());
    QVERIFY(!find<QPushButton>("saveResultsButton")->isEnabled());
    QVERIFY(find<QLabel>("mapSummaryLabel")->text().isEmpty());
}

// --- Scenarios and settings -----------------------------------------------------

void AnalysisWindowTest::scenarioSavedAndOpenedAgain()
{
    // Comma and point decimals, a negative crosswind, rural terrain and class F, all to be saved.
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
    // values[key] is empty for a key the file lacks; number reads the double held by one that is
    // there.
    const auto number = [&](ScenarioKey key) { return std::get<double>(values[key]->value); };
    QCOMPARE(number(ScenarioKey::StackHeight), 62.7);
    QCOMPARE(number(ScenarioKey::ExitVelocity), 12.25);
    QCOMPARE(number(ScenarioKey::Crosswind), -20.0);
    QCOMPARE(std::get<std::string>(values[ScenarioKey::Class]->value), std::string("F"));
    QCOMPARE(std::get<std::string>(values[ScenarioKey::Terrain]->value), std::string("rural"));
    // No Downwind key is written.
    QVERIFY(!values[ScenarioKey::Downwind]);

    // Back to the defaults before opening, so each field that then shows a saved value must have
    // got it from the file; emission is 100 in both.
    typeScenario(Typed());
    QVERIFY(chooseFile(find<QAction>("openScenarioAction"), "openScenarioDialog", path));
    const QChar separator = LocaleDecimalSeparator();
    // Opened numbers are shown through ShortestText with the locale separator, so "62,7" comes
    // back as 62.7 written in the current locale.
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
    // No Class key at all.
    QVERIFY(!ReadScenarioFile(path.toStdString())[ScenarioKey::Class]);
}

void AnalysisWindowTest::unreadableScenarioChangesNoField()
{
    typeScenario(Typed());
    const QString path = folder.filePath("broken.toml");
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    // The second line quotes "5O" as a string for the stack height, which is no number.
    file.write("emission = 100\nstack-height = \"5O\"\n");
    file.close();

    QString shown;
    QTimer catcher;
    catcher.setInterval(10);
    // Closes any message box once it is the active modal widget and keeps its text; chooseFile's
    // own timer acts only on file dialogs, so the two timers do not clash.
    connect(&catcher, &QTimer::timeout, [&] {
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
            shown = box->text();
            box->done(0);
        }
    });
    catcher.start();
    QVERIFY(chooseFile(find<QAction>("openScenarioAction"), "openScenarioDialog", path));
    // QTRY waits in case the box appears after the action has returned.
    QTRY_VERIFY(!shown.isEmpty());
    // The message names the file and line as path:2: and quotes the parse error.
    QVERIFY2(shown.contains(path + QStringLiteral(":2:")), qPrintable(shown));
    QVERIFY2(shown.contains(u"'5O' is not a valid floating point value"), qPrintable(shown));
    // The stack height keeps the typed 50: a file that fails to read changes no field. The file's
    // emission equals the default, so this field is the one that shows it.
    QCOMPARE(find<QLineEdit>("stackHeightEdit")->text(), QStringLiteral("50"));
}

void AnalysisWindowTest::aboutGivesTheVersionOfTheBuild()
{
    // The same catcher as for the unreadable scenario.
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
    // Triggered directly; the about box opens modally and the catcher closes it.
    find<QAction>("aboutAction")->trigger();
    QTRY_VERIFY(!shown.isEmpty());
    QVERIFY2(shown.contains(u"Veltrane: анализ"), qPrintable(shown));
    // The version comes from VeltraneVersion, so the box must show the build's own.
    QVERIFY2(shown.contains(QStringLiteral("Версия ") + QString::fromUtf8(VeltraneVersion())),
             qPrintable(shown));
}

void AnalysisWindowTest::fieldsComeBackAtTheNextStart()
{
    // Values that differ from the defaults in emission (with a comma), terrain, class, limit and
    // contour levels, with the worst tab made current.
    Typed typed;
    typed.emission = QStringLiteral("62,5");
    typed.rural = true;
    typed.cls = QStringLiteral("Все классы");
    typed.limit = QStringLiteral("300");
    typeScenario(typed);
    type("mapLevelsEdit", "1 2 3");
    showPage(Page::Worst);
    // std::make_unique builds the new window before the assignment destroys the old one, so what
    // the new window reads must already be stored when close() returns, not by the old window's
    // destructor.
    window->close();
    window = std::make_unique<AnalysisWindow>();
    // Texts come back as typed, comma included, not reformatted.
    QCOMPARE(find<QLineEdit>("emissionEdit")->text(), QStringLiteral("62,5"));
    QCOMPARE(find<QLineEdit>("limitEdit")->text(), QStringLiteral("300"));
    QCOMPARE(find<QLineEdit>("mapLevelsEdit")->text(), QStringLiteral("1 2 3"));
    QVERIFY(find<QRadioButton>("ruralRadio")->isChecked());
    QCOMPARE(find<QComboBox>("classCombo")->currentText(), QStringLiteral("Все классы"));
    QCOMPARE(find<QTabWidget>("tabs")->currentWidget(), find<QWidget>("worstTab"));
}

// --- Accessibility and layout ---------------------------------------------------

void AnalysisWindowTest::everyControlIsNamedAndEveryFieldExplained()
{
    // Counts every named control of these kinds: buttons, line edits, combos, item views, progress
    // bars, chart views and tab widgets.
    int controls = 0;
    for (QWidget* widget : window->findChildren<QWidget*>()) {
        const bool control = qobject_cast<QAbstractButton*>(widget) ||
                             qobject_cast<QLineEdit*>(widget) || qobject_cast<QComboBox*>(widget) ||
                             qobject_cast<QAbstractItemView*>(widget) ||
                             qobject_cast<QProgressBar*>(widget) ||
                             qobject_cast<QChartView*>(widget) || qobject_cast<QTabWidget*>(widget);
        // The parts Qt builds into its own controls (a table's corner
        // button, a scroll bar's arrows) are named by their owners.
        if (!control || widget->objectName().isEmpty() || widget->objectName().startsWith(u"qt_"))
            continue;
        ++controls;
        QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(widget);
        // Each one needs an accessible name that is not empty.
        QVERIFY2(accessible != nullptr && !accessible->text(QAccessible::Name).isEmpty(),
                 qPrintable(widget->objectName() + " has no name"));
        // Line edits and combos need a tooltip of more than one line.
        if (qobject_cast<QLineEdit*>(widget) || qobject_cast<QComboBox*>(widget))
            QVERIFY2(widget->toolTip().contains(u'\n'),
                     qPrintable(widget->objectName() + " is not explained"));
    }
    // More than 30, so the loop cannot pass by finding only a few controls.
    QVERIFY(controls > 30);
    // Each field is announced with its caption, as the calculator's are.
    QCOMPARE(QAccessible::queryAccessibleInterface(find<QLineEdit>("emissionEdit"))
                 ->text(QAccessible::Name),
             QStringLiteral("Q - Мощность выброса, г/с"));
    QCOMPARE(QAccessible::queryAccessibleInterface(find<QLineEdit>("windHeightEdit"))
                 ->text(QAccessible::Name),
             QStringLiteral("на высоте*, м"));
}

void AnalysisWindowTest::tabsFitTheirTexts_data()
{
    QTest::addColumn<Page>("page");
    QTest::newRow("profile") << Page::Profile;
    QTest::newRow("worst weather") << Page::Worst;
    QTest::newRow("map") << Page::Map;
}

// With every result shown, at the scale of QT_SCALE_FACTOR: no caption is
// cut, no button is too narrow for its text, and the whole window fits its
// default size. With VELTRANE_SCREENSHOT_DIR set, the window is saved there
// as analysis-<tab>@<scale>.png for a person to look at.
void AnalysisWindowTest::tabsFitTheirTexts()
{
    QFETCH(Page, page);
    Typed typed;
    // A limit of 250 gives the limit labels text to lay out.
    typed.limit = QStringLiteral("250");
    if (page == Page::Worst)
        typed.cls = QStringLiteral("Все классы");
    typeScenario(typed);
    showPage(page);
    QVERIFY(calculate());
    // A short wait lets pending layout and paint events run before sizes are read.
    QTest::qWait(50);

    // The window's minimum size must fit within the 1280 by 860 set in init.
    QVERIFY2(window->minimumSizeHint().width() <= window->width() &&
                 window->minimumSizeHint().height() <= window->height(),
             qPrintable(QStringLiteral("needs %1 x %2")
                            .arg(window->minimumSizeHint().width())
                            .arg(window->minimumSizeHint().height())));
    // Visible labels with text: wrapped ones need the height their width calls for, others their
    // preferred width.
    for (const QLabel* label : window->findChildren<QLabel*>()) {
        if (!label->isVisible() || label->text().isEmpty())
            continue;
        const QString what = label->objectName() + " \"" + label->text() + '"';
        if (label->wordWrap())
            QVERIFY2(label->heightForWidth(label->width()) <= label->height(),
                     qPrintable(what + " is cut off"));
        else
            QVERIFY2(label->sizeHint().width() <= label->width(), qPrintable(what + " is cut off"));
    }
    // Nothing a layout places runs into its neighbour.
    for (QWidget* parent : window->findChildren<QWidget*>()) {
        // For each visible widget with a layout, the visible direct children that the layout or a
        // nested one places must not overlap pairwise; geometry is in the parent's coordinates, so
        // all compared rectangles share one frame.
        if (!parent->isVisible() || parent->layout() == nullptr)
            continue;
        QList<QWidget*> placed;
        for (QWidget* child : parent->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
            if (child->isVisible() && Places(parent->layout(), child))
                placed << child;
        for (qsizetype i = 0; i < placed.size(); ++i)
            for (qsizetype k = i + 1; k < placed.size(); ++k)
                QVERIFY2(
                    !placed[i]->geometry().intersects(placed[k]->geometry()),
                    qPrintable(placed[i]->objectName() + " runs into " + placed[k]->objectName()));
    }
    // Every visible button with text must be at least as wide as its size hint.
    for (const QAbstractButton* button : window->findChildren<QAbstractButton*>())
        if (button->isVisible() && !button->text().isEmpty())
            QVERIFY2(button->sizeHint().width() <= button->width(), qPrintable(button->text()));
    if (page == Page::Worst) {
        // Every cell shows both of its lines whole.
        auto* table = find<QTableWidget>("worstTable");
        for (int row = 0; row < table->rowCount(); ++row) {
            for (int column = 0; column < table->columnCount(); ++column) {
                const QTableWidgetItem* item = table->item(row, column);
                if (item == nullptr)
                    continue;
                // size with flags 0 honours the '\n', so it measures both lines; the text must be
                // strictly narrower than the cell and no taller.
                const QSize text = QFontMetrics(item->font()).size(0, item->text());
                const QSize cell = table->visualItemRect(item).size();
                QVERIFY2(text.width() < cell.width() && text.height() <= cell.height(),
                         qPrintable(item->text()));
            }
        }
    }

    const QString shots = qEnvironmentVariable("VELTRANE_SCREENSHOT_DIR");
    if (!shots.isEmpty()) {
        const double scale = window->devicePixelRatioF();
        const char* name = page == Page::Profile ? "profile"
                           : page == Page::Worst ? "worst"
                                                 : "map";
        // grab() renders the window, and save picks PNG from the suffix.
        QVERIFY(window->grab().save(
            QDir(shots).filePath(QStringLiteral("analysis-%1@%2.png").arg(name).arg(scale))));
    }
}

// Builds the QApplication the widgets need and runs every private slot; the included .moc file
// supplies the meta-object code that Q_OBJECT needs for a class declared in a .cpp file.
QTEST_MAIN(AnalysisWindowTest)
#include "analysis_window_test.moc"

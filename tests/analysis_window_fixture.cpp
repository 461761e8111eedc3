#include "tests/analysis_window_fixture.h"

#include <vector>

double Read(const QString& text)
{
    return ReadNumber(text, LocaleDecimalSeparator());
}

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

double NumberOf(const std::string& text)
{
    double value = 0;
    const auto result = std::from_chars(text.data(), text.data() + text.size(), value);
    return result.ec == std::errc() && result.ptr == text.data() + text.size() ? value : NAN;
}

QList<QStringList> CsvRows(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return {};
    QList<QStringList> rows;
    while (!file.atEnd()) {
        const QString line = QString::fromUtf8(file.readLine()).chopped(1);
        if (line.isEmpty())
            break;
        rows << line.split(u',');
    }
    return rows;
}

nlohmann::json JsonOf(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return nlohmann::json::parse(file.readAll().toStdString(), nullptr, false);
}

bool Places(QLayout* layout, QWidget* widget)
{
    if (layout->indexOf(widget) >= 0)
        return true;
    for (int i = 0; i < layout->count(); ++i)
        if (QLayout* inner = layout->itemAt(i)->layout(); inner != nullptr && Places(inner, widget))
            return true;
    return false;
}

void AnalysisWindowFixture::initTestCase()
{
    QVERIFY(folder.isValid());
    // The user's settings of these tests are their own.
    QCoreApplication::setOrganizationName(QStringLiteral("Veltrane"));
    QCoreApplication::setApplicationName(QStringLiteral("veltrane-analysis-test"));
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, folder.filePath("settings"));
}

void AnalysisWindowFixture::init()
{
    QSettings().clear();
    window = std::make_unique<AnalysisWindow>();
    window->resize(1280, 860);
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    // Xvfb has no window manager to give the new window the focus; a busy
    // machine may let the first request go by.
    bool active = false;
    for (int attempt = 0; attempt < 5 && !active; ++attempt) {
        window->activateWindow();
        active = QTest::qWaitForWindowActive(window.get(), 2000);
    }
    QVERIFY(active);
}

void AnalysisWindowFixture::cleanup()
{
    window.reset();
}

void AnalysisWindowFixture::type(const char* field, const QString& text)
{
    auto* edit = find<QLineEdit>(field);
    edit->setFocus();
    edit->selectAll();
    QTest::keyClick(edit, Qt::Key_Delete);
    QTest::keyClicks(edit, text);
}

void AnalysisWindowFixture::chooseClass(const QString& text)
{
    auto* combo = find<QComboBox>("classCombo");
    combo->setFocus();
    QTest::keyClick(combo, Qt::Key_Home);
    while (combo->currentText() != text && combo->currentIndex() + 1 < combo->count())
        QTest::keyClick(combo, Qt::Key_Down);
    QCOMPARE(combo->currentText(), text);
}

void AnalysisWindowFixture::typeScenario(const Typed& typed)
{
    type("emissionEdit", typed.emission);
    type("stackHeightEdit", typed.stackHeight);
    type("stackDiameterEdit", typed.stackDiameter);
    type("exitVelocityEdit", typed.exitVelocity);
    type("gasTemperatureEdit", typed.gasTemperature);
    type("windSpeedEdit", typed.windSpeed);
    type("windHeightEdit", typed.windHeight);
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

void AnalysisWindowFixture::showPage(Page page)
{
    auto* tabs = find<QTabWidget>("tabs");
    const char* name = page == Page::Profile ? "profileTab"
                       : page == Page::Worst ? "worstTab"
                       : page == Page::Map   ? "mapTab"
                                             : "SiteTab";
    const int index = tabs->indexOf(find<QWidget>(name));
    QTest::mouseClick(tabs->tabBar(), Qt::LeftButton, {}, tabs->tabBar()->tabRect(index).center());
    QCOMPARE(tabs->currentIndex(), index);
}

bool AnalysisWindowFixture::calculate(int timeout)
{
    auto* run = find<QPushButton>("runButton");
    QTest::mouseClick(run, Qt::LeftButton);
    return QTest::qWaitFor([run] { return run->isEnabled(); }, timeout);
}

bool AnalysisWindowFixture::chooseFile(const std::function<void()>& open, const QString& dialog,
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
        if (!filter.isEmpty())
            shown->selectNameFilter(filter);
        shown->selectFile(path);
        chosen = true;
        static_cast<QDialog*>(shown)->accept();
    });
    chooser.start();
    open();
    return chosen;
}

bool AnalysisWindowFixture::chooseFile(QAbstractButton* button, const QString& dialog,
                                    const QString& path, const QString& filter)
{
    return chooseFile([button] { QTest::mouseClick(button, Qt::LeftButton); }, dialog, path,
                      filter);
}

bool AnalysisWindowFixture::chooseFile(QAction* action, const QString& dialog, const QString& path)
{
    return chooseFile([action] { action->trigger(); }, dialog, path, {});
}

namespace {

std::vector<QObject* (*)()>& WindowTests()
{
    static std::vector<QObject* (*)()> tests;
    return tests;
}

} // namespace

void RegisterWindowTest(QObject* (*make)())
{
    WindowTests().push_back(make);
}

// Runs every registered test object. Test functions named on the command
// line ("tabsFitTheirTexts", "tabsFitTheirTexts:map") run in the objects
// that have them, and only those objects run then.
int main(int argc, char* argv[])
{
    QApplication application(argc, argv);
    // As QTEST_MAIN has it: the fonts at the size of the tests' screen.
    application.setAttribute(Qt::AA_Use96Dpi, true);
    QStringList options;
    QStringList functions;
    for (int i = 0; i < argc; ++i) {
        const QString argument = QString::fromLocal8Bit(argv[i]);
        if (i > 0 && !argument.startsWith(u'-'))
            functions << argument;
        else
            options << argument;
    }
    int status = 0;
    for (QObject* (*make)() : WindowTests()) {
        const std::unique_ptr<QObject> test(make());
        QStringList own;
        for (const QString& function : functions) {
            const QString name = function.section(u':', 0, 0) + QStringLiteral("()");
            if (test->metaObject()->indexOfMethod(name.toLatin1().constData()) >= 0)
                own << function;
        }
        if (!functions.isEmpty() && own.isEmpty())
            continue;
        status |= QTest::qExec(test.get(), options + own);
    }
    return status;
}

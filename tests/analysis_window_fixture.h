#ifndef VELTRANE_TESTS_ANALYSIS_WINDOW_FIXTURE_H
#define VELTRANE_TESTS_ANALYSIS_WINDOW_FIXTURE_H

// The analysis window as a user meets it: fields typed key by key, the tabs
// and buttons clicked, files chosen in the window's own file dialogs. Every
// number the window shows or writes is checked against the screening
// library, computed here on its own from the same typed texts. What the
// tests of every tab share: a window of its own for each test, with
// settings of its own, and the user's ways with it.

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

#include "analysis/analyses.h"
#include "analysis/analysiswindow.h"
#include "app/assistant.h"
#include "charts/chartformat.h"
#include "charts/charts.h"
#include "formats/numbertext.h"
#include "formats/scenariofile.h"
#include "screening/screening.h"
#include "packaging/veltraneversion.h"

// The reference stack as the user types it.
struct Typed {
    QString emission = QStringLiteral("100");
    QString stackHeight = QStringLiteral("50");
    QString stackDiameter = QStringLiteral("1");
    QString exitVelocity = QStringLiteral("10");
    QString gasTemperature = QStringLiteral("150");
    QString windSpeed = QStringLiteral("5");
    QString windHeight = QStringLiteral("10");
    bool rural = false;
    QString cls = QStringLiteral("D");
    QString airTemperature = QStringLiteral("20");
    QString crosswind = QStringLiteral("0");
    QString receptorHeight = QStringLiteral("0");
    QString from = QStringLiteral("100");
    QString to = QStringLiteral("50000");
    QString limit;
};

double Read(const QString& text);
Scenario ScenarioOf(const Typed& typed);
// The number a results file gives, NaN unless the whole text is one.
double NumberOf(const std::string& text);
// The rows of a CSV file up to its first empty line (the results; what
// follows is the stretches above a limit), split at commas: the fields
// compared here hold no comma.
QList<QStringList> CsvRows(const QString& path);
nlohmann::json JsonOf(const QString& path);
// Whether layout, or a layout within it, places widget.
bool Places(QLayout* layout, QWidget* widget);

enum class Page { Profile, Worst, Map, Site };

Q_DECLARE_METATYPE(Page)
Q_DECLARE_METATYPE(Typed)

class AnalysisWindowFixture : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

protected:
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
    bool chooseFile(QAction* action, const QString& dialog, const QString& path);
    bool chooseFile(const std::function<void()>& open, const QString& dialog, const QString& path,
                    const QString& filter);

    QTemporaryDir folder;
    std::unique_ptr<AnalysisWindow> window;
};

// Adds a test object to those main() runs, one test binary for all of
// them: WINDOW_TEST(ProfileTabTest) after its class.
void RegisterWindowTest(QObject* (*make)());
#define WINDOW_TEST(Class)                                                                \
    namespace {                                                                           \
    const bool registered##Class =                                                        \
        (RegisterWindowTest([]() -> QObject* { return new Class; }), true);               \
    }

#endif

// The analysis window in the locale's language, and the calculator's four
// windows in Russian whatever the locale. Run once per locale (LC_ALL): in
// an English one no Russian may be left in any text the window shows, tells
// a screen reader or offers in a menu; in any other the texts are Russian as
// before.

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QStandardPaths>
#include <QTabWidget>
#include <QtTest>
#include <QAbstractAxis>
#include <QAbstractSeries>
#include <QChart>
#include <QChartView>

#include "analysis/analysiswindow.h"
#include "app/calculatorwindows.h"
#include "app/unit1.h"
#include "ui/unit2.h"
#include "ui/unit3.h"
#include "ui/unit8.h"
#include "translations/language.h"

namespace {

bool HasCyrillic(const QString& text)
{
    return std::ranges::any_of(text, [](QChar c) { return c.unicode() >= 0x0400 && c.unicode() <= 0x04FF; });
}

// Every text of widget and its children that a user reads or hears, each
// with the object it came from.
QStringList Texts(QWidget* widget)
{
    QStringList texts;
    const auto add = [&](const QObject* from, const QString& text) {
        if (!text.isEmpty())
            texts << from->objectName() + QStringLiteral(": ") + text;
    };
    QList<QWidget*> widgets = widget->findChildren<QWidget*>();
    widgets.prepend(widget);
    for (QWidget* w : widgets) {
        add(w, w->windowTitle());
        add(w, w->toolTip());
        add(w, w->accessibleName());
        add(w, w->accessibleDescription());
        if (auto* label = qobject_cast<QLabel*>(w))
            add(w, label->text());
        if (auto* button = qobject_cast<QAbstractButton*>(w))
            add(w, button->text());
        if (auto* group = qobject_cast<QGroupBox*>(w))
            add(w, group->title());
        if (auto* edit = qobject_cast<QLineEdit*>(w)) {
            add(w, edit->text());
            add(w, edit->placeholderText());
        }
        if (auto* combo = qobject_cast<QComboBox*>(w)) {
            for (int i = 0; i < combo->count(); ++i)
                add(w, combo->itemText(i));
        }
        if (auto* tabs = qobject_cast<QTabWidget*>(w)) {
            for (int i = 0; i < tabs->count(); ++i) {
                add(w, tabs->tabText(i));
                add(w, tabs->tabToolTip(i));
            }
        }
        if (auto* menu = qobject_cast<QMenu*>(w))
            add(w, menu->title());
        for (const QAction* action : w->actions()) {
            add(action, action->text());
            add(action, action->toolTip());
        }
    }
    return texts;
}

QStringList Russian(const QStringList& texts)
{
    QStringList russian;
    for (const QString& text : texts) {
        if (HasCyrillic(text))
            russian << text;
    }
    return russian;
}

QStringList CalculatorTexts()
{
    const CalculatorWindows windows;
    QStringList texts;
    for (QWidget* w :
         std::initializer_list<QWidget*>{windows.form1, windows.form2, windows.form3, windows.form8})
        texts << Texts(w);
    return texts;
}

class LanguageWindowTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        // Settings of the test's own, not the user's last scenario.
        QStandardPaths::setTestModeEnabled(true);
        calculatorBefore_ = CalculatorTexts();
        // As veltrane-analysis does at start.
        UseLocaleLanguage();
    }

    void analysisWindowSpeaksTheLocalesLanguage()
    {
        AnalysisWindow window;
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        const QStringList texts = Texts(&window);
        QVERIFY(texts.size() > 100);
        if (EnglishLocale()) {
            const QStringList russian = Russian(texts);
            if (!russian.isEmpty())
                QFAIL(qPrintable(QStringLiteral("Russian left:\n") + russian.join(u'\n')));
            QCOMPARE(window.windowTitle(), QStringLiteral("Veltrane: analysis"));
        } else {
            QCOMPARE(window.windowTitle(), QStringLiteral("Veltrane: анализ"));
            QVERIFY(Russian(texts).size() > 100);
        }
    }

    // Each single-stack tab computed, with a limit: the results, notes and
    // charts (titles, axes, curves) in the locale's language too.
    void computedTabsSpeakTheLocalesLanguage()
    {
        AnalysisWindow window;
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        const std::pair<const char*, const char*> typed[] = {
            {"emissionEdit", "100"},      {"stackHeightEdit", "50"},   {"stackDiameterEdit", "1"},
            {"exitVelocityEdit", "10"},   {"gasTemperatureEdit", "150"}, {"windSpeedEdit", "5"},
            {"windHeightEdit", "10"},     {"airTemperatureEdit", "20"}, {"crosswindEdit", "0"},
            {"receptorHeightEdit", "0"},  {"fromEdit", "100"},         {"toEdit", "50000"},
            {"limitEdit", "100"}};
        for (const auto& [name, text] : typed)
            window.findChild<QLineEdit*>(name)->setText(QString::fromLatin1(text));
        auto* tabs = window.findChild<QTabWidget*>(QStringLiteral("tabs"));
        auto* run = window.findChild<QPushButton*>(QStringLiteral("runButton"));
        QStringList texts;
        for (const char* tab : {"profileTab", "worstTab", "mapTab"}) {
            auto* classes = window.findChild<QComboBox*>(QStringLiteral("classCombo"));
            classes->setCurrentIndex(classes->findText(QStringLiteral("D")));
            tabs->setCurrentWidget(window.findChild<QWidget*>(tab));
            QTest::mouseClick(run, Qt::LeftButton);
            QVERIFY(QTest::qWaitFor([run] { return run->isEnabled(); }, 60000));
            texts << Texts(&window);
            for (const QChartView* view : window.findChildren<QChartView*>()) {
                texts << QStringLiteral("chart: ") + view->chart()->title();
                for (const QAbstractAxis* axis : view->chart()->axes())
                    texts << QStringLiteral("axis: ") + axis->titleText();
                for (const QAbstractSeries* series : view->chart()->series())
                    texts << QStringLiteral("series: ") + series->name();
            }
        }
        const QStringList russian = Russian(texts);
        if (EnglishLocale()) {
            if (!russian.isEmpty())
                QFAIL(qPrintable(QStringLiteral("Russian left:\n") + russian.join(u'\n')));
        } else {
            QVERIFY(russian.size() > 100);
        }
    }

    // The calculator installs no translation; even with the analysis
    // program's installed, as here, its windows keep their own texts.
    void calculatorStaysRussian()
    {
        QVERIFY(Russian(calculatorBefore_).size() > 20);
        QCOMPARE(CalculatorTexts(), calculatorBefore_);
    }

private:
    QStringList calculatorBefore_;
};

} // namespace

QTEST_MAIN(LanguageWindowTest)
#include "language_window_test.moc"

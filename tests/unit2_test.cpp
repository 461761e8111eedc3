// The stability class window as a user meets it: opened from the main
// window's "..." button, clicked and typed into, closed and opened again.
// Runs once per decimal locale.

#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QtTest>
#include <functional>
#include <memory>

#include "tests/programwindows.h"
#include "app/unit1.h"
#include "ui/unit2.h"

namespace {

const QString kLowSunWarning = QStringLiteral(
    "Предупреждение: Если \"Угол падения солнечных лучей\" <= 15°, \"Время суток\" должно "
    "быть НОЧЬ (1 час после/до восхода/заката независимо от географической широты и "
    "сезона)!");

} // namespace

class Unit2Test : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void startsAsDesigned();
    void tabStopsAndArrowKeysFollowTheSelection();
    void defaultsGiveA();
    void choicesReachTheEstimate_data();
    void choicesReachTheEstimate();
    void lowSunWarningComesBeforeTheLetter();
    void badFieldIsReportedInReadingOrder_data();
    void badFieldIsReportedInReadingOrder();
    void eitherDecimalMarkReadsAlike_data();
    void eitherDecimalMarkReadsAlike();
    void escapeAndEnterNeitherCloseNorPress();
    void stateSurvivesReopeningAndMainWindowKeepsItsClass();
    void opensAtScreenCentreThenWhereLeft();

private:
    QLineEdit* edit(const char* name) { return form2->findChild<QLineEdit*>(name); }
    QRadioButton* radio(const char* name) { return form2->findChild<QRadioButton*>(name); }
    QPushButton* calculateButton() { return form2->findChild<QPushButton*>("Button1"); }
    bool whileOpen(const std::function<void()>& steps);
    void type(const char* name, const QString& text);
    void choose(const char* radioName);
    QList<CaughtBox> calculate();
    QString local(QString text) const
    {
        return text.replace(u'.', QLocale::system().decimalPoint());
    }

    std::unique_ptr<ProgramWindows> windows;
    TForm1* form1 = nullptr;
    TForm2* form2 = nullptr;
};

void Unit2Test::init()
{
    windows = std::make_unique<ProgramWindows>();
    form1 = windows->form1;
    form2 = windows->form2;
    QVERIFY(windows->ActivateMainWindow());
}

void Unit2Test::cleanup()
{
    windows.reset();
}

// Opens the window with the main window's "...", runs steps while it is the
// modal window, then closes it as the title bar would.
bool Unit2Test::whileOpen(const std::function<void()>& steps)
{
    return WhileModal(form1->findChild<QPushButton*>("Button1"), form2, steps);
}

void Unit2Test::type(const char* name, const QString& text)
{
    QLineEdit* field = edit(name);
    field->selectAll();
    QTest::keyClick(field, Qt::Key_Delete);
    QTest::keyClicks(field, text);
}

// Clicks the round indicator: the widget's middle may lie beyond the caption.
void Unit2Test::choose(const char* radioName)
{
    QRadioButton* button = radio(radioName);
    QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(6, button->height() / 2));
}

// Clicks "Расчитать" and closes every box that comes up on the way, recording
// each.
QList<CaughtBox> Unit2Test::calculate()
{
    return ClickCatchingBoxes(calculateButton());
}

void Unit2Test::startsAsDesigned()
{
    QCOMPARE(form2->objectName(), QString("Form2"));
    QCOMPARE(form2->parentWidget(), form1);
    QCOMPARE(form2->windowTitle(), QString("Pasquill stability classes"));
    QCOMPARE(form2->size(), QSize(353, 353));
    QCOMPARE(form2->minimumSize(), form2->maximumSize());
    QVERIFY(form2->windowFlags() & Qt::WindowCloseButtonHint);
    QVERIFY(!(form2->windowFlags() & Qt::WindowMinimizeButtonHint));
    QVERIFY(!(form2->windowFlags() & Qt::WindowMaximizeButtonHint));
    QVERIFY(!(form2->windowFlags() & Qt::WindowContextHelpButtonHint));

    QVERIFY(radio("RadioButton1")->isChecked());
    QVERIFY(radio("RadioButton3")->isChecked());
    QCOMPARE(edit("Edit1")->text(), QString("850"));
    QCOMPARE(edit("Edit2")->text(), QString("53"));
    QVERIFY(edit("Edit3")->text().isEmpty());
    QLineEdit* letter = edit("Edit4");
    QVERIFY(letter->text().isEmpty());
    QVERIFY(letter->isReadOnly());
    QVERIFY(letter->font().bold());
    QVERIFY(!(letter->focusPolicy() & Qt::TabFocus));
    QCOMPARE(letter->geometry(), QRect(320, 240, 25, 21));
    QCOMPARE(calculateButton()->text(), QString("Расчитать"));
    QCOMPARE(calculateButton()->geometry(), QRect(112, 288, 121, 25));

    QVERIFY(form2->findChild<QLabel*>("Label8")->font().bold());
    auto* source = form2->findChild<QLabel*>("Label10");
    QVERIFY(source->font().bold());
    QCOMPARE(source->palette().color(QPalette::Active, QPalette::WindowText), QColor(Qt::blue));
    QCOMPARE(source->palette().color(QPalette::Inactive, QPalette::WindowText), QColor(Qt::blue));
    QCOMPARE(source->text(), QString("https://www.ready.noaa.gov/READYpgclass.php"));
    QCOMPARE(source->textFormat(), Qt::PlainText);
    QVERIFY(!source->openExternalLinks());
    QCOMPARE(form2->findChild<QLabel*>("Label11")->text(),
             QString("* - В расчетах вместо класса G используетсся класс F"));

    // Every label sized to its text still fits its parent, and the wind's
    // caption ends before its field.
    for (QLabel* label : form2->findChildren<QLabel*>()) {
        const QRect inside(QPoint(), label->parentWidget()->size());
        QVERIFY2(inside.contains(label->geometry()), qPrintable(label->objectName()));
    }
    QVERIFY(form2->findChild<QLabel*>("Label7")->geometry().right() < edit("Edit3")->x());
}

void Unit2Test::tabStopsAndArrowKeysFollowTheSelection()
{
    QVERIFY(whileOpen([this] {
        // Backwards into a group that has not had the focus yet.
        edit("Edit1")->setFocus();
        QTest::keyClick(edit("Edit1"), Qt::Key_Backtab);
        QCOMPARE(QApplication::focusWidget(), radio("RadioButton3"));
        QTest::keyClick(radio("RadioButton3"), Qt::Key_Backtab);
        QCOMPARE(QApplication::focusWidget(), radio("RadioButton1"));

        const QStringList order = {"RadioButton3", "Edit1", "Edit2", "Edit3", "Button1",
                                   "RadioButton1"};
        QStringList visited;
        for (int i = 0; i < order.size(); ++i) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            visited << QApplication::focusWidget()->objectName();
        }
        QCOMPARE(visited, order);

        // An arrow key moves the selection, which takes the tab stop with it.
        QTest::keyClick(radio("RadioButton1"), Qt::Key_Down);
        QVERIFY(radio("RadioButton2")->isChecked());
        QVERIFY(!radio("RadioButton1")->isChecked());
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), radio("RadioButton3"));
        QTest::keyClick(radio("RadioButton3"), Qt::Key_Down);
        QTest::keyClick(radio("RadioButton4"), Qt::Key_Down);
        QVERIFY(radio("RadioButton5")->isChecked());
        QVERIFY(!radio("RadioButton3")->isChecked());
        edit("Edit3")->setFocus();
        QTest::keyClick(edit("Edit3"), Qt::Key_Backtab);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab);
        QCOMPARE(QApplication::focusWidget(), radio("RadioButton5"));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab);
        QCOMPARE(QApplication::focusWidget(), radio("RadioButton2"));
    }));
}

void Unit2Test::defaultsGiveA()
{
    QVERIFY(whileOpen([this] {
        QVERIFY(calculate().isEmpty());
        QCOMPARE(edit("Edit4")->text(), QString("A"));
    }));
}

void Unit2Test::choicesReachTheEstimate_data()
{
    QTest::addColumn<QString>("time");
    QTest::addColumn<QString>("cover");
    QTest::addColumn<QString>("ceiling");
    QTest::addColumn<QString>("sunAngle");
    QTest::addColumn<QString>("wind");
    QTest::addColumn<QString>("letter");
    QTest::newRow("night, clear") << "RadioButton2" << "RadioButton3" << "850" << "53" << "" << "G";
    QTest::newRow("night, scattered, low sun")
        << "RadioButton2" << "RadioButton5" << "850" << "10" << "" << "G";
    QTest::newRow("night, broken") << "RadioButton2" << "RadioButton6" << "850" << "53" << "" << "F";
    QTest::newRow("night, overcast") << "RadioButton2" << "RadioButton7" << "850" << "53" << "" << "D";
    QTest::newRow("day, overcast") << "RadioButton1" << "RadioButton7" << "850" << "70" << "" << "D";
    QTest::newRow("day, isolated clouds")
        << "RadioButton1" << "RadioButton4" << "850" << "70" << "1" << "A";
    QTest::newRow("day, broken, high ceiling")
        << "RadioButton1" << "RadioButton6" << "3000" << "70" << "1" << "B";
    QTest::newRow("day, overcast, high ceiling")
        << "RadioButton1" << "RadioButton7" << "3000" << "70" << "1" << "B";
    QTest::newRow("day, overcast, ceiling above the bands")
        << "RadioButton1" << "RadioButton7" << "5000" << "70" << "3" << "B";
    QTest::newRow("day, broken, ceiling above the bands")
        << "RadioButton1" << "RadioButton6" << "5000" << "70" << "3" << "B";
    QTest::newRow("day, broken, wind 2,9") << "RadioButton1" << "RadioButton6" << "5000" << "70"
                                           << "2,9" << "A";
}

void Unit2Test::choicesReachTheEstimate()
{
    QFETCH(QString, time);
    QFETCH(QString, cover);
    QFETCH(QString, ceiling);
    QFETCH(QString, sunAngle);
    QFETCH(QString, wind);
    QFETCH(QString, letter);
    QVERIFY(whileOpen([&] {
        choose(qPrintable(time));
        choose(qPrintable(cover));
        type("Edit1", ceiling);
        type("Edit2", sunAngle);
        type("Edit3", wind);
        QVERIFY(calculate().isEmpty());
        QCOMPARE(edit("Edit4")->text(), letter);
    }));
}

void Unit2Test::lowSunWarningComesBeforeTheLetter()
{
    QVERIFY(whileOpen([this] {
        type("Edit2", "10");
        QString letterWhileWarned = "unread";
        const QList<CaughtBox> boxes = ClickCatchingBoxes(
            calculateButton(), [&] { letterWhileWarned = edit("Edit4")->text(); });
        QCOMPARE(boxes.size(), 1);
        QCOMPARE(boxes[0].title, QString("unit2_test"));
        QCOMPARE(boxes[0].text, kLowSunWarning);
        QCOMPARE(boxes[0].icon, QMessageBox::NoIcon);
        QCOMPARE(boxes[0].buttons, QStringList{"OK"});
        QVERIFY(letterWhileWarned.isEmpty());
        // The day rules still apply: a weak sun and clear sky in calm air.
        QCOMPARE(edit("Edit4")->text(), QString("C"));
    }));
}

void Unit2Test::badFieldIsReportedInReadingOrder_data()
{
    QTest::addColumn<QString>("ceiling");
    QTest::addColumn<QString>("wind");
    QTest::addColumn<QString>("sunAngle");
    QTest::addColumn<QString>("quoted");
    QTest::newRow("ceiling before wind") << "1.5x" << "w" << "10" << local("1.5x");
    QTest::newRow("wind before sun angle") << "850" << "1,9," << "s" << local("1.9.");
    QTest::newRow("sun angle of blanks") << "850" << "2" << "  " << "  ";
}

void Unit2Test::badFieldIsReportedInReadingOrder()
{
    QFETCH(QString, ceiling);
    QFETCH(QString, wind);
    QFETCH(QString, sunAngle);
    QFETCH(QString, quoted);
    QVERIFY(whileOpen([&] {
        QVERIFY(calculate().isEmpty());
        QCOMPARE(edit("Edit4")->text(), QString("A"));

        choose("RadioButton2");
        type("Edit1", ceiling);
        type("Edit3", wind);
        type("Edit2", sunAngle);
        const QList<CaughtBox> boxes = calculate();
        QCOMPARE(boxes.size(), 1);
        QCOMPARE(boxes[0].text, "'" + quoted + "' is not a valid floating point value.");
        QCOMPARE(boxes[0].icon, QMessageBox::Critical);
        QCOMPARE(boxes[0].title, QString("unit2_test"));
        QCOMPARE(edit("Edit4")->text(), QString("A"));
        QCOMPARE(edit("Edit1")->text(), ceiling);
    }));
}

void Unit2Test::eitherDecimalMarkReadsAlike_data()
{
    QTest::addColumn<QString>("wind");
    QTest::addColumn<QString>("letter");
    // Night under broken clouds: 1.9 is still below its threshold, 2.5 is not,
    // and 19 would be neutral.
    QTest::newRow("1,9") << "1,9" << "F";
    QTest::newRow("1.9") << "1.9" << "F";
    QTest::newRow("2,5") << "2,5" << "E";
    QTest::newRow("2.5") << "2.5" << "E";
}

void Unit2Test::eitherDecimalMarkReadsAlike()
{
    QFETCH(QString, wind);
    QFETCH(QString, letter);
    QVERIFY(whileOpen([&] {
        choose("RadioButton2");
        choose("RadioButton6");
        type("Edit3", wind);
        QVERIFY(calculate().isEmpty());
        QCOMPARE(edit("Edit4")->text(), letter);
        QCOMPARE(edit("Edit3")->text(), wind);
    }));
}

void Unit2Test::escapeAndEnterNeitherCloseNorPress()
{
    QVERIFY(!calculateButton()->isDefault());
    QVERIFY(!calculateButton()->autoDefault());
    QVERIFY(whileOpen([this] {
        const QList<QWidget*> targets = {edit("Edit1"), edit("Edit3"), calculateButton(),
                                         radio("RadioButton1")};
        for (QWidget* target : targets) {
            target->setFocus();
            for (Qt::Key key : {Qt::Key_Escape, Qt::Key_Return, Qt::Key_Enter})
                QTest::keyClick(target, key);
            QVERIFY2(form2->isVisible(), qPrintable(target->objectName()));
        }
        QCOMPARE(QApplication::activeModalWidget(), form2);
        QVERIFY(edit("Edit4")->text().isEmpty());
        QVERIFY(!calculateButton()->isDefault());
    }));
}

void Unit2Test::stateSurvivesReopeningAndMainWindowKeepsItsClass()
{
    QVERIFY(whileOpen([this] {
        choose("RadioButton2");
        choose("RadioButton5");
        type("Edit1", "3000");
        type("Edit2", "20");
        type("Edit3", "0,5");
        QVERIFY(calculate().isEmpty());
        QCOMPARE(edit("Edit4")->text(), QString("G"));
    }));
    auto* classList = form1->findChild<QComboBox*>("ComboBox1");
    QCOMPARE(classList->currentIndex(), 0);
    QCOMPARE(classList->currentText(), QString("A"));
    QCOMPARE(classList->count(), 6);

    QVERIFY(whileOpen([this] {
        QVERIFY(radio("RadioButton2")->isChecked());
        QVERIFY(radio("RadioButton5")->isChecked());
        QCOMPARE(edit("Edit1")->text(), QString("3000"));
        QCOMPARE(edit("Edit2")->text(), QString("20"));
        QCOMPARE(edit("Edit3")->text(), QString("0,5"));
        QCOMPARE(edit("Edit4")->text(), QString("G"));
    }));
}

void Unit2Test::opensAtScreenCentreThenWhereLeft()
{
    // Away from the centre, so that centring over the main window would show.
    form1->move(0, 0);
    QTRY_COMPARE(form1->pos(), QPoint(0, 0));

    QPoint left;
    QVERIFY(whileOpen([&] {
        const QPoint centre = form2->screen()->geometry().center();
        QVERIFY2((form2->geometry().center() - centre).manhattanLength() <= 2,
                 qPrintable(QString("%1,%2").arg(form2->x()).arg(form2->y())));
        form2->move(form2->pos() + QPoint(120, -90));
        QTest::qWait(50);
        left = form2->pos();
    }));
    QVERIFY(whileOpen([&] { QCOMPARE(form2->pos(), left); }));
}

QTEST_MAIN(Unit2Test)
#include "unit2_test.moc"

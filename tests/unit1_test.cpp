// The main window as a user meets it: typing into fields, clicking buttons
// and reading the result or the box that comes up. Runs once per decimal
// locale.

#include <QAccessible>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QLocale>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QtTest>
#include <memory>
#include <utility>

#include "tests/programwindows.h"
#include "app/unit1.h"
#include "ui/unit2.h"
#include "ui/unit3.h"
#include "ui/unit8.h"

class Unit1Test : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void startsAsDesigned();
    void tabVisitsTheDesignedOrder();
    void emissionMessageComesBeforeTheModel_data();
    void emissionMessageComesBeforeTheModel();
    void conversionErrorQuotesTheFirstBadField_data();
    void conversionErrorQuotesTheFirstBadField();
    void pastedNulIsQuotedWhole();
    void emissionAloneGivesZeroAtTheStack();
    void referenceRunInTheLocaleSeparator_data();
    void referenceRunInTheLocaleSeparator();
    void floatingPointFaultsEndTheCommand_data();
    void floatingPointFaultsEndTheCommand();
    void typedClassSelectsTheEntry();
    void textThatBeginsNoEntryLeavesNoClass();
    void enterAndEscapeStartNothing();
    void buttonsShowTheirWindowsModally();
    void controlsAreAnnouncedWithTheirLabels_data();
    void controlsAreAnnouncedWithTheirLabels();
    void classListIsLabelledByItsCaption();

private:
    QLineEdit* edit(const char* name) { return form1->findChild<QLineEdit*>(name); }
    QComboBox* classList() { return form1->findChild<QComboBox*>("ComboBox1"); }
    QPushButton* button(const char* name) { return form1->findChild<QPushButton*>(name); }
    void type(const char* name, const QString& text);
    void typeReferenceRun();
    CaughtBox clickExpectingOneBox(QWidget* target);
    QString separator() const { return QLocale::system().decimalPoint(); }
    QString local(QString text) const { return text.replace(u'.', separator()); }

    std::unique_ptr<ProgramWindows> windows;
    TForm1* form1 = nullptr;
};

void Unit1Test::init()
{
    windows = std::make_unique<ProgramWindows>();
    form1 = windows->form1;
    QVERIFY(windows->ActivateMainWindow());
}

void Unit1Test::cleanup()
{
    windows.reset();
}

void Unit1Test::type(const char* name, const QString& text)
{
    QLineEdit* field = edit(name);
    field->selectAll();
    QTest::keyClick(field, Qt::Key_Delete);
    QTest::keyClicks(field, text);
}

void Unit1Test::typeReferenceRun()
{
    type("Edit1", "100");
    type("Edit2", "50");
    type("Edit8", "1");
    type("Edit9", "10");
    type("Edit10", "150");
    type("Edit3", "5");
    type("Edit11", "20");
    type("Edit4", "1000");
    type("Edit5", "0");
    type("Edit6", "0");
    classList()->setCurrentIndex(3);
}

// Clicks target, which must bring up exactly one message box; returns it.
CaughtBox Unit1Test::clickExpectingOneBox(QWidget* target)
{
    const QList<CaughtBox> boxes = ClickCatchingBoxes(target);
    if (boxes.size() != 1) {
        QTest::qFail(qPrintable(QString("%1 boxes came up").arg(boxes.size())), __FILE__, __LINE__);
        return {};
    }
    return boxes.front();
}

void Unit1Test::startsAsDesigned()
{
    QCOMPARE(form1->objectName(), QString("Form1"));
    QCOMPARE(form1->windowTitle(), QString("Veltrane"));
    QCOMPARE(form1->size(), QSize(489, 353));
    QCOMPARE(form1->minimumSize(), form1->maximumSize());
    QVERIFY(!(form1->windowFlags() & Qt::WindowMaximizeButtonHint));
    QVERIFY(form1->windowFlags() & Qt::WindowMinimizeButtonHint);
    const QPoint centre = form1->screen()->availableGeometry().center();
    QVERIFY((form1->geometry().center() - centre).manhattanLength() < 40);

    QCOMPARE(QApplication::focusWidget(), edit("Edit1"));
    for (const char* name : {"Edit1", "Edit2", "Edit8", "Edit9", "Edit10", "Edit3", "Edit11",
                             "Edit4", "Edit5", "Edit6", "Edit7"})
        QVERIFY2(edit(name)->text().isEmpty(), name);
    QCOMPARE(edit("Edit12")->text(), QString("10"));
    QVERIFY(edit("Edit7")->isReadOnly());
    QVERIFY(edit("Edit7")->font().bold());
    QCOMPARE(classList()->currentIndex(), 0);
    QCOMPARE(classList()->count(), 6);
    QCOMPARE(classList()->itemText(5), QString("F"));
    QVERIFY(form1->findChild<QRadioButton*>("RadioButton1")->isChecked());
    QCOMPARE(button("Button1")->toolTip(), QString("Расчитать"));
    QCOMPARE(button("Button3")->toolTip(), QString("Справка"));
    QVERIFY(button("Button2")->toolTip().isEmpty());
    QCOMPARE(edit("Edit4")->geometry(), QRect(280, 192, 49, 21));
    QCOMPARE(button("Button2")->geometry(), QRect(136, 320, 217, 25));
}

void Unit1Test::tabVisitsTheDesignedOrder()
{
    const QStringList order = {"Edit2", "Edit8", "Edit9", "Edit10", "Edit3", "Edit12",
                               "RadioButton1", "ComboBox1", "Edit11", "Edit4", "Edit5",
                               "Edit6", "Button2", "Button4", "Edit1"};
    QStringList visited;
    for (int i = 0; i < order.size(); ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QWidget* focus = QApplication::focusWidget();
        // The list's edit part takes the focus on behalf of the list.
        if (focus->parentWidget() == classList())
            focus = classList();
        visited << focus->objectName();
    }
    QCOMPARE(visited, order);

    // Selecting "Сельский" makes it the group's tab stop instead.
    auto* rural = form1->findChild<QRadioButton*>("RadioButton2");
    QTest::mouseClick(rural, Qt::LeftButton);
    edit("Edit12")->setFocus();
    QTest::keyClick(edit("Edit12"), Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), rural);
    QTest::keyClick(rural, Qt::Key_Left);
    QVERIFY(form1->findChild<QRadioButton*>("RadioButton1")->isChecked());
}

void Unit1Test::emissionMessageComesBeforeTheModel_data()
{
    QTest::addColumn<QString>("q");
    QTest::newRow("empty") << "";
    QTest::newRow("zero") << "0";
    QTest::newRow("negative") << "-5";
}

void Unit1Test::emissionMessageComesBeforeTheModel()
{
    QFETCH(QString, q);
    type("Edit1", q);
    const CaughtBox box = clickExpectingOneBox(button("Button2"));
    QCOMPARE(box.text, QString("Что-то же Вы должны выбрасывать."));
    QCOMPARE(box.title, QString("unit1_test"));
    QCOMPARE(box.icon, QMessageBox::NoIcon);
    QCOMPARE(box.buttons, QStringList{"OK"});
    QVERIFY(edit("Edit7")->text().isEmpty());
}

void Unit1Test::conversionErrorQuotesTheFirstBadField_data()
{
    QTest::addColumn<QString>("q");
    QTest::addColumn<QString>("x");
    QTest::addColumn<QString>("h");
    QTest::addColumn<QString>("quoted");
    QTest::newRow("x before h") << "100" << "1.000,5" << "abc" << local("1.000.5");
    QTest::newRow("bad field before the emission test") << "" << "x1" << "50" << "x1";
    QTest::newRow("blanks only") << "100" << "1000" << "  " << "  ";
}

void Unit1Test::conversionErrorQuotesTheFirstBadField()
{
    QFETCH(QString, q);
    QFETCH(QString, x);
    QFETCH(QString, h);
    QFETCH(QString, quoted);
    typeReferenceRun();
    QTest::mouseClick(button("Button2"), Qt::LeftButton);
    const QString before = edit("Edit7")->text();
    QVERIFY(!before.isEmpty());

    type("Edit1", q);
    type("Edit4", x);
    type("Edit2", h);
    const CaughtBox box = clickExpectingOneBox(button("Button2"));
    QCOMPARE(box.text, "'" + quoted + "' is not a valid floating point value.");
    QCOMPARE(box.icon, QMessageBox::Critical);
    QCOMPARE(box.title, QString("unit1_test"));
    QCOMPARE(edit("Edit7")->text(), before);
    QCOMPARE(edit("Edit4")->text(), x);
}

void Unit1Test::emissionAloneGivesZeroAtTheStack()
{
    // Every other field as at start: the receptor is at the stack, x = 0.
    type("Edit1", "1");
    QTest::mouseClick(button("Button2"), Qt::LeftButton);
    QCOMPARE(edit("Edit7")->text(), local("0.0000000"));
    type("Edit1", "1e-300");
    type("Edit4", "1000");
    QTest::mouseClick(button("Button2"), Qt::LeftButton);
    QCOMPARE(edit("Edit7")->text(), local("0.0000000"));
}

void Unit1Test::pastedNulIsQuotedWhole()
{
    type("Edit1", "100");
    const QString pasted = QStringLiteral("1") + QChar(u'\0') + QStringLiteral("2");
    edit("Edit4")->setText(pasted);
    const CaughtBox box = clickExpectingOneBox(button("Button2"));
    QCOMPARE(box.text, "'" + pasted + "' is not a valid floating point value.");
}

void Unit1Test::referenceRunInTheLocaleSeparator_data()
{
    QTest::addColumn<bool>("rural");
    QTest::addColumn<QString>("y");
    QTest::addColumn<QString>("zRef");
    QTest::addColumn<QString>("expected");
    QTest::newRow("urban") << false << "0" << "10" << local("288.7827800");
    QTest::newRow("urban, empty measurement height") << false << "0" << "" << local("288.7827800");
    QTest::newRow("urban, y 50") << false << "50" << "10" << local("220.5999700");
    QTest::newRow("rural") << true << "0" << "10" << local("288.6146300");
}

void Unit1Test::referenceRunInTheLocaleSeparator()
{
    QFETCH(bool, rural);
    QFETCH(QString, y);
    QFETCH(QString, zRef);
    QFETCH(QString, expected);
    typeReferenceRun();
    type("Edit5", y);
    type("Edit12", zRef);
    if (rural)
        QTest::mouseClick(form1->findChild<QRadioButton*>("RadioButton2"), Qt::LeftButton);
    QTest::mouseClick(button("Button2"), Qt::LeftButton);
    QCOMPARE(edit("Edit7")->text(), expected);
    QCOMPARE(edit("Edit12")->text(), zRef);
}

void Unit1Test::floatingPointFaultsEndTheCommand_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("message");
    QTest::newRow("huge number typed") << "Edit3" << "1e309" << "Floating point overflow.";
    QTest::newRow("measurement height below ground")
        << "Edit12" << "-10" << "Invalid floating point operation.";
    QTest::newRow("gas at absolute zero")
        << "Edit10" << "-273" << "Floating point division by zero.";
}

void Unit1Test::floatingPointFaultsEndTheCommand()
{
    QFETCH(QString, field);
    QFETCH(QString, text);
    QFETCH(QString, message);
    typeReferenceRun();
    if (field == "Edit10")
        type("Edit11", "-300");
    type(qPrintable(field), text);
    const CaughtBox box = clickExpectingOneBox(button("Button2"));
    QCOMPARE(box.text, message);
    QCOMPARE(box.icon, QMessageBox::Critical);
    QVERIFY(edit("Edit7")->text().isEmpty());
}

void Unit1Test::typedClassSelectsTheEntry()
{
    typeReferenceRun();
    QComboBox* list = classList();
    list->setCurrentIndex(0);
    list->setFocus();
    list->lineEdit()->selectAll();
    QTest::keyClick(list, Qt::Key_D);
    QCOMPARE(list->lineEdit()->text(), QString("d"));
    QCOMPARE(list->currentIndex(), 3);

    // The result is that of class D: the urban reference run.
    QTest::mouseClick(button("Button2"), Qt::LeftButton);
    QCOMPARE(list->currentIndex(), 3);
    QCOMPARE(edit("Edit7")->text(), local("288.7827800"));
}

void Unit1Test::textThatBeginsNoEntryLeavesNoClass()
{
    typeReferenceRun();
    QTest::mouseClick(button("Button2"), Qt::LeftButton);
    const QString before = edit("Edit7")->text();

    QComboBox* list = classList();
    list->setFocus();
    list->lineEdit()->selectAll();
    QTest::keyClick(list, Qt::Key_X);
    QCOMPARE(list->currentIndex(), -1);
    QCOMPARE(list->lineEdit()->text(), QString("x"));
    CaughtBox box = clickExpectingOneBox(button("Button2"));
    QCOMPARE(box.text, QString("Выберите класс стабильности атмосферы из списка."));
    QCOMPARE(box.icon, QMessageBox::NoIcon);
    QCOMPARE(edit("Edit7")->text(), before);

    // Deleting back to a text that names an entry still selects nothing.
    list->setCurrentIndex(3);
    list->setFocus();
    list->lineEdit()->end(false);
    QTest::keyClick(list, Qt::Key_E);
    QCOMPARE(list->currentIndex(), -1);
    QTest::keyClick(list, Qt::Key_Backspace);
    QCOMPARE(list->lineEdit()->text(), QString("D"));
    QCOMPARE(list->currentIndex(), -1);
    box = clickExpectingOneBox(button("Button2"));
    QCOMPARE(box.text, QString("Выберите класс стабильности атмосферы из списка."));
}

void Unit1Test::enterAndEscapeStartNothing()
{
    typeReferenceRun();
    for (const char* name : {"Edit1", "Edit4"}) {
        QTest::keyClick(edit(name), Qt::Key_Return);
        QTest::keyClick(edit(name), Qt::Key_Escape);
    }
    QTest::keyClick(classList(), Qt::Key_Return);
    QVERIFY(edit("Edit7")->text().isEmpty());
    QVERIFY(form1->isVisible());
    QVERIFY(QApplication::activeModalWidget() == nullptr);
}

void Unit1Test::buttonsShowTheirWindowsModally()
{
    const std::pair<const char*, QWidget*> shows[] = {
        {"Button1", windows->form2}, {"Button3", windows->form3}, {"Button4", windows->form8}};
    for (const auto& [name, window] : shows) {
        QCOMPARE(window->parentWidget(), form1);
        bool mainWindowTookClick = true;
        QVERIFY2(WhileModal(button(name), window,
                            [&] { mainWindowTookClick = ClickReachesMainWindow(form1); }),
                 name);
        QVERIFY2(!mainWindowTookClick, name);
        QVERIFY2(ClickReachesMainWindow(form1), name);
    }
}

void Unit1Test::controlsAreAnnouncedWithTheirLabels_data()
{
    QTest::addColumn<QString>("control");
    QTest::addColumn<QString>("name");
    QTest::newRow("emission") << "Edit1" << "Q - Мощность выброса, г/с";
    QTest::newRow("measurement height") << "Edit12" << "на высоте*, м";
    QTest::newRow("receptor height") << "Edit6" << "z - Высота точки, м";
    QTest::newRow("result")
        << "Edit7" << "Концентрация в точке с координатами (x, y, z), мкг/м3";
    QTest::newRow("estimate button") << "Button1" << "Расчитать";
    QTest::newRow("table button") << "Button3" << "Справка";
    QTest::newRow("about button") << "Button4" << "О...";
}

void Unit1Test::controlsAreAnnouncedWithTheirLabels()
{
    QFETCH(QString, control);
    QFETCH(QString, name);
    auto* widget = form1->findChild<QWidget*>(control);
    QVERIFY(widget != nullptr);
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(widget);
    QVERIFY(accessible != nullptr);
    QCOMPARE(accessible->text(QAccessible::Name), name);
}

void Unit1Test::classListIsLabelledByItsCaption()
{
    // On Linux a list announces its text as its name and its caption through
    // the label relation.
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(classList());
    const auto labels = accessible->relations(QAccessible::Label);
    QCOMPARE(labels.size(), 1);
    QCOMPARE(labels.front().first->text(QAccessible::Name), QString("Стабильность атмосферы"));
}

QTEST_MAIN(Unit1Test)
#include "unit1_test.moc"

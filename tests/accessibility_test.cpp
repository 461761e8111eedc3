// The secondary windows as a screen reader meets them through Qt's
// accessibility interface: every edit field is announced with its caption,
// the class letter too, and each picture has a name and a description of
// what it shows.

#include <QAccessible>
#include <QtTest>
#include <memory>

#include "tests/programwindows.h"
#include "app/unit1.h"

class AccessibilityTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();

    void controlsAreAnnouncedWithTheirCaptions_data();
    void controlsAreAnnouncedWithTheirCaptions();
    void picturesSayWhatTheyShow_data();
    void picturesSayWhatTheyShow();

private:
    QAccessibleInterface* accessible(const QString& window, const QString& control);

    std::unique_ptr<ProgramWindows> windows;
};

void AccessibilityTest::initTestCase()
{
    windows = std::make_unique<ProgramWindows>();
}

void AccessibilityTest::cleanupTestCase()
{
    windows.reset();
}

QAccessibleInterface* AccessibilityTest::accessible(const QString& window, const QString& control)
{
    auto* shell = windows->form1->findChild<QWidget*>(window);
    auto* widget = shell != nullptr ? shell->findChild<QWidget*>(control) : nullptr;
    return widget != nullptr ? QAccessible::queryAccessibleInterface(widget) : nullptr;
}

void AccessibilityTest::controlsAreAnnouncedWithTheirCaptions_data()
{
    QTest::addColumn<QString>("window");
    QTest::addColumn<QString>("control");
    QTest::addColumn<QString>("name");
    QTest::newRow("ceiling") << "Form2" << "Edit1" << "Высота облаков, м";
    QTest::newRow("sun angle") << "Form2" << "Edit2" << "Угол падения солнечных лучей, °";
    QTest::newRow("wind")
        << "Form2" << "Edit3" << "Приземная скорость ветра (обычно на высоте 10 м), м/с";
    QTest::newRow("class letter")
        << "Form2" << "Edit4" << "Класс стабильности атмосферы по Pasquill*";
}

void AccessibilityTest::controlsAreAnnouncedWithTheirCaptions()
{
    QFETCH(QString, window);
    QFETCH(QString, control);
    QFETCH(QString, name);
    QAccessibleInterface* interface = accessible(window, control);
    QVERIFY(interface != nullptr);
    QCOMPARE(interface->text(QAccessible::Name), name);
}

void AccessibilityTest::picturesSayWhatTheyShow_data()
{
    QTest::addColumn<QString>("window");
    QTest::addColumn<QString>("name");
    // Something only a reading of the picture's content would say.
    QTest::addColumn<QString>("told");
    QTest::newRow("reference table")
        << "Form3" << "Таблица классов стабильности атмосферы по Pasquill"
        << "3-5 м/с (7-11 миль/час): днём B, B-C, C; ночью D, E.";
    QTest::newRow("about photograph") << "Form8" << "Факельные трубы" << "пламенем";
}

void AccessibilityTest::picturesSayWhatTheyShow()
{
    QFETCH(QString, window);
    QFETCH(QString, name);
    QFETCH(QString, told);
    QAccessibleInterface* interface = accessible(window, "Image1");
    QVERIFY(interface != nullptr);
    QCOMPARE(interface->text(QAccessible::Name), name);
    QVERIFY2(interface->text(QAccessible::Description).contains(told),
             qPrintable(interface->text(QAccessible::Description)));
}

QTEST_MAIN(AccessibilityTest)
#include "accessibility_test.moc"

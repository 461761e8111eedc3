// The reference table window as the user meets it: opened by "?" of the main
// window, modal, at its place, showing the table, closed by the title bar.

#include <QApplication>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <QWindow>
#include <QtTest>
#include <functional>

#include "unit1.h"
#include "unit2.h"
#include "unit3.h"
#include "unit8.h"

class Unit3Test : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void opensModallyAtItsPlace();
    void escapeLeavesItOpen();
    void reopensWhereTheUserLeftIt();

private:
    void whileShown(const std::function<void()>& action);
    bool clickReachesMainWindow();

    TForm1* form1 = nullptr;
    TForm3* form3 = nullptr;
};

void Unit3Test::init()
{
    form1 = new TForm1;
    auto* form2 = new TForm2(form1);
    form3 = new TForm3(form1);
    auto* form8 = new TForm8(form1);
    form1->SetSecondaryWindows(form2, form3, form8);
    form1->show();
    // Xvfb has no window manager to activate the window.
    form1->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(form1));
}

void Unit3Test::cleanup()
{
    delete form1;
}

// Clicks "?" and runs action while the window is up; closes the window
// through the window system afterwards if action left it open, as the
// title bar's close button does.
void Unit3Test::whileShown(const std::function<void()>& action)
{
    bool shown = false;
    QTimer::singleShot(0, [&] {
        shown = QApplication::activeModalWidget() == form3 && QTest::qWaitForWindowExposed(form3);
        if (shown)
            action();
        if (form3->isVisible())
            form3->windowHandle()->close();
    });
    QTest::mouseClick(form1->findChild<QPushButton*>("Button3"), Qt::LeftButton);
    QVERIFY(shown);
    QVERIFY(!form3->isVisible());
}

// Clicks "Расчитать" through the window system, as a user would. With the
// fields empty it brings up the missing-emission message, which is closed
// again; tells whether it came.
bool Unit3Test::clickReachesMainWindow()
{
    bool boxShown = false;
    QTimer::singleShot(100, [&] {
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
            boxShown = true;
            box->done(0);
        }
    });
    auto* button = form1->findChild<QPushButton*>("Button2");
    QTest::mouseClick(form1->windowHandle(), Qt::LeftButton, {},
                      button->mapTo(form1, button->rect().center()));
    QTest::qWait(200);
    return boxShown;
}

void Unit3Test::opensModallyAtItsPlace()
{
    whileShown([this] {
        QCOMPARE(form3->objectName(), QString("Form3"));
        QCOMPARE(form3->windowTitle(), QString("Pasquill stability classes"));
        QCOMPARE(form3->frameGeometry().topLeft(), QPoint(215, 157));
        QCOMPARE(form3->size(), QSize(414, 220));
        QCOMPARE(form3->minimumSize(), form3->maximumSize());
        const Qt::WindowFlags flags = form3->windowFlags();
        QVERIFY(flags & Qt::WindowCloseButtonHint);
        QVERIFY(!(flags & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint)));
        QVERIFY(form3->findChildren<QPushButton*>().isEmpty());

        auto* image = form3->findChild<QLabel*>("Image1");
        QCOMPARE(image->geometry(), QRect(8, 8, 396, 203));
        const QImage shown = image->pixmap().toImage();
        QCOMPARE(shown.size(), QSize(396, 203));
        // The pale yellow ground of the table and its grid line at 66.
        QVERIFY(qAbs(shown.pixelColor(4, 4).blue() - 176) < 12);
        QVERIFY(qAbs(shown.pixelColor(66, 78).red() - 200) < 12);

        QVERIFY(!clickReachesMainWindow());
        QVERIFY(form3->isVisible());
    });
    QCOMPARE(QApplication::activeModalWidget(), nullptr);
    QVERIFY(clickReachesMainWindow());
}

void Unit3Test::escapeLeavesItOpen()
{
    whileShown([this] {
        QTest::keyClick(form3, Qt::Key_Escape);
        QTest::keyClick(form3, Qt::Key_Return);
        QVERIFY(form3->isVisible());
    });
}

void Unit3Test::reopensWhereTheUserLeftIt()
{
    const QPoint dragged(300, 260);
    qint64 picture = 0;
    whileShown([&] {
        picture = form3->findChild<QLabel*>("Image1")->pixmap().cacheKey();
        // As the window manager moves a window the user drags.
        form3->windowHandle()->setFramePosition(dragged);
        QTRY_COMPARE(form3->frameGeometry().topLeft(), dragged);
    });
    whileShown([&] {
        QCOMPARE(form3->frameGeometry().topLeft(), dragged);
        QCOMPARE(form3->findChild<QLabel*>("Image1")->pixmap().cacheKey(), picture);
    });
}

QTEST_MAIN(Unit3Test)
#include "unit3_test.moc"

// The reference table window as the user meets it: opened by "?" of the main
// window, modal, at its place, showing the table, closed by the title bar.

#include <QApplication>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QWindow>
#include <QtTest>
#include <functional>
#include <memory>

#include "tests/programwindows.h"
#include "app/unit1.h"
#include "ui/unit3.h"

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
    bool clickReachesMainWindow() { return ClickReachesMainWindow(form1); }

    std::unique_ptr<ProgramWindows> windows;
    TForm1* form1 = nullptr;
    TForm3* form3 = nullptr;
};

void Unit3Test::init()
{
    windows = std::make_unique<ProgramWindows>();
    form1 = windows->form1;
    form3 = windows->form3;
    QVERIFY(windows->ActivateMainWindow());
}

void Unit3Test::cleanup()
{
    windows.reset();
}

// Clicks the main window's button for this window and runs action while the
// window is up; closes it afterwards as the title bar's close button does.
void Unit3Test::whileShown(const std::function<void()>& action)
{
    QVERIFY(WhileModal(form1->findChild<QPushButton*>("Button3"), form3, action));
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

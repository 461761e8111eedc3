// The About window as the user meets it: opened by "О..." of the main window,
// modal, centred over it, and closed by "Закрыть" or the title bar.

#include <QApplication>
#include <QFrame>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QWindow>
#include <QtTest>
#include <functional>
#include <memory>

#include "tests/programwindows.h"
#include "app/unit1.h"
#include "ui/unit8.h"

class Unit8Test : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void showsItsTexts_data();
    void showsItsTexts();
    void showsThePictureInItsFrame();
    void opensCentredOverTheMainWindow_data();
    void opensCentredOverTheMainWindow();
    void closesBackToAUsableMainWindow_data();
    void closesBackToAUsableMainWindow();
    void reopensWhereTheUserLeftIt();

private:
    void whileShown(const std::function<void()>& action);
    bool clickReachesMainWindow() { return ClickReachesMainWindow(form1); }
    QLabel* label(const QString& name) { return form8->findChild<QLabel*>(name); }
    QPushButton* closeButton() { return form8->findChild<QPushButton*>("Button1"); }

    std::unique_ptr<ProgramWindows> windows;
    TForm1* form1 = nullptr;
    TForm8* form8 = nullptr;
};

void Unit8Test::init()
{
    windows = std::make_unique<ProgramWindows>();
    form1 = windows->form1;
    form8 = windows->form8;
    QVERIFY(windows->ActivateMainWindow());
}

void Unit8Test::cleanup()
{
    windows.reset();
}

// Clicks the main window's button for this window and runs action while the
// window is up; closes it afterwards as the title bar's close button does.
void Unit8Test::whileShown(const std::function<void()>& action)
{
    QVERIFY(WhileModal(form1->findChild<QPushButton*>("Button4"), form8, action));
}

void Unit8Test::showsItsTexts_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QPoint>("place");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("bold");
    QTest::newRow("name") << "Label1" << QPoint(176, 8) << "Veltrane" << true;
    QTest::newRow("version") << "Label11" << QPoint(264, 32) << "Версия: 1.01" << true;
    QTest::newRow("purpose")
        << "Label2" << QPoint(176, 64) << "Предназначена для оценочного расчета выбросов" << false;
    QTest::newRow("purpose, continued")
        << "Label3" << QPoint(176, 80) << "вредных веществ по модели рассеивания Гаусса" << false;
    QTest::newRow("author") << "Label4" << QPoint(176, 104) << "Автор:" << false;
    QTest::newRow("author's name") << "Label5" << QPoint(216, 104) << "Команда Veltrane" << true;
    QTest::newRow("address") << "Label6" << QPoint(176, 120) << "Адрес:" << false;
    QTest::newRow("town") << "Label7" << QPoint(216, 120) << "г. Энск, Россия" << true;
    QTest::newRow("remarks") << "Label10" << QPoint(32, 144)
                             << "все замечания и предложения направляйте на e-mail:" << false;
    QTest::newRow("e-mail") << "Label9" << QPoint(312, 144) << "veltrane@example.org" << true;
}

void Unit8Test::showsItsTexts()
{
    QFETCH(QString, name);
    QFETCH(QPoint, place);
    QFETCH(QString, text);
    QFETCH(bool, bold);
    whileShown([&] {
        QLabel* shown = label(name);
        QVERIFY(shown != nullptr);
        QCOMPARE(shown->text(), text);
        QCOMPARE(shown->pos(), place);
        QCOMPARE(shown->font().bold(), bold);
        QCOMPARE(shown->font().pointSize(), name == "Label1" ? 10 : 8);
        // Each text is whole and keeps clear of the window's edge.
        QVERIFY(shown->width() >= shown->fontMetrics().horizontalAdvance(text));
        QVERIFY(shown->geometry().right() < form8->width() - 8);
    });
}

void Unit8Test::showsThePictureInItsFrame()
{
    whileShown([this] {
        QCOMPARE(form8->objectName(), QString("Form8"));
        QCOMPARE(form8->windowTitle(), QString("О программе"));
        QCOMPARE(form8->size(), QSize(449, 201));
        QCOMPARE(form8->minimumSize(), form8->maximumSize());
        const Qt::WindowFlags flags = form8->windowFlags();
        QVERIFY(flags & Qt::WindowCloseButtonHint);
        QVERIFY(!(flags & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint)));

        auto* bevel = form8->findChild<QFrame*>("Bevel1");
        QCOMPARE(bevel->geometry(), QRect(8, 8, 161, 129));
        QCOMPARE(bevel->frameShadow(), QFrame::Sunken);
        auto* image = label("Image1");
        QCOMPARE(image->geometry(), QRect(24, 24, 129, 89));
        const QImage picture = image->pixmap().toImage();
        QCOMPARE(picture.size(), QSize(129, 89));
        QCOMPARE(picture.pixelColor(0, 0), QColor(0, 0, 128));
        QCOMPARE(picture.pixelColor(128, 88), QColor(0, 0, 128));

        // The remarks line ends before the address that completes it.
        QVERIFY(label("Label10")->geometry().right() < label("Label9")->x());
        QCOMPARE(label("Label9")->palette().color(QPalette::WindowText), QColor(Qt::blue));

        QCOMPARE(closeButton()->geometry(), QRect(160, 168, 121, 25));
        QCOMPARE(closeButton()->text(), QString("Закрыть"));
        QCOMPARE(QApplication::focusWidget(), closeButton());
        for (QWidget* child : form8->findChildren<QWidget*>())
            QVERIFY2(child == closeButton() || child->focusPolicy() == Qt::NoFocus,
                     qPrintable(child->objectName()));
    });
}

void Unit8Test::opensCentredOverTheMainWindow_data()
{
    QTest::addColumn<bool>("moveMainWindow");
    QTest::newRow("main window where it started") << false;
    QTest::newRow("main window moved first") << true;
}

void Unit8Test::opensCentredOverTheMainWindow()
{
    QFETCH(bool, moveMainWindow);
    if (moveMainWindow) {
        form1->windowHandle()->setFramePosition(QPoint(20, 30));
        QTRY_COMPARE(form1->frameGeometry().topLeft(), QPoint(20, 30));
    }
    whileShown([this] {
        const QPoint offset = form8->frameGeometry().center() - form1->frameGeometry().center();
        QVERIFY2(offset.manhattanLength() <= 2, qPrintable(QString("%1, %2").arg(offset.x()).arg(offset.y())));
    });
}

void Unit8Test::closesBackToAUsableMainWindow_data()
{
    QTest::addColumn<QString>("how");
    QTest::newRow("click on Закрыть") << "click";
    QTest::newRow("Enter on Закрыть") << "enter";
    QTest::newRow("Space on Закрыть") << "space";
    QTest::newRow("title bar's close button") << "title bar";
}

void Unit8Test::closesBackToAUsableMainWindow()
{
    QFETCH(QString, how);
    whileShown([&] {
        QVERIFY(!clickReachesMainWindow());
        // Escape closes nothing: no button is the cancel button.
        QTest::keyClick(form8, Qt::Key_Escape);
        QVERIFY(form8->isVisible());
        QCOMPARE(QApplication::focusWidget(), closeButton());

        if (how == "click")
            QTest::mouseClick(closeButton(), Qt::LeftButton);
        else if (how == "enter")
            QTest::keyClick(closeButton(), Qt::Key_Return);
        else if (how == "space")
            QTest::keyClick(closeButton(), Qt::Key_Space);
        else
            form8->windowHandle()->close();
        QVERIFY(!form8->isVisible());
    });
    QCOMPARE(QApplication::activeModalWidget(), nullptr);
    QVERIFY(clickReachesMainWindow());
}

void Unit8Test::reopensWhereTheUserLeftIt()
{
    const QPoint dragged(600, 500);
    whileShown([&] {
        // As the window manager moves a window the user drags.
        form8->windowHandle()->setFramePosition(dragged);
        QTRY_COMPARE(form8->frameGeometry().topLeft(), dragged);
    });
    whileShown([&] {
        QCOMPARE(form8->frameGeometry().topLeft(), dragged);
        QCOMPARE(QApplication::focusWidget(), closeButton());
    });
}

QTEST_MAIN(Unit8Test)
#include "unit8_test.moc"

#include "tests/programwindows.h"

#include <QAbstractButton>
#include <QApplication>
#include <QPushButton>
#include <QTimer>
#include <QWindow>
#include <QtTest>

#include "app/unit1.h"

ProgramWindows::ProgramWindows()
{
    form1->show();
}

bool ProgramWindows::ActivateMainWindow()
{
    // The X server refuses the input focus to a window that is not mapped
    // yet, so the request waits for the window to be on screen and is made
    // again if a busy machine let it go by.
    if (!QTest::qWaitForWindowExposed(form1))
        return false;
    for (int attempt = 0; attempt < 5; ++attempt) {
        form1->activateWindow();
        if (QTest::qWaitForWindowActive(form1, 2000))
            return true;
    }
    return false;
}

QList<CaughtBox> ClickCatchingBoxes(QWidget* target, const std::function<void()>& whileOpen)
{
    QList<CaughtBox> boxes;
    QTimer catcher;
    catcher.setInterval(10);
    QObject::connect(&catcher, &QTimer::timeout, [&] {
        auto* shown = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (shown == nullptr)
            return;
        CaughtBox box;
        box.title = shown->windowTitle();
        box.text = shown->text();
        box.icon = shown->icon();
        for (QAbstractButton* button : shown->buttons())
            box.buttons << button->text().remove(u'&');
        if (whileOpen)
            whileOpen();
        boxes << box;
        shown->done(0);
    });
    catcher.start();
    QTest::mouseClick(target, Qt::LeftButton);
    return boxes;
}

bool WhileModal(QWidget* opener, QWidget* window, const std::function<void()>& steps)
{
    bool shown = false;
    QTimer::singleShot(0, window, [&] {
        shown = QApplication::activeModalWidget() == window && QTest::qWaitForWindowExposed(window);
        if (shown)
            steps();
        if (window->isVisible())
            window->windowHandle()->close();
    });
    QTest::mouseClick(opener, Qt::LeftButton);
    return shown && !window->isVisible();
}

bool ClickReachesMainWindow(TForm1* form1)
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

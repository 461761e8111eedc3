#ifndef VELTRANE_TESTS_PROGRAMWINDOWS_H
#define VELTRANE_TESTS_PROGRAMWINDOWS_H

// What the window tests share: the program's four windows as start-up makes
// them, and the ways a user meets modal windows and message boxes.

#include <QList>
#include <QMessageBox>
#include <QString>
#include <QStringList>
#include <functional>

#include "app/calculatorwindows.h"

class QWidget;
class TForm1;

// The four windows as start-up makes them, and the main window shown.
// Deleting the main window deletes them all.
struct ProgramWindows : CalculatorWindows {
    ProgramWindows();

    // Makes the main window the active one, as a window manager would at its
    // first showing (Xvfb has none); false when it could not be activated.
    bool ActivateMainWindow();
};

// What a modal message box showed.
struct CaughtBox {
    QString title;
    QString text;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QStringList buttons;
};

// Clicks target and closes every message box that comes up before the click
// has been handled, recording each in order; whileOpen runs while each box is
// still open, to look at the windows behind it.
QList<CaughtBox> ClickCatchingBoxes(QWidget* target, const std::function<void()>& whileOpen = {});

// Clicks opener and, once window is the modal window on screen, runs steps;
// then closes window through the window system, as its title bar's close
// button does, if steps left it open. True when window was shown modally and
// is hidden again.
bool WhileModal(QWidget* opener, QWidget* window, const std::function<void()>& steps);

// Clicks "Расчитать" of the main window through the window system, as a
// user's click arrives. With the emission field empty the click brings up the
// missing-emission message, which is closed again; true when it came, that
// is, when the main window took the click.
bool ClickReachesMainWindow(TForm1* form1);

#endif

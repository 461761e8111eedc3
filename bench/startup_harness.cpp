// The program's start-up (the same windows, created and shown the same way
// as app/main.cpp) that exits as soon as the main window has been painted.
// Measured against minimal_window.cpp by startup.sh, and run under valgrind
// by memcheck.sh.

#include <QApplication>

#include "app/calculatorwindows.h"
#include "bench/first_paint.h"
#include "app/unit1.h"

int main(int argc, char* argv[])
{
    QApplication application(argc, argv);
    CalculatorWindows windows;
    QuitAfterFirstPaint quit;
    windows.form1->installEventFilter(&quit);
    windows.form1->show();
    return application.exec();
}

// The floor for start-up: one empty Qt Widgets window, shown and left the
// same way as the program's main window in startup_harness.cpp.

#include <QApplication>
#include <QWidget>

#include "bench/first_paint.h"

int main(int argc, char* argv[])
{
    QApplication application(argc, argv);
    QWidget window;
    window.resize(489, 353);
    QuitAfterFirstPaint quit;
    window.installEventFilter(&quit);
    window.show();
    return application.exec();
}

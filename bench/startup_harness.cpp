// The program's start-up (the same windows, created in the same order and
// shown the same way as app/main.cpp) that exits as soon as the main window
// has been painted. Measured against minimal_window.cpp by startup.sh, and
// run under valgrind by memcheck.sh.

#include <QApplication>

#include "first_paint.h"
#include "unit1.h"
#include "unit2.h"
#include "unit3.h"
#include "unit8.h"

int main(int argc, char* argv[])
{
    QApplication application(argc, argv);
    TForm1 form1;
    TForm2 form2(&form1);
    TForm3 form3(&form1);
    TForm8 form8(&form1);
    form1.SetSecondaryWindows(&form2, &form3, &form8);
    QuitAfterFirstPaint quit;
    form1.installEventFilter(&quit);
    form1.show();
    return application.exec();
}

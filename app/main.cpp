#include <QApplication>

#include "unit1.h"
#include "unit2.h"
#include "unit3.h"
#include "unit8.h"

int main(int argc, char* argv[])
{
    QApplication application(argc, argv);
    // Ties the windows to the installed launcher and its icon.
    QGuiApplication::setDesktopFileName(QStringLiteral("org.example.Veltrane"));
    TForm1 form1;
    TForm2 form2(&form1);
    TForm3 form3(&form1);
    TForm8 form8(&form1);
    form1.SetSecondaryWindows(&form2, &form3, &form8);
    form1.show();
    return application.exec();
}

#include <QApplication>

#include "app/calculatorwindows.h"
#include "app/unit1.h"

int main(int argc, char* argv[])
{
    QApplication application(argc, argv);
    // Ties the windows to the installed launcher and its icon.
    QGuiApplication::setDesktopFileName(QStringLiteral("org.example.Veltrane"));
    CalculatorWindows windows;
    windows.form1->show();
    return application.exec();
}

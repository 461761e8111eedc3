#include <QApplication>

#include "analysis/analysiswindow.h"
#include "translations/language.h"

int main(int argc, char* argv[])
{
    QApplication application(argc, argv);
    UseLocaleLanguage();
    // The user's settings (the last scenario) are kept under these names.
    QCoreApplication::setOrganizationName(QStringLiteral("Veltrane"));
    QCoreApplication::setApplicationName(QStringLiteral("veltrane-analysis"));
    // Ties the window to the installed launcher and its icon.
    QGuiApplication::setDesktopFileName(QStringLiteral("org.example.Veltrane.Analysis"));
    AnalysisWindow window;
    window.show();
    return application.exec();
}

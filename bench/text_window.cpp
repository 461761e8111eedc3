// The floor for a window with text: the empty window of minimal_window.cpp
// with one label and one edit field in the program's font. Text brings in the
// font database, FreeType and HarfBuzz and maps the font files, which the
// empty window never needs; startup.sh shows how much of the program's
// start-up that accounts for.

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>
#include <QWidget>

#include "bench/first_paint.h"

int main(int argc, char* argv[])
{
    QApplication application(argc, argv);
    QWidget window;
    window.resize(489, 353);
    window.setFont(QFont(QStringLiteral("Liberation Sans"), 8));
    auto* layout = new QVBoxLayout(&window);
    layout->addWidget(new QLabel(QStringLiteral("Q - Мощность выброса, г/с")));
    layout->addWidget(new QLineEdit);
    QuitAfterFirstPaint quit;
    window.installEventFilter(&quit);
    window.show();
    return application.exec();
}

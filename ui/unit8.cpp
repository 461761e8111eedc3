#include "ui/unit8.h"

#include <QPixmap>

#include "app/application.h"
#include "ui_unit8.h"

TForm8::TForm8(QWidget* parent) : SecondaryWindow(parent), ui(std::make_unique<Ui::TForm8>())
{
    ui->setupUi(this);
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    setFixedSize(size());

    ConnectCommand(ui->Button1, this, [this] { Button1Click(); });
}

TForm8::~TForm8() = default;

int TForm8::exec()
{
    // The picture and the texts wait for the first showing: neither is
    // needed to start the program.
    if (ui->Image1->pixmap().isNull()) {
        ui->Image1->setPixmap(QPixmap(QStringLiteral(":/pictures/flarestacks.bmp")));
        SizeLabelsToText(this);
    }
    // QDialog's own centring is off by a guessed frame and is redone at every
    // showing. The window is placed here once instead; the explicit place
    // also makes later showings keep wherever the user moves it.
    const QWidget* mainWindow = parentWidget();
    if (mainWindow != nullptr && !testAttribute(Qt::WA_Moved)) {
        // Not yet shown, this window has no frame of its own to measure; it
        // gets the same decoration as the main window.
        const QSize decoration = mainWindow->frameGeometry().size() - mainWindow->size();
        QRect frame(QPoint(), size() + decoration);
        frame.moveCenter(mainWindow->frameGeometry().center());
        move(frame.topLeft());
    }
    ui->Button1->setFocus();
    return SecondaryWindow::exec();
}

void TForm8::Button1Click()
{
    close();
}

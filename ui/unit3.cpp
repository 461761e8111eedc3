#include "ui/unit3.h"

#include <QPixmap>
#include <QResource>

#include "ui/jpegdecoder.h"
#include "ui_unit3.h"

TForm3::TForm3(QWidget* parent) : SecondaryWindow(parent), ui(std::make_unique<Ui::TForm3>())
{
    ui->setupUi(this);
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    setFixedSize(size());
    // An explicit place also stops QDialog from centring the window over the
    // main window at each showing.
    move(215, 157);
}

TForm3::~TForm3() = default;

int TForm3::exec()
{
    // Decoded at the first showing rather than at start-up, which it would
    // only slow down.
    if (ui->Image1->pixmap().isNull()) {
        const QResource table(QStringLiteral(":/pictures/stabilitytable.jpg"));
        ui->Image1->setPixmap(QPixmap::fromImage(DecodeJpeg(table.uncompressedData())));
        ui->Image1->adjustSize();
    }
    return SecondaryWindow::exec();
}


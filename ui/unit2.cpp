#include "ui/unit2.h"

#include <QScreen>

#include "app/application.h"
#include "app/assistant.h"
#include "model/stability.h"
#include "ui_unit2.h"

TForm2::TForm2(QWidget* parent) : SecondaryWindow(parent), ui(std::make_unique<Ui::TForm2>())
{
    ui->setupUi(this);
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint);
    setFixedSize(size());

    PutCaptionOnFrame(ui->GroupBox1);
    PutCaptionOnFrame(ui->GroupBox2);
    ShowAsResultField(ui->Edit4);
    TabStopsFollowSelection(this);
    ConnectCommand(ui->Button1, this, [this] { Button1Click(); });

    // A dialog that has not been moved is centred over its parent when first
    // shown; this one belongs in the centre of the screen. Having moved it,
    // later showings keep the place the user gave it.
    QRect frame(QPoint(), size());
    frame.moveCenter(screen()->geometry().center());
    move(frame.topLeft());
}

TForm2::~TForm2() = default;

void TForm2::showEvent(QShowEvent* event)
{
    // Measuring the texts of a window that is not on screen would only slow
    // the program's start.
    if (!labelsSized_) {
        SizeLabelsToText(this);
        labelsSized_ = true;
    }
    SecondaryWindow::showEvent(event);
}

void TForm2::Button1Click()
{
    const double day = ui->RadioButton1->isChecked() ? 1 : 0;
    // "Сплошная облачность" unless another cover is selected.
    double cloudCover = 100;
    if (ui->RadioButton3->isChecked())
        cloudCover = 5;
    else if (ui->RadioButton4->isChecked())
        cloudCover = 17.5;
    else if (ui->RadioButton5->isChecked())
        cloudCover = 37.5;
    else if (ui->RadioButton6->isChecked())
        cloudCover = 70;
    const double ceiling = ReadNumber(ui->Edit1->text());
    const double wind = ReadNumber(ui->Edit3->text());
    const double sunAngle = ReadNumber(ui->Edit2->text());

    const StabilityClass letter = EstimateStabilityClass(
        day, sunAngle, cloudCover, ceiling, wind,
        [this](const std::string& message) { ShowMessage(this, QString::fromStdString(message)); });
    ui->Edit4->setText(QString::fromStdString(letter));
}

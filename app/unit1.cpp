#include "app/unit1.h"

#include <QDialog>
#include <QScreen>

#include "app/application.h"
#include "app/assistant.h"
#include "model/plume.h"
#include "ui_unit1.h"

TForm1::TForm1(QWidget* parent) : QWidget(parent), ui(std::make_unique<Ui::TForm1>())
{
    ui->setupUi(this);
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                   Qt::WindowCloseButtonHint);
    setFixedSize(size());

    SizeLabelsToText(this);
    PutCaptionOnFrame(ui->GroupBox1);
    ShowAsResultField(ui->Edit7);
    TabStopsFollowSelection(this);

    ConnectCommand(ui->Button1, this, [this] { Button1Click(); });
    ConnectCommand(ui->Button2, this, [this] { Button2Click(); });
    ConnectCommand(ui->Button3, this, [this] { Button3Click(); });
    ConnectCommand(ui->Button4, this, [this] { Button4Click(); });

    QRect frame(QPoint(), size());
    frame.moveCenter(screen()->availableGeometry().center());
    move(frame.topLeft());
    ui->Edit1->setFocus();
}

TForm1::~TForm1() = default;

void TForm1::SetSecondaryWindows(QDialog* form2, QDialog* form3, QDialog* form8)
{
    form2_ = form2;
    form3_ = form3;
    form8_ = form8;
}

void TForm1::Button1Click()
{
    form2_->exec();
}

void TForm1::Button2Click()
{
    PlumeInputs in;
    in.q = ReadNumber(ui->Edit1->text());
    in.cls = ui->ComboBox1->SelectedText().toStdString();
    in.x = ReadNumber(ui->Edit4->text());
    in.y = ReadNumber(ui->Edit5->text());
    in.z = ReadNumber(ui->Edit6->text());
    in.hStack = ReadNumber(ui->Edit2->text());
    in.dStack = ReadNumber(ui->Edit8->text());
    in.vGas = ReadNumber(ui->Edit9->text());
    in.tGas = ReadNumber(ui->Edit10->text());
    in.uRef = ReadNumber(ui->Edit3->text());
    in.zRef = ReadNumber(ui->Edit12->text());
    in.urban = ui->RadioButton1->isChecked() ? 1 : 0;
    in.tAmb = ReadNumber(ui->Edit11->text());

    if (!(in.q > 0)) {
        ShowMessage(this, QStringLiteral("Что-то же Вы должны выбрасывать."));
        return;
    }
    if (in.cls.empty()) {
        ShowMessage(this, QStringLiteral("Выберите класс стабильности атмосферы из списка."));
        return;
    }
    ui->Edit7->setText(FormatResult(PlumeConcentration(in)));
}

void TForm1::Button3Click()
{
    form3_->exec();
}

void TForm1::Button4Click()
{
    form8_->exec();
}

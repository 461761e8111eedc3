#include "unit1.h"

#include <QDialog>
#include <QScreen>

#include "application.h"
#include "assistant.h"
#include "dispersion.h"
#include "ui_unit1.h"

TForm1::TForm1(QWidget* parent) : QWidget(parent), ui(std::make_unique<Ui::TForm1>())
{
    ui->setupUi(this);
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                   Qt::WindowCloseButtonHint);
    setFixedSize(size());

    for (QLabel* label : findChildren<QLabel*>())
        label->adjustSize();
    QPalette resultPalette = ui->Edit7->palette();
    resultPalette.setColor(QPalette::Base, resultPalette.color(QPalette::Button));
    ui->Edit7->setPalette(resultPalette);

    // Only the selected radio button of the terrain group is a tab stop.
    for (QRadioButton* radio : {ui->RadioButton1, ui->RadioButton2}) {
        const auto followSelection = [radio](bool checked) {
            radio->setFocusPolicy(checked ? Qt::StrongFocus : Qt::ClickFocus);
        };
        followSelection(radio->isChecked());
        connect(radio, &QRadioButton::toggled, radio, followSelection);
    }

    const auto handle = [this](QPushButton* button, void (TForm1::*handler)()) {
        connect(button, &QPushButton::clicked, this,
                [this, handler] { RunCommand(this, [this, handler] { (this->*handler)(); }); });
    };
    handle(ui->Button1, &TForm1::Button1Click);
    handle(ui->Button2, &TForm1::Button2Click);
    handle(ui->Button3, &TForm1::Button3Click);
    handle(ui->Button4, &TForm1::Button4Click);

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
    const double q = ReadNumber(ui->Edit1->text());
    const StabilityClass cls = ui->ComboBox1->SelectedText().toStdString();
    const double x = ReadNumber(ui->Edit4->text());
    const double y = ReadNumber(ui->Edit5->text());
    const double z = ReadNumber(ui->Edit6->text());
    const double hStack = ReadNumber(ui->Edit2->text());
    const double dStack = ReadNumber(ui->Edit8->text());
    const double vGas = ReadNumber(ui->Edit9->text());
    const double tGas = ReadNumber(ui->Edit10->text());
    const double uRef = ReadNumber(ui->Edit3->text());
    const double zRef = ReadNumber(ui->Edit12->text());
    const UrbanFlag urban = ui->RadioButton1->isChecked() ? 1 : 0;
    const double tAmb = ReadNumber(ui->Edit11->text());

    if (!(q > 0)) {
        ShowMessage(this, QStringLiteral("Что-то же Вы должны выбрасывать."));
        return;
    }
    if (cls.empty()) {
        ShowMessage(this, QStringLiteral("Выберите класс стабильности атмосферы из списка."));
        return;
    }

    const double uS = WindAtReleaseHeight(cls, urban, hStack, zRef, uRef);
    const double h = ToDouble(EffectiveReleaseHeight(cls, x, dStack, vGas, hStack, uS, tGas, tAmb));
    const double sigmaY = ToDouble(SigmaY(cls, x));
    const double sigmaZ = ToDouble(SigmaZ(cls, x));
    const double v = ToDouble(VerticalTerm(cls, uRef, h, z, sigmaZ));
    const long double c = ReceptorConcentration(q, uS, x, y, v, sigmaY, sigmaZ);
    ui->Edit7->setText(FormatResult(c));
}

void TForm1::Button3Click()
{
    form3_->exec();
}

void TForm1::Button4Click()
{
    form8_->exec();
}

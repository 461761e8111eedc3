#include "unit2.h"

#include "ui_unit2.h"

TForm2::TForm2(QWidget* parent) : QDialog(parent), ui(std::make_unique<Ui::TForm2>())
{
    ui->setupUi(this);
    setFixedSize(size());
}

TForm2::~TForm2() = default;

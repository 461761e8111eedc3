#include "unit8.h"

#include "ui_unit8.h"

TForm8::TForm8(QWidget* parent) : QDialog(parent), ui(std::make_unique<Ui::TForm8>())
{
    ui->setupUi(this);
    setFixedSize(size());
}

TForm8::~TForm8() = default;

#include "unit3.h"

#include "ui_unit3.h"

TForm3::TForm3(QWidget* parent) : QDialog(parent), ui(std::make_unique<Ui::TForm3>())
{
    ui->setupUi(this);
    setFixedSize(size());
}

TForm3::~TForm3() = default;

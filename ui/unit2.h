#ifndef VELTRANE_UI_UNIT2_H
#define VELTRANE_UI_UNIT2_H

#include <QDialog>
#include <memory>

namespace Ui {
class TForm2;
}

class TForm2 : public QDialog {
    Q_OBJECT

public:
    explicit TForm2(QWidget* parent = nullptr);
    ~TForm2() override;

private:
    std::unique_ptr<Ui::TForm2> ui;
};

#endif

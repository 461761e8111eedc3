#ifndef VELTRANE_UI_UNIT8_H
#define VELTRANE_UI_UNIT8_H

#include <QDialog>
#include <memory>

namespace Ui {
class TForm8;
}

class TForm8 : public QDialog {
    Q_OBJECT

public:
    explicit TForm8(QWidget* parent = nullptr);
    ~TForm8() override;

private:
    std::unique_ptr<Ui::TForm8> ui;
};

#endif

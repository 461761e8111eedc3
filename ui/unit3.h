#ifndef VELTRANE_UI_UNIT3_H
#define VELTRANE_UI_UNIT3_H

#include <QDialog>
#include <memory>

namespace Ui {
class TForm3;
}

class TForm3 : public QDialog {
    Q_OBJECT

public:
    explicit TForm3(QWidget* parent = nullptr);
    ~TForm3() override;

private:
    std::unique_ptr<Ui::TForm3> ui;
};

#endif

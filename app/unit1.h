#ifndef VELTRANE_APP_UNIT1_H
#define VELTRANE_APP_UNIT1_H

#include <QWidget>
#include <memory>

class QDialog;

namespace Ui {
class TForm1;
}

// The main window: the source, weather and receptor fields, the calculate
// command and the buttons that open the other windows.
class TForm1 : public QWidget {
    Q_OBJECT

public:
    explicit TForm1(QWidget* parent = nullptr);
    ~TForm1() override;

    // The windows shown modally by "...", "?" and "О..."; they are created
    // after this one, with it as their parent.
    void SetSecondaryWindows(QDialog* form2, QDialog* form3, QDialog* form8);

private:
    void Button1Click();
    void Button2Click();
    void Button3Click();
    void Button4Click();

    std::unique_ptr<Ui::TForm1> ui;
    QDialog* form2_ = nullptr;
    QDialog* form3_ = nullptr;
    QDialog* form8_ = nullptr;
};

#endif

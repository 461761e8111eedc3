#ifndef VELTRANE_UI_UNIT2_H
#define VELTRANE_UI_UNIT2_H

#include <memory>

#include "ui/secondarywindow.h"

class QShowEvent;

namespace Ui {
class TForm2;
}

// The stability class window: time of day, cloud cover, ceiling, sun angle
// and wind in, the estimated Pasquill class out. The user carries the letter
// over to the main window by hand; nothing here touches it.
//
// Created once with the main window as parent and shown modally again and
// again: closing only hides it, so every choice, text and the last letter are
// there at the next showing. It opens in the centre of the screen the first
// time and where the user left it afterwards.
class TForm2 : public SecondaryWindow {
    Q_OBJECT

public:
    explicit TForm2(QWidget* parent = nullptr);
    ~TForm2() override;

protected:
    // The labels take the size of their texts at the first showing.
    void showEvent(QShowEvent* event) override;

private:
    // "Расчитать": reads the ceiling, the wind and the sun angle in that
    // order, shows the low-sun warning when due and then the letter in Edit4.
    // A field that is no number ends it there, with Edit4 as it was.
    void Button1Click();

    std::unique_ptr<Ui::TForm2> ui;
    bool labelsSized_ = false;
};

#endif

#ifndef VELTRANE_UI_UNIT3_H
#define VELTRANE_UI_UNIT3_H

#include <memory>

#include "ui/secondarywindow.h"

namespace Ui {
class TForm3;
}

// The reference table window: a picture of the Pasquill stability classes
// against wind speed, daytime sunshine and night-time cloud. It has no
// button; the title bar's close button closes it.
class TForm3 : public SecondaryWindow {
    Q_OBJECT

public:
    explicit TForm3(QWidget* parent = nullptr);
    ~TForm3() override;

    // Shows the window modally and returns when it is closed. The first call
    // decodes the embedded table; a damaged picture throws
    // std::runtime_error (see DecodeJpeg) before the window appears.
    // The first showing puts the frame's top left corner at 215, 157 on the
    // screen; later ones keep the window where the user left it.
    int exec() override;

private:
    std::unique_ptr<Ui::TForm3> ui;
};

#endif

#ifndef VELTRANE_UI_UNIT8_H
#define VELTRANE_UI_UNIT8_H

#include <memory>

#include "ui/secondarywindow.h"

namespace Ui {
class TForm8;
}

// The About window: the program's name, version and purpose, its author and
// a contact address, beside a picture of burning flare stacks.
class TForm8 : public SecondaryWindow {
    Q_OBJECT

public:
    explicit TForm8(QWidget* parent = nullptr);
    ~TForm8() override;

    // Shows the window modally and returns when it is closed; the first call
    // loads the embedded picture. The first showing centres the window's
    // frame over its parent's, the main window's, wherever that has been
    // moved; later ones keep the window where the user left it. "Закрыть"
    // has the focus throughout. Without a parent, QDialog places the window.
    int exec() override;

private:
    // "Закрыть": closes the window as the title bar's close button does.
    void Button1Click();

    std::unique_ptr<Ui::TForm8> ui;
};

#endif

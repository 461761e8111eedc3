#ifndef VELTRANE_UI_SECONDARYWINDOW_H
#define VELTRANE_UI_SECONDARYWINDOW_H

#include <QDialog>

class QKeyEvent;

// A window that the main window shows modally and that only its title bar
// closes. QDialog takes Escape for a cancel button and Enter for a default
// button; these windows have neither, so both keys do nothing here. A push
// button that has the focus and is an autoDefault button still takes Enter
// itself ("Закрыть" of the About window), as it sees the key first.
class SecondaryWindow : public QDialog {
    Q_OBJECT

public:
    using QDialog::QDialog;

protected:
    void keyPressEvent(QKeyEvent* event) override;
};

#endif

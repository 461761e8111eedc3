#ifndef VELTRANE_APP_APPLICATION_H
#define VELTRANE_APP_APPLICATION_H

// What every window shares: the application title, the program's own message
// box and the one place where an error that ends a command is shown.

#include <QString>
#include <functional>

class QAbstractButton;
class QGroupBox;
class QLineEdit;
class QWidget;

// The title of the message boxes, from the executable's file name: no
// directory, nothing from the first full stop on, the first character as it
// is and the others in lower case. "/usr/bin/Veltrane.EXE" gives "Veltrane",
// "veltrane" gives "veltrane".
QString ApplicationTitle();

// The program's own message: the text, an "OK" button, no icon, the
// application title; modal, centred on the screen. Returns when it is closed.
void ShowMessage(QWidget* window, const QString& text);

// Sizes every label of window to its text, as the windows were designed: the
// designed sizes are those of the designed font's texts.
void SizeLabelsToText(QWidget* window);

// Puts the caption of box on its frame line, as the windows were designed:
// their first radio buttons sit 16 px below the top of the box, where the
// default style would start the frame below the caption and cut through them.
void PutCaptionOnFrame(QGroupBox* box);

// Makes, in every group of radio buttons of window, the selected button the
// group's only tab stop, now and whenever the selection moves; the arrow keys
// move the selection within the group. Qt would settle the tab stops of a
// group only once one of its buttons had had the focus, so Shift+Tab could
// land on an unselected one.
void TabStopsFollowSelection(QWidget* window);

// Gives a read-only result field the button-face background it was designed
// with.
void ShowAsResultField(QLineEdit* field);

// Connects a click on button to handler, a command of window run through
// RunCommand.
void ConnectCommand(QAbstractButton* button, QWidget* window, std::function<void()> handler);

// Runs one command of window. An exception that ends it is shown in the error
// box (its message and a full stop, an error icon, an OK button, the
// application title; modal over window) and goes no further.
void RunCommand(QWidget* window, const std::function<void()>& command);

#endif

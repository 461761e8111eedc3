#ifndef VELTRANE_APP_AUTOCOMPLETECOMBO_H
#define VELTRANE_APP_AUTOCOMPLETECOMBO_H

#include <QComboBox>

// An editable drop-down list whose selected entry follows what is typed:
// a typed character is appended to the text before the highlighted part (to
// the whole text when nothing is highlighted); if that gives the beginning of
// an entry, ignoring case, the entry becomes the selected one and the text
// shows what was typed ("d" over a highlighted "A" selects "D" and reads "d").
// Otherwise the character goes into the text and no entry is selected, as
// after any other edit of the text. Enter selects nothing either, and leaving
// the field never changes the selection.
class AutoCompleteComboBox : public QComboBox {
    Q_OBJECT

public:
    explicit AutoCompleteComboBox(QWidget* parent = nullptr);

    // The text of the selected entry, empty when no entry is selected.
    QString SelectedText() const;

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void DeselectKeepingText();
};

#endif

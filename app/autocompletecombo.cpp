#include "app/autocompletecombo.h"

#include <QKeyEvent>
#include <QLineEdit>

AutoCompleteComboBox::AutoCompleteComboBox(QWidget* parent) : QComboBox(parent)
{
    setEditable(true);
    setInsertPolicy(QComboBox::NoInsert);
    setCompleter(nullptr);
    // QComboBox selects an entry equal to the text when editing finishes or
    // Enter is pressed; here only the typing rule selects.
    disconnect(lineEdit(), &QLineEdit::editingFinished, this, nullptr);
    disconnect(lineEdit(), &QLineEdit::returnPressed, this, nullptr);
    connect(lineEdit(), &QLineEdit::textEdited, this, [this] { DeselectKeepingText(); });
}

QString AutoCompleteComboBox::SelectedText() const
{
    return currentIndex() < 0 ? QString() : itemText(currentIndex());
}

void AutoCompleteComboBox::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        event->ignore();
        return;
    }
    const QString typed = event->text();
    const bool shortcut =
        event->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier);
    if (typed.size() == 1 && typed.front().isPrint() && !shortcut) {
        QLineEdit* edit = lineEdit();
        const QString head = edit->hasSelectedText() ? edit->text().left(edit->selectionStart())
                                                     : edit->text();
        const QString candidate = head + typed;
        for (int i = 0; i < count(); ++i) {
            if (itemText(i).startsWith(candidate, Qt::CaseInsensitive)) {
                setCurrentIndex(i);
                edit->setText(candidate);
                event->accept();
                return;
            }
        }
    }
    QComboBox::keyPressEvent(event);
}

void AutoCompleteComboBox::DeselectKeepingText()
{
    if (currentIndex() < 0)
        return;
    QLineEdit* edit = lineEdit();
    const QString text = edit->text();
    const int cursor = edit->cursorPosition();
    setCurrentIndex(-1);
    edit->setText(text);
    edit->setCursorPosition(cursor);
}

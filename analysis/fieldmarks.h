#ifndef VELTRANE_ANALYSIS_FIELDMARKS_H
#define VELTRANE_ANALYSIS_FIELDMARKS_H

// How the analysis window marks a field whose value cannot be used: a red
// frame, the message before its tooltip and in its accessible description,
// as the window's fields, its tabs' fields and the site editor's all do.

#include <QString>
#include <optional>

class QWidget;

// Marks field with message (a second mark replaces the first).
void MarkField(QWidget* field, const QString& message);
// Undoes MarkField; false when the field was not marked.
bool ClearMark(QWidget* field);
// The message of a marked field, none when it is not marked.
std::optional<QString> MarkOf(const QWidget* field);

#endif

#ifndef VELTRANE_ANALYSIS_FILEDIALOGS_H
#define VELTRANE_ANALYSIS_FILEDIALOGS_H

// The file dialogs of the analysis window: Qt's own dialog, the same on
// every desktop, each with an object name (tests find it by that name), and
// opening in the folder of the file last opened or saved.

#include <QString>
#include <QStringList>

class QWidget;

// The file chosen to save to, or an empty path when the dialog was closed
// without one. file is offered; the extension of the chosen filter is added
// to a name without one, and the chosen filter is put in *filter when given.
QString AskSavePath(QWidget* parent, const QString& name, const QString& title, const QStringList& filters,
                    const QString& file, QString* filter = nullptr);

// An existing file chosen to open, or an empty path.
QString AskOpenPath(QWidget* parent, const QString& name, const QString& title, const QStringList& filters);

#endif

#include "analysis/filedialogs.h"

#include <QFileDialog>
#include <QFileInfo>
#include <QSettings>

namespace {

QString LastFolder()
{
    return QSettings().value(QStringLiteral("files/folder")).toString();
}

void KeepFolder(const QString& path)
{
    QSettings().setValue(QStringLiteral("files/folder"), QFileInfo(path).absolutePath());
}

} // namespace

QString AskSavePath(QWidget* parent, const QString& name, const QString& title, const QStringList& filters,
                    const QString& file, QString* filter)
{
    QFileDialog dialog(parent, title, LastFolder());
    dialog.setObjectName(name);
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setNameFilters(filters);
    const auto suffixOf = [](const QString& nameFilter) {
        const qsizetype dot = nameFilter.indexOf(QStringLiteral("*."));
        return nameFilter.mid(dot + 2, nameFilter.indexOf(u')', dot) - dot - 2);
    };
    dialog.setDefaultSuffix(suffixOf(filters.first()));
    QObject::connect(&dialog, &QFileDialog::filterSelected, &dialog,
                     [&](const QString& chosen) { dialog.setDefaultSuffix(suffixOf(chosen)); });
    dialog.selectFile(file);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    if (filter != nullptr)
        *filter = dialog.selectedNameFilter();
    KeepFolder(dialog.selectedFiles().first());
    return dialog.selectedFiles().first();
}

QString AskOpenPath(QWidget* parent, const QString& name, const QString& title, const QStringList& filters)
{
    QFileDialog dialog(parent, title, LastFolder());
    dialog.setObjectName(name);
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setFileMode(QFileDialog::ExistingFile);
    dialog.setNameFilters(filters);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    KeepFolder(dialog.selectedFiles().first());
    return dialog.selectedFiles().first();
}

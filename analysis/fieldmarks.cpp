#include "analysis/fieldmarks.h"

#include <QVariant>
#include <QWidget>

void MarkField(QWidget* field, const QString& message)
{
    if (!field->property("plainToolTip").isValid())
        field->setProperty("plainToolTip", field->toolTip());
    field->setProperty("fieldError", message);
    field->setToolTip(message + QStringLiteral("\n\n") +
                      field->property("plainToolTip").toString());
    field->setAccessibleDescription(message);
    // The style's own drawing of the rest of the control is kept.
    field->setStyleSheet(QStringLiteral("%1 { border: 2px solid #c00000; border-radius: 3px; }")
                             .arg(QString::fromLatin1(field->metaObject()->className())));
}

bool ClearMark(QWidget* field)
{
    if (!field->property("fieldError").isValid())
        return false;
    field->setProperty("fieldError", QVariant());
    field->setToolTip(field->property("plainToolTip").toString());
    field->setAccessibleDescription({});
    field->setStyleSheet({});
    return true;
}

std::optional<QString> MarkOf(const QWidget* field)
{
    const QVariant error = field->property("fieldError");
    if (!error.isValid())
        return std::nullopt;
    return error.toString();
}

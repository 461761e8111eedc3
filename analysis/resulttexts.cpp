#include "analysis/resulttexts.h"

#include <QCoreApplication>
#include <QStringList>

#include "charts/chartformat.h"

namespace {

QString StretchesText(const std::vector<Stretch>& stretches, QChar separator)
{
    QStringList parts;
    for (const Stretch& stretch : stretches)
        parts << (stretch.from == stretch.to ? FormatDistance(stretch.from, separator)
                                             : FormatDistance(stretch.from, separator) + QStringLiteral("–") +
                                                   FormatDistance(stretch.to, separator)) +
                     QCoreApplication::translate("ResultTexts", " м");
    return parts.join(QStringLiteral(", "));
}

} // namespace

QString LimitText(const std::optional<double>& limit, const std::vector<Stretch>& exceeded,
                  const AxisRange& range, QChar separator)
{
    if (!limit)
        return {};
    const QString value =
        FormatLevel(*limit, separator) + QCoreApplication::translate("ResultTexts", " мкг/м3");
    if (exceeded.empty())
        return QCoreApplication::translate("ResultTexts",
                                           "Предельное значение %1 нигде от %2 до %3 м не достигается.")
            .arg(value, FormatDistance(range.from, separator), FormatDistance(range.to, separator));
    double metres = 0;
    for (const Stretch& stretch : exceeded)
        metres += stretch.to - stretch.from + 1;
    return QCoreApplication::translate(
               "ResultTexts", "Предельное значение %1 достигается или превышается на %2 (всего %3 м).")
        .arg(value, StretchesText(exceeded, separator), FormatDistance(metres, separator));
}

std::optional<AxisExceedance> AxisExceedanceOf(const std::optional<double>& limit,
                                               const std::vector<Stretch>& stretches)
{
    if (!limit)
        return std::nullopt;
    return AxisExceedance{*limit, stretches};
}

QString FaultsText(const std::vector<std::string>& messages)
{
    QStringList quoted;
    for (const std::string& message : messages)
        quoted << QStringLiteral("«%1»").arg(QString::fromStdString(message));
    return quoted.join(QStringLiteral(", "));
}

#include "analysis/sitetexts.h"

#include <QCoreApplication>

#include "formats/numbertext.h"
#include "formats/outputformat.h"

QString PeriodWords(int hours)
{
    if (hours == kWholePeriod)
        return QCoreApplication::translate("SiteTab", "весь срок");
    const int last = hours % 10;
    const bool teen = hours % 100 >= 11 && hours % 100 <= 14;
    const QString unit = !teen && last == 1                ? QCoreApplication::translate("SiteTab", "час")
                         : !teen && last >= 2 && last <= 4 ? QCoreApplication::translate("SiteTab", "часа")
                                                           : QCoreApplication::translate("SiteTab", "часов");
    return QStringLiteral("%1 %2").arg(hours).arg(unit);
}

QString StatisticWords(const Statistic& statistic, const SiteRunOptions& options, QChar separator)
{
    QString what;
    switch (statistic.kind) {
    case Statistic::Kind::Rank:
        what = QCoreApplication::translate("SiteTab", "%1-е наибольшее").arg(options.ranks[statistic.index]);
        break;
    case Statistic::Kind::Percentile:
        what = QCoreApplication::translate("SiteTab", "процентиль %1")
                   .arg(QString::fromStdString(options.percentiles[statistic.index].text)
                            .replace(u'.', separator));
        break;
    case Statistic::Kind::Exceedances:
        what = QCoreApplication::translate("SiteTab", "превышения предела");
        break;
    case Statistic::Kind::Mean:
        what = QCoreApplication::translate("SiteTab", "среднее");
        break;
    }
    return QStringLiteral("%1: %2 (%3)")
        .arg(PeriodWords(options.periods[statistic.period]), what, QString::fromStdString(statistic.name));
}

QString StatisticValueText(const Statistic& statistic, const std::optional<double>& value, QChar separator)
{
    if (!value)
        return QStringLiteral("—");
    if (statistic.kind == Statistic::Kind::Exceedances)
        return QString::number(static_cast<long long>(*value));
    return TableConcentration(*value, separator);
}

QString ReceptorWords(const SiteReceptor& receptor, QChar separator)
{
    if (!receptor.name.empty())
        return QCoreApplication::translate("SiteTab", "«%1» (%2; %3 м)")
            .arg(QString::fromStdString(receptor.name), ShortestText(receptor.x, separator),
                 ShortestText(receptor.y, separator));
    return QCoreApplication::translate("SiteTab", "x %1 м, y %2 м")
        .arg(ShortestText(receptor.x, separator), ShortestText(receptor.y, separator));
}

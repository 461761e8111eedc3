#include "charts.h"

#include <cmath>

#include "assistant.h"

ChartError::ChartError(const QString& message)
    : std::runtime_error(message.toStdString()), message_(message)
{
}

QString MaximumLabel(double x, long double concentration, QChar separator)
{
    QString distance = x == std::floor(x) ? QString::number(x, 'f', 0)
                                          : QString::number(x, 'f', 3);
    if (distance.contains(u'.')) {
        while (distance.endsWith(u'0'))
            distance.chop(1);
        distance.replace(u'.', separator);
    }
    return QStringLiteral("Максимум %1 мкг/м3 на %2 м")
        .arg(FormatResult(concentration, separator), distance);
}

bool DistanceSpansDecade(const ProfilePlotData& data)
{
    double low = INFINITY;
    double high = -INFINITY;
    for (const CurveData& curve : data.curves) {
        for (const ProfilePoint& point : curve.points) {
            low = std::min(low, point.x);
            high = std::max(high, point.x);
        }
    }
    return low > 0 && high >= 10 * low;
}

#include "charts/chartstyle.h"

#include <QFont>

void SetChartTitle(QChart& chart, const QString& title)
{
    if (title.isEmpty())
        return;
    chart.setTitle(title);
    QFont font = chart.titleFont();
    font.setPointSizeF(font.pointSizeF() * 1.25);
    font.setBold(true);
    chart.setTitleFont(font);
}

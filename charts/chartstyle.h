#ifndef VELTRANE_CHARTS_CHARTSTYLE_H
#define VELTRANE_CHARTS_CHARTSTYLE_H

// What every chart draws alike, so that a limit or a title looks the same on
// a profile, a map, a wind rose and the sources' shares.

#include <QChart>
#include <QColor>
#include <QString>

// The red of a limit value: its line and its stretches on a profile, its
// isoline, its mark on the colour scale and the greatest value on a map.
inline const QColor kLimitColour(220, 0, 0);

// Gives the chart its title, when there is one, in bold and a quarter larger
// than the chart's other text.
void SetChartTitle(QChart& chart, const QString& title);

#endif

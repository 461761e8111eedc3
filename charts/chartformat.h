#ifndef VELTRANE_CHARTS_CHARTFORMAT_H
#define VELTRANE_CHARTS_CHARTFORMAT_H

// How the charts write numbers in their labels.

#include <QChar>
#include <QLocale>
#include <QString>

// A distance in metres: whole metres without decimals, others with up to 3
// (trailing zeros dropped).
//   FormatDistance(640, ',') == "640"   FormatDistance(12.25, ',') == "12,25"
//   FormatDistance(-40, '.') == "-40"
QString FormatDistance(double metres, QChar separator);

// A level, limit or scale value: up to 6 significant digits, trailing zeros
// dropped, no exponent from 0.0001 to below 10^9.
//   FormatLevel(500, ',') == "500"   FormatLevel(0.05, ',') == "0,05"
//   FormatLevel(1234.5678, '.') == "1234.57"   FormatLevel(2e-7, '.') == "2E-7"
//   FormatLevel(1.5e9, ',') == "1,5E9"
QString FormatLevel(double value, QChar separator);

// The locale whose numbers Qt Charts writes in the axis labels: its decimal
// mark is separator where a locale has it (',' or '.'), and it groups no
// thousands.
QLocale AxisLocale(QChar separator);

#endif

#ifndef VELTRANE_FORMATS_NUMBERTEXT_H
#define VELTRANE_FORMATS_NUMBERTEXT_H

// Numbers as text for the program's files: the shortest text that reads back
// to the same double, so that a script that reads a result gets exactly the
// double the program computed.

#include <QChar>
#include <QString>
#include <string>

// std::to_chars without a format: the shortest digits that read back to the
// same double, in fixed or exponent notation, whichever is shorter, with ".".
//   0.1 -> "0.1"   100 -> "100"   288.78278 -> "288.78278"
//   1e22 -> "1e+22"   -0.0 -> "-0"   5e-324 -> "5e-324"
// value must be finite.
std::string ShortestText(double value);

// The same with separator as the decimal mark, for tables read by people:
//   ShortestText(62.7, u',') == "62,7".
QString ShortestText(double value, QChar separator);

#endif

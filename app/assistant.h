#ifndef VELTRANE_APP_ASSISTANT_H
#define VELTRANE_APP_ASSISTANT_H

// Reading numbers typed into edit fields and formatting the result, with
// either "," or "." accepted as the decimal mark whatever the user's locale.

#include <QChar>
#include <QString>
#include <stdexcept>

// The error of a text that is no number. message() is
// "'<text>' is not a valid floating point value", quoting the normalised text;
// what() is the same in UTF-8, cut short at a NUL character a pasted text may
// hold, which message() keeps.
class ConversionError : public std::runtime_error {
public:
    explicit ConversionError(const QString& text);
    const QString& message() const { return message_; }

private:
    struct Message {};
    ConversionError(Message, const QString& message);

    QString message_;
};

// The decimal symbol of the user's regional settings at this moment, "." when
// they give none (or more than one character).
QChar LocaleDecimalSeparator();

// Replaces every "," and "." of text by separator; an empty text becomes "0".
// Nothing else changes, so the length stays the same.
//   NormalizeDecimal("1.000,5", ',') == "1,000,5"
//   NormalizeDecimal("", ',') == "0"
QString NormalizeDecimal(const QString& text, QChar separator = LocaleDecimalSeparator());

// The double nearest to the number that text denotes once normalised:
//   blanks* [+|-] digits* [S digits*] [(E|e) [+|-] digits*] blanks*
// where blanks are spaces only, S is the separator, the digits before the
// exponent are at least one character (S alone reads 0), an empty exponent is
// 0, and a digit that follows once the exponent has reached 500 makes the text
// no number.
//   ReadNumber(" 12 ") == 12, ReadNumber("1e") == 1, ReadNumber(".") == 0,
//   ReadNumber("") == 0, ReadNumber("1e-400") == 0
// Throws ConversionError for no number ("-", "0x10", "1 000", "   ",
// "1e5000"), FloatingPointError(Overflow) beyond the range of a double
// ("1e309").
double ReadNumber(const QString& text, QChar separator = LocaleDecimalSeparator());

// The result format: value rounded, half away from zero, to at most 8
// significant digits and at most 7 decimals. Below 10^8 in magnitude: fixed
// point with exactly 7 decimals and no thousands separator; from 10^8 on: the
// first digit, the separator and up to 7 further digits (trailing zeros
// dropped), "E" and the power of ten. A value that rounds to 0 has no sign.
// With ',':
//   12.5 -> "12,5000000"      0.0123 -> "0,0123000"
//   0.00000006 -> "0,0000001" -0.00000004 -> "0,0000000"
//   123456789.4 -> "1,2345679E8"   1e8 -> "1E8"
// value must be finite.
QString FormatResult(long double value, QChar separator = LocaleDecimalSeparator());

#endif

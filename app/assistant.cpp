#include "app/assistant.h"

#include <QLocale>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "model/extended.h"

ConversionError::ConversionError(const QString& text)
    : ConversionError(Message{}, "'" + text + "' is not a valid floating point value")
{
}

ConversionError::ConversionError(Message, const QString& message)
    : std::runtime_error(message.toStdString()), message_(message)
{
}

QChar LocaleDecimalSeparator()
{
    const QString point = QLocale::system().decimalPoint();
    return point.size() == 1 ? point.front() : QChar('.');
}

QString NormalizeDecimal(const QString& text, QChar separator)
{
    if (text.isEmpty())
        return QStringLiteral("0");
    QString result = text;
    for (QChar& c : result) {
        if (c == u',' || c == u'.')
            c = separator;
    }
    return result;
}

namespace {

bool IsDigit(QChar c)
{
    return c >= u'0' && c <= u'9';
}

} // namespace

double ReadNumber(const QString& text, QChar separator)
{
    const QString n = NormalizeDecimal(text, separator);
    const qsizetype length = n.size();
    qsizetype i = 0;
    while (i < length && n[i] == u' ')
        ++i;
    bool negative = false;
    if (i < length && (n[i] == u'+' || n[i] == u'-')) {
        negative = n[i] == u'-';
        ++i;
    }
    // The mantissa's digits without the separator; the value is
    // digits * 10^(exponent - decimals).
    std::string digits;
    long long decimals = 0;
    bool mantissa = false;
    for (; i < length && IsDigit(n[i]); ++i, mantissa = true)
        digits += static_cast<char>(n[i].unicode());
    if (i < length && n[i] == separator) {
        mantissa = true;
        for (++i; i < length && IsDigit(n[i]); ++i, ++decimals)
            digits += static_cast<char>(n[i].unicode());
    }
    if (!mantissa)
        throw ConversionError(n);
    long long exponent = 0;
    if (i < length && (n[i] == u'E' || n[i] == u'e')) {
        ++i;
        bool negativeExponent = false;
        if (i < length && (n[i] == u'+' || n[i] == u'-')) {
            negativeExponent = n[i] == u'-';
            ++i;
        }
        for (; i < length && IsDigit(n[i]); ++i) {
            if (exponent >= 500)
                throw ConversionError(n);
            exponent = exponent * 10 + (n[i].unicode() - u'0');
        }
        if (negativeExponent)
            exponent = -exponent;
    }
    while (i < length && n[i] == u' ')
        ++i;
    if (i != length)
        throw ConversionError(n);

    const std::size_t first = digits.find_first_not_of('0');
    if (first == std::string::npos)
        return negative ? -0.0 : 0.0;
    // strtod rounds correctly; the text handed to it has no decimal point, so
    // the C library's own locale plays no part.
    const std::string plain =
        digits.substr(first) + 'e' + std::to_string(exponent - decimals);
    const double magnitude = std::strtod(plain.c_str(), nullptr);
    if (std::isinf(magnitude))
        throw FloatingPointError(FloatingPointFault::Overflow);
    return negative ? -magnitude : magnitude;
}

namespace {

// The rounded value as digits * 10^power.
struct Decimal {
    std::string digits;
    int power;
};

// Rounds |value| (finite, nonzero) half away from zero to at most 8
// significant digits and at most 7 decimals.
//
// 40 significant digits of the exact binary value decide the rounding
// correctly: a long double with a 64-bit significand lies either exactly on a
// half-way point of at most 9 significant digits (and then its expansion ends
// within the 40 digits) or further from it than 10^-30 of its magnitude.
Decimal RoundForDisplay(long double value)
{
    char text[64];
    std::snprintf(text, sizeof text, "%.39Le", std::fabs(value));
    std::string all;
    const char* p = text;
    for (; *p != 'e'; ++p) {
        if (*p >= '0' && *p <= '9')
            all += *p;
    }
    const int exponent = std::atoi(p + 1);

    // all[k] is the digit of 10^(exponent - k).
    const int power = std::max(exponent - 7, -7);
    const int kept = exponent - power + 1;
    if (kept <= 0) {
        const bool up = kept == 0 && all[0] >= '5';
        return {up ? "1" : "0", power};
    }
    std::string digits = all.substr(0, kept);
    if (all[kept] >= '5') {
        int k = kept - 1;
        for (; k >= 0 && digits[k] == '9'; --k)
            digits[k] = '0';
        if (k >= 0)
            ++digits[k];
        else
            digits.insert(digits.begin(), '1');
    }
    return {digits, power};
}

} // namespace

QString FormatResult(long double value, QChar separator)
{
    const QString zero = QStringLiteral("0") + separator + QStringLiteral("0000000");
    if (value == 0)
        return zero;
    Decimal rounded = RoundForDisplay(value);
    const std::size_t first = rounded.digits.find_first_not_of('0');
    if (first == std::string::npos)
        return zero;
    rounded.digits.erase(0, first);

    const QString sign = value < 0 ? QStringLiteral("-") : QString();
    const int highest = rounded.power + static_cast<int>(rounded.digits.size()) - 1;
    if (highest >= 8) {
        std::string rest = rounded.digits.substr(1);
        rest.erase(rest.find_last_not_of('0') + 1);
        QString text = sign + QChar(rounded.digits[0]);
        if (!rest.empty())
            text += separator + QString::fromStdString(rest);
        return text + QStringLiteral("E") + QString::number(highest);
    }
    // The value in units of 10^-7, at least eight digits long.
    std::string units = rounded.digits + std::string(rounded.power + 7, '0');
    if (units.size() < 8)
        units.insert(0, 8 - units.size(), '0');
    const std::size_t point = units.size() - 7;
    return sign + QString::fromStdString(units.substr(0, point)) + separator +
           QString::fromStdString(units.substr(point));
}

#include "charts/chartformat.h"

#include <cmath>

namespace {

QString WithSeparator(QString text, QChar separator)
{
    text.replace(u'.', separator);
    return text;
}

} // namespace

QString FormatDistance(double metres, QChar separator)
{
    if (metres == std::floor(metres) && std::fabs(metres) < 1e15)
        return QString::number(metres, 'f', 0);
    QString text = QString::number(metres, 'f', 3);
    while (text.endsWith(u'0'))
        text.chop(1);
    if (text.endsWith(u'.'))
        text.chop(1);
    return WithSeparator(text, separator);
}

QString FormatLevel(double value, QChar separator)
{
    const double magnitude = std::fabs(value);
    if (value == 0 || (magnitude >= 1e-4 && magnitude < 1e9)) {
        // Six significant digits in fixed point.
        const int exponent = value == 0 ? 0 : int(std::floor(std::log10(magnitude)));
        QString text = QString::number(value, 'f', std::max(0, 5 - exponent));
        if (text.contains(u'.')) {
            while (text.endsWith(u'0'))
                text.chop(1);
            if (text.endsWith(u'.'))
                text.chop(1);
        }
        return WithSeparator(text, separator);
    }
    // As the calculator writes its results: "2E-7", "1,5E9".
    QString mantissa = QString::number(value, 'e', 5);
    const qsizetype e = mantissa.indexOf(u'e');
    const int exponent = mantissa.mid(e + 1).toInt();
    mantissa.truncate(e);
    while (mantissa.endsWith(u'0'))
        mantissa.chop(1);
    if (mantissa.endsWith(u'.'))
        mantissa.chop(1);
    return WithSeparator(mantissa, separator) + u'E' + QString::number(exponent);
}

QLocale AxisLocale(QChar separator)
{
    QLocale locale = separator == u',' ? QLocale(QLocale::Russian, QLocale::Russia) : QLocale::c();
    locale.setNumberOptions(QLocale::OmitGroupSeparator);
    return locale;
}

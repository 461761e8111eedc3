#include "formats/numbertext.h"

#include <charconv>

std::string ShortestText(double value)
{
    // The longest shortest form, "-2.2250738585072014e-308", has 24 characters.
    char buffer[32];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, result.ptr);
}

QString ShortestText(double value, QChar separator)
{
    QString text = QString::fromLatin1(ShortestText(value));
    text.replace(u'.', separator);
    return text;
}

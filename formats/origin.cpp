#include "formats/origin.h"

#include <QString>

#include "app/assistant.h"
#include "formats/errors.h"
#include "model/extended.h"

std::string Origin::text() const
{
    std::string result(where);
    if (line != 0) {
        result += ':';
        result += std::to_string(line);
        result += ':';
        result += std::to_string(column);
    }
    return result;
}

void Refuse(const Origin& origin, const std::string& message)
{
    throw InputError(origin.text() + ": " + message);
}

double ReadValue(std::string_view text, const Origin& origin)
{
    try {
        return ReadNumber(QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())),
                          u'.');
    } catch (const ConversionError& error) {
        // message() keeps a NUL that what() would cut the text at.
        Refuse(origin, error.message().toStdString());
    } catch (const FloatingPointError& error) {
        Refuse(origin, error.what());
    }
}

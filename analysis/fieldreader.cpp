#include "analysis/fieldreader.h"

#include <QLineEdit>
#include <QRegularExpression>

#include "app/assistant.h"
#include "model/extended.h"

FieldReader::FieldReader(QChar separator) : separator_(separator)
{
}

std::optional<double> FieldReader::read(QLineEdit* field, const QString& text)
{
    try {
        return ReadNumber(text, separator_);
    } catch (const ConversionError& error) {
        reject(field, error.message());
    } catch (const FloatingPointError& error) {
        reject(field, QString::fromUtf8(error.what()));
    }
    return std::nullopt;
}

double FieldReader::number(QLineEdit* field)
{
    return read(field, field->text()).value_or(0);
}

std::optional<double> FieldReader::optionalNumber(QLineEdit* field)
{
    if (field->text().trimmed().isEmpty())
        return std::nullopt;
    return read(field, field->text());
}

std::vector<double> FieldReader::numbers(QLineEdit* field)
{
    static const QRegularExpression separators(QStringLiteral("[\\s;]+"));
    std::vector<double> values;
    for (const QString& word : field->text().split(separators, Qt::SkipEmptyParts)) {
        const std::optional<double> value = read(field, word);
        if (!value)
            return {};
        values.push_back(*value);
    }
    return values;
}

void FieldReader::reject(QWidget* field, const QString& message)
{
    for (const FieldError& error : errors_)
        if (error.field == field)
            return;
    errors_.append({field, message});
}

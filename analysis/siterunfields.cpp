#include "analysis/siterunfields.h"

#include <QCoreApplication>
#include <QLineEdit>
#include <QRegularExpression>

#include "analysis/fieldreader.h"
#include "formats/errors.h"

namespace {

// The statistics' fields are named in their messages by their captions.
SiteOptionNames FieldNames()
{
    return {QCoreApplication::translate("SiteTab", "«Периоды осреднения»").toStdString(),
            QCoreApplication::translate("SiteTab", "«Ранги»").toStdString(),
            QCoreApplication::translate("SiteTab", "«Процентили»").toStdString(),
            QCoreApplication::translate("SiteTab", "«Пределы»").toStdString()};
}

// The words of a field, separated by blanks or ";".
std::vector<std::string> Words(const QLineEdit* field)
{
    std::vector<std::string> words;
    static const QRegularExpression separators(QStringLiteral("[\\s;]+"));
    for (const QString& word : field->text().split(separators, Qt::SkipEmptyParts))
        words.push_back(word.toStdString());
    return words;
}

// A reader's message as a field's mark: without the field's name before it,
// as a sentence.
QString FieldMessage(const std::string& message, const std::string& name)
{
    QString text = QString::fromStdString(message.starts_with(name + ": ") ? message.substr(name.size() + 2)
                                                                            : message);
    if (!text.isEmpty())
        text[0] = text[0].toUpper();
    if (!text.endsWith(u'.'))
        text += u'.';
    return text;
}

// Reads a field's words with reader, marking the field with its error.
template <typename Read>
auto ReadWords(FieldReader& reader, QLineEdit* field, const std::string& name, Read read)
    -> decltype(read(Words(field)))
{
    try {
        return read(Words(field));
    } catch (const InputError& error) {
        reader.reject(field, FieldMessage(error.what(), name));
        return {};
    }
}

} // namespace

SiteRunOptions ReadSiteRunOptions(FieldReader& reader, QLineEdit* periodsField, QLineEdit* ranksField,
                                  QLineEdit* percentilesField, QLineEdit* limitsField)
{
    SiteRunOptions options;
    if (const auto periods = ReadWords(reader, periodsField, FieldNames().averaging,
                                       [](const auto& words) { return ReadPeriods(words, FieldNames()); });
        !periods.empty())
        options.periods = periods;
    if (const auto ranks = ReadWords(reader, ranksField, FieldNames().ranks,
                                     [](const auto& words) { return ReadRanks(words, FieldNames()); });
        !ranks.empty())
        options.ranks = ranks;
    options.percentiles = ReadWords(reader, percentilesField, FieldNames().percentiles,
                                    [](const auto& words) { return ReadPercentiles(words, FieldNames()); });
    options.limits = ReadWords(reader, limitsField, FieldNames().limit, [&](const auto& words) {
        return ReadLimits(words, options.periods, FieldNames());
    });
    return options;
}

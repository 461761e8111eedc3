#include "translations/language.h"

#include <QCoreApplication>
#include <QTranslator>
#include <cstdlib>
#include <string_view>

#include "text/text.h"

namespace {

// Lives as long as the program: the application and Text keep using it.
QTranslator& English()
{
    static QTranslator translator;
    return translator;
}

std::string Translated(const char* context, const char* source)
{
    return English().translate(context, source).toStdString();
}

} // namespace

bool EnglishLocale()
{
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = std::getenv(name);
        if (!value || !*value)
            continue;
        const std::string_view locale(value);
        return locale == "en" || locale.starts_with("en_") || locale.starts_with("en.");
    }
    return false;
}

void UseLocaleLanguage()
{
    if (!EnglishLocale() || !English().load(QStringLiteral(":/translations/veltrane_en.qm")))
        return;
    Text::Translate(&Translated);
    if (QCoreApplication::instance())
        QCoreApplication::installTranslator(&English());
}

#include "cli/scenariooptions.h"

#include <algorithm>

#include "formats/scenariofile.h"
#include "text/text.h"

namespace {

struct KeyHelp {
    const char* names;
    const char* help;
};

// In the order of ScenarioKey.
constexpr std::array<KeyHelp, kScenarioKeyCount> kHelp = {{
    {"--emission", QT_TRANSLATE_NOOP("cli", "Мощность выброса, г/с (больше 0)")},
    {"--stack-height", QT_TRANSLATE_NOOP("cli", "Высота источника выброса, м")},
    {"--stack-diameter", QT_TRANSLATE_NOOP("cli", "Диаметр источника выброса, м")},
    {"--exit-velocity", QT_TRANSLATE_NOOP("cli", "Скорость газа в устье источника, м/с")},
    {"--gas-temperature", QT_TRANSLATE_NOOP("cli", "Температура газов, °С")},
    {"--wind-speed", QT_TRANSLATE_NOOP("cli", "Средняя скорость ветра, м/с, на высоте --wind-height")},
    {"--wind-height",
     QT_TRANSLATE_NOOP("cli", "Высота, на которой задана скорость ветра, м (по умолчанию 10)")},
    {"--terrain",
     QT_TRANSLATE_NOOP("cli", "Тип местности: urban — городской, rural — сельский (по умолчанию urban)")},
    {"--class", QT_TRANSLATE_NOOP("cli", "Класс стабильности атмосферы: A, B, C, D, E или F")},
    {"--air-temperature", QT_TRANSLATE_NOOP("cli", "Температура окружающей среды, °С")},
    {"-x,--downwind", QT_TRANSLATE_NOOP("cli", "x — расстояние до проекции точки на ось факела, м")},
    {"-y,--crosswind",
     QT_TRANSLATE_NOOP("cli", "y — расстояние по перпендикуляру до оси факела, м (по умолчанию 0)")},
    {"-z,--receptor-height", QT_TRANSLATE_NOOP("cli", "z — высота точки, м (по умолчанию 0)")},
}};

bool IsReceptor(ScenarioKey key)
{
    return key == ScenarioKey::Downwind || key == ScenarioKey::Crosswind ||
           key == ScenarioKey::ReceptorHeight;
}

} // namespace

ScenarioOptions::ScenarioOptions(CLI::App& command, const std::vector<ScenarioKey>& keys)
{
    command
        .add_option("--scenario", file_,
                    Tr("cli", "Файл сценария (TOML): значения с ключами — названиями "
                              "параметров без «--», например emission = 100; "
                              "параметры командной строки важнее файла"))
        ->type_name(Tr("cli", "ФАЙЛ"))
        ->group(Tr("cli", "Сценарий"));
    for (const ScenarioKey key : keys) {
        const auto i = static_cast<std::size_t>(key);
        const std::string group = IsReceptor(key) ? Tr("cli", "Точка") : Tr("cli", "Сценарий");
        if (InfoOf(key).text) {
            wordOptions_[i] =
                command.add_option(kHelp[i].names, words_[i], Tr("cli", kHelp[i].help))
                    ->type_name(key == ScenarioKey::Class ? Tr("cli", "КЛАСС") : Tr("cli", "МЕСТНОСТЬ"))
                    ->group(group);
        } else {
            numbers_[i] = std::make_unique<NumberOption>(command, kHelp[i].names, Tr("cli", kHelp[i].help));
            numbers_[i]->option()->group(group);
        }
    }
}

std::vector<ScenarioKey> ScenarioOptions::AllBut(std::initializer_list<ScenarioKey> except)
{
    std::vector<ScenarioKey> keys;
    for (const ScenarioKeyInfo& info : AllScenarioKeys()) {
        if (std::ranges::find(except, info.key) == except.end())
            keys.push_back(info.key);
    }
    return keys;
}

ScenarioValues ScenarioOptions::Values() const
{
    ScenarioValues values = file_.empty() ? ScenarioValues() : ReadScenarioFile(file_);
    ScenarioValues given;
    for (const ScenarioKeyInfo& info : AllScenarioKeys()) {
        const auto i = static_cast<std::size_t>(info.key);
        const std::string origin = "--" + std::string(info.name);
        if (numbers_[i] && numbers_[i]->given())
            given[info.key] = GivenValue{numbers_[i]->value(), origin};
        else if (wordOptions_[i] && wordOptions_[i]->count() > 0)
            given[info.key] = GivenValue{words_[i], origin};
    }
    values.Override(given);
    return values;
}

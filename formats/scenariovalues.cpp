#include "formats/scenariovalues.h"

#include <QtGlobal>
#include <QString>
#include <algorithm>

#include "app/assistant.h"
#include "formats/errors.h"
#include "model/extended.h"
#include "formats/numbertext.h"
#include "text/messages.h"
#include "text/text.h"

namespace {

constexpr std::array<ScenarioKeyInfo, kScenarioKeyCount> kKeys = {{
    {ScenarioKey::Emission, "emission", false, QT_TRANSLATE_NOOP("formats", "мощность выброса"),
     QT_TRANSLATE_NOOP("formats", "г/с")},
    {ScenarioKey::StackHeight, "stack-height", false,
     QT_TRANSLATE_NOOP("formats", "высота источника выброса"), QT_TRANSLATE_NOOP("formats", "м")},
    {ScenarioKey::StackDiameter, "stack-diameter", false,
     QT_TRANSLATE_NOOP("formats", "диаметр источника выброса"), QT_TRANSLATE_NOOP("formats", "м")},
    {ScenarioKey::ExitVelocity, "exit-velocity", false,
     QT_TRANSLATE_NOOP("formats", "скорость газа в устье источника"), QT_TRANSLATE_NOOP("formats", "м/с")},
    {ScenarioKey::GasTemperature, "gas-temperature", false, QT_TRANSLATE_NOOP("formats", "температура газов"),
     QT_TRANSLATE_NOOP("formats", "°С")},
    {ScenarioKey::WindSpeed, "wind-speed", false, QT_TRANSLATE_NOOP("formats", "средняя скорость ветра"),
     QT_TRANSLATE_NOOP("formats", "м/с")},
    {ScenarioKey::WindHeight, "wind-height", false,
     QT_TRANSLATE_NOOP("formats", "высота измерения скорости ветра"), QT_TRANSLATE_NOOP("formats", "м")},
    {ScenarioKey::Terrain, "terrain", true, QT_TRANSLATE_NOOP("formats", "тип местности"), ""},
    {ScenarioKey::Class, "class", true, QT_TRANSLATE_NOOP("formats", "класс стабильности атмосферы"), ""},
    {ScenarioKey::AirTemperature, "air-temperature", false,
     QT_TRANSLATE_NOOP("formats", "температура окружающей среды"), QT_TRANSLATE_NOOP("formats", "°С")},
    {ScenarioKey::Downwind, "downwind", false,
     QT_TRANSLATE_NOOP("formats", "расстояние до проекции точки на ось факела"),
     QT_TRANSLATE_NOOP("formats", "м")},
    {ScenarioKey::Crosswind, "crosswind", false,
     QT_TRANSLATE_NOOP("formats", "расстояние по перпендикуляру до оси факела"),
     QT_TRANSLATE_NOOP("formats", "м")},
    {ScenarioKey::ReceptorHeight, "receptor-height", false, QT_TRANSLATE_NOOP("formats", "высота точки"),
     QT_TRANSLATE_NOOP("formats", "м")},
}};

} // namespace

std::span<const ScenarioKeyInfo, kScenarioKeyCount> AllScenarioKeys()
{
    return kKeys;
}

const ScenarioKeyInfo& InfoOf(ScenarioKey key)
{
    return kKeys[static_cast<std::size_t>(key)];
}

std::optional<ScenarioKey> FindScenarioKey(std::string_view name)
{
    for (const ScenarioKeyInfo& info : kKeys) {
        if (info.name == name)
            return info.key;
    }
    return std::nullopt;
}

void CheckValue(ScenarioKey key, const ScenarioValue& value, const Origin& origin)
{
    const ScenarioKeyInfo& info = InfoOf(key);
    if (info.text != std::holds_alternative<std::string>(value))
        Refuse(origin, Tr("formats", info.what.data()).str() + ": " +
                           (info.text ? Tr("formats", "нужно слово") : Tr("formats", "нужно число")).str());
    if (key == ScenarioKey::Emission) {
        const double q = std::get<double>(value);
        if (!(q > 0))
            Refuse(origin,
                   Tr("formats", "мощность выброса должна быть больше 0, а не %1").Arg(ShortestText(q)));
    } else if (key == ScenarioKey::Class) {
        const std::string& cls = std::get<std::string>(value);
        if (cls.size() != 1 || cls[0] < 'A' || cls[0] > 'F')
            Refuse(origin,
                   Tr("formats",
                      "класс стабильности атмосферы должен быть одной из букв A, B, C, D, E, F, а не %1")
                       .Arg(Quoted(cls)));
    } else if (key == ScenarioKey::Terrain) {
        const std::string& terrain = std::get<std::string>(value);
        if (terrain != "urban" && terrain != "rural")
            Refuse(origin,
                   Tr("formats", "тип местности должен быть urban (городской) или rural (сельский), а не %1")
                       .Arg(Quoted(terrain)));
    }
}

void AssignValue(ScenarioKey key, const ScenarioValue& value, Scenario& scenario,
                 Receptor& receptor)
{
    if (key == ScenarioKey::Terrain) {
        scenario.urban = std::get<std::string>(value) == "urban" ? 1 : 0;
        return;
    }
    if (key == ScenarioKey::Class) {
        scenario.cls = std::get<std::string>(value);
        return;
    }
    const double v = std::get<double>(value);
    switch (key) {
    case ScenarioKey::Emission: scenario.emission = v; break;
    case ScenarioKey::StackHeight: scenario.stackHeight = v; break;
    case ScenarioKey::StackDiameter: scenario.stackDiameter = v; break;
    case ScenarioKey::ExitVelocity: scenario.exitVelocity = v; break;
    case ScenarioKey::GasTemperature: scenario.gasTemperature = v; break;
    case ScenarioKey::WindSpeed: scenario.windSpeed = v; break;
    case ScenarioKey::WindHeight: scenario.windHeight = v; break;
    case ScenarioKey::AirTemperature: scenario.airTemperature = v; break;
    case ScenarioKey::Downwind: receptor.x = v; break;
    case ScenarioKey::Crosswind: receptor.y = v; break;
    case ScenarioKey::ReceptorHeight: receptor.z = v; break;
    case ScenarioKey::Terrain:
    case ScenarioKey::Class: break;
    }
}

std::vector<ScenarioKey> RequiredKeys(const ScenarioNeeds& needs)
{
    std::vector<ScenarioKey> keys;
    for (const ScenarioKeyInfo& info : kKeys) {
        switch (info.key) {
        case ScenarioKey::WindHeight:
        case ScenarioKey::Terrain:
        case ScenarioKey::Crosswind:
        case ScenarioKey::ReceptorHeight: break;
        case ScenarioKey::WindSpeed:
        case ScenarioKey::Class:
            if (needs.weather)
                keys.push_back(info.key);
            break;
        case ScenarioKey::Downwind:
            if (needs.downwind)
                keys.push_back(info.key);
            break;
        default: keys.push_back(info.key);
        }
    }
    return keys;
}

std::string MissingValueMessage(ScenarioKey key)
{
    const ScenarioKeyInfo& info = InfoOf(key);
    if (info.unit.empty())
        return Tr("formats", "не задано значение --%1 (%2)")
            .Arg(info.name)
            .Arg(Tr("formats", info.what.data()));
    return Tr("formats", "не задано значение --%1 (%2, %3)")
        .Arg(info.name)
        .Arg(Tr("formats", info.what.data()))
        .Arg(Tr("formats", info.unit.data()));
}

void ScenarioValues::Override(const ScenarioValues& over)
{
    for (std::size_t i = 0; i < kScenarioKeyCount; ++i) {
        if (over.values_[i])
            values_[i] = over.values_[i];
    }
}

CheckedScenario ToScenario(const ScenarioValues& values, const ScenarioNeeds& needs)
{
    const std::vector<ScenarioKey> required = RequiredKeys(needs);
    for (const ScenarioKey key : required) {
        if (!values[key])
            throw InputError(MissingValueMessage(key));
    }
    CheckedScenario result;
    result.scenario.urban = 1;
    result.scenario.windHeight = 10;
    for (const ScenarioKeyInfo& info : kKeys) {
        const bool weather = info.key == ScenarioKey::WindSpeed || info.key == ScenarioKey::Class;
        const std::optional<GivenValue>& given = values[info.key];
        if (!given || (weather && !needs.weather))
            continue;
        // The origin is kept as text already; the value's place is all of it.
        CheckValue(info.key, given->value, Origin{given->origin});
        AssignValue(info.key, given->value, result.scenario, result.receptor);
    }
    return result;
}

ScenarioValues ValuesOf(const Scenario& scenario, const Receptor& receptor)
{
    ScenarioValues values;
    auto set = [&](ScenarioKey key, ScenarioValue value) {
        values[key] = GivenValue{std::move(value), {}};
    };
    set(ScenarioKey::Emission, scenario.emission);
    set(ScenarioKey::StackHeight, scenario.stackHeight);
    set(ScenarioKey::StackDiameter, scenario.stackDiameter);
    set(ScenarioKey::ExitVelocity, scenario.exitVelocity);
    set(ScenarioKey::GasTemperature, scenario.gasTemperature);
    set(ScenarioKey::WindSpeed, scenario.windSpeed);
    set(ScenarioKey::WindHeight, scenario.windHeight);
    set(ScenarioKey::Terrain, std::string(scenario.urban == 1 ? "urban" : "rural"));
    set(ScenarioKey::Class, scenario.cls);
    set(ScenarioKey::AirTemperature, scenario.airTemperature);
    set(ScenarioKey::Downwind, receptor.x);
    set(ScenarioKey::Crosswind, receptor.y);
    set(ScenarioKey::ReceptorHeight, receptor.z);
    return values;
}

#include "formats/scenariovalues.h"

#include <QString>
#include <algorithm>

#include "app/assistant.h"
#include "formats/errors.h"
#include "model/extended.h"
#include "formats/numbertext.h"
#include "messages/messages.h"

namespace {

constexpr std::array<ScenarioKeyInfo, kScenarioKeyCount> kKeys = {{
    {ScenarioKey::Emission, "emission", false, "мощность выброса", "г/с"},
    {ScenarioKey::StackHeight, "stack-height", false, "высота источника выброса", "м"},
    {ScenarioKey::StackDiameter, "stack-diameter", false, "диаметр источника выброса", "м"},
    {ScenarioKey::ExitVelocity, "exit-velocity", false, "скорость газа в устье источника", "м/с"},
    {ScenarioKey::GasTemperature, "gas-temperature", false, "температура газов", "°С"},
    {ScenarioKey::WindSpeed, "wind-speed", false, "средняя скорость ветра", "м/с"},
    {ScenarioKey::WindHeight, "wind-height", false, "высота измерения скорости ветра", "м"},
    {ScenarioKey::Terrain, "terrain", true, "тип местности", ""},
    {ScenarioKey::Class, "class", true, "класс стабильности атмосферы", ""},
    {ScenarioKey::AirTemperature, "air-temperature", false, "температура окружающей среды", "°С"},
    {ScenarioKey::Downwind, "downwind", false, "расстояние до проекции точки на ось факела",
     "м"},
    {ScenarioKey::Crosswind, "crosswind", false, "расстояние по перпендикуляру до оси факела",
     "м"},
    {ScenarioKey::ReceptorHeight, "receptor-height", false, "высота точки", "м"},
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
        Refuse(origin, std::string(info.what) + ": нужно " + (info.text ? "слово" : "число"));
    if (key == ScenarioKey::Emission) {
        const double q = std::get<double>(value);
        if (!(q > 0))
            Refuse(origin, "мощность выброса должна быть больше 0, а не " + ShortestText(q));
    } else if (key == ScenarioKey::Class) {
        const std::string& cls = std::get<std::string>(value);
        if (cls.size() != 1 || cls[0] < 'A' || cls[0] > 'F')
            Refuse(origin, "класс стабильности атмосферы должен быть одной из букв A, B, C, D, "
                           "E, F, а не " + Quoted(cls));
    } else if (key == ScenarioKey::Terrain) {
        const std::string& terrain = std::get<std::string>(value);
        if (terrain != "urban" && terrain != "rural")
            Refuse(origin, "тип местности должен быть urban (городской) или rural (сельский), "
                           "а не " + Quoted(terrain));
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
    std::string message = "не задано значение --" + std::string(info.name) + " (" +
                          std::string(info.what);
    if (!info.unit.empty())
        message += ", " + std::string(info.unit);
    return message + ")";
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

#include "formats/scenariofile.h"

#include <cmath>
#include <cstdio>

#include "formats/errors.h"
#include "formats/numbertext.h"
#include "formats/outputfile.h"
#include "formats/tomlvalue.h"
#include "text/text.h"

namespace {

std::string KeyList()
{
    std::string list;
    for (const ScenarioKeyInfo& info : AllScenarioKeys())
        list += (list.empty() ? "" : ", ") + std::string(info.name);
    return list;
}

ScenarioValue ValueOf(const ScenarioKeyInfo& info, const toml::node& node, const Origin& origin)
{
    const std::string prefix = std::string(info.name) + ": ";
    if (info.text) {
        if (const auto* text = node.as_string())
            return text->get();
        Refuse(origin, prefix + Tr("formats", "нужна строка").str());
    }
    return TomlNumber(node, info.name, origin);
}

// A TOML basic string: quotes, backslashes and control characters escaped.
std::string QuotedString(const std::string& text)
{
    std::string result = "\"";
    for (const char c : text) {
        const auto u = static_cast<unsigned char>(c);
        if (c == '"' || c == '\\') {
            result += '\\';
            result += c;
        } else if (u < 0x20 || u == 0x7f) {
            char escape[8];
            std::snprintf(escape, sizeof escape, "\\u%04X", u);
            result += escape;
        } else {
            result += c;
        }
    }
    return result + "\"";
}

// ShortestText, written so that TOML reads it as a float where reading it as
// an integer would lose the double: TOML integers have 64 bits and no -0.
std::string NumberText(double value)
{
    std::string text = ShortestText(value);
    const bool integral = text.find_first_of(".e") == std::string::npos;
    if (integral && (std::fabs(value) >= 1e15 || std::signbit(value)))
        text += ".0";
    return text;
}

} // namespace

ScenarioValues ParseScenarioFile(std::string_view text, std::string_view name)
{
    toml::table table;
    try {
        table = toml::parse(text, name);
    } catch (const toml::parse_error& error) {
        Refuse(TomlOrigin(name, error.source().begin), std::string(error.description()));
    }
    ScenarioValues values;
    for (auto&& [key, node] : table) {
        const std::optional<ScenarioKey> found = FindScenarioKey(key.str());
        if (!found) {
            Refuse(TomlOrigin(name, key.source().begin),
                   Tr("formats", "неизвестный ключ «%1»; ключи: %2").Arg(key.str()).Arg(KeyList()));
        }
        const Origin origin = TomlOrigin(name, node.source().begin);
        values[*found] = GivenValue{ValueOf(InfoOf(*found), node, origin), origin.text()};
    }
    return values;
}

ScenarioValues ReadScenarioFile(const std::string& path)
{
    return ParseScenarioFile(TomlFileText(path), path);
}

std::string ScenarioFileText(const ScenarioValues& values)
{
    std::string text;
    for (const ScenarioKeyInfo& info : AllScenarioKeys()) {
        const std::optional<GivenValue>& given = values[info.key];
        if (!given)
            continue;
        text += std::string(info.name) + " = ";
        if (const auto* number = std::get_if<double>(&given->value))
            text += NumberText(*number);
        else
            text += QuotedString(std::get<std::string>(given->value));
        text += '\n';
    }
    return text;
}

void WriteScenarioFile(const QString& path, const ScenarioValues& values)
{
    OutputFile file(path);
    file.stream() << ScenarioFileText(values);
    file.Commit();
}

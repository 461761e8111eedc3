#include "formats/tomlvalue.h"

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <memory>

#include "formats/errors.h"
#include "text/messages.h"
#include "text/text.h"

Origin TomlOrigin(std::string_view name, const toml::source_position& position)
{
    return {name, position.line, position.column};
}

double TomlNumber(const toml::node& node, std::string_view key, const Origin& origin)
{
    if (const auto* integer = node.as_integer())
        return static_cast<double>(integer->get());
    if (const auto* floating = node.as_floating_point()) {
        if (!std::isfinite(floating->get()))
            Refuse(origin, std::string(key) + ": " + Tr("formats", "нужно конечное число").str());
        return floating->get();
    }
    if (const auto* text = node.as_string())
        return ReadValue(text->get(), origin);
    Refuse(origin, std::string(key) + ": " + Tr("formats", "нужно число или строка с числом").str());
}

std::string TomlFileText(const std::string& path)
{
    const std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(std::fopen(path.c_str(), "rb"),
                                                                &std::fclose);
    auto fail = [&] {
        throw InputError(path + ": " +
                         Tr("formats", "не удалось прочитать файл: %1").Arg(SystemErrorText(errno)));
    };
    if (!file)
        fail();
    std::string text;
    char buffer[1 << 14];
    std::size_t size;
    while ((size = std::fread(buffer, 1, sizeof buffer, file.get())) > 0)
        text.append(buffer, size);
    if (std::ferror(file.get()))
        fail();
    return text;
}

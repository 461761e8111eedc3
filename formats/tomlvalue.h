#ifndef VELTRANE_FORMATS_TOMLVALUE_H
#define VELTRANE_FORMATS_TOMLVALUE_H

// What the readers of the program's TOML files (scenario and site files)
// share: places in the file as Origins, and number values. For the formats'
// own sources: it needs toml++, which only they link.

#include <string>
#include <string_view>
#include <toml++/toml.h>

#include "formats/origin.h"

// The place of a TOML value or key in the file named name.
Origin TomlOrigin(std::string_view name, const toml::source_position& position);

// A number key's value: a TOML integer or float, or a string that ReadValue
// reads ("62,7"). Throws InputError at origin:
//   "emission: нужно конечное число" for inf and nan;
//   "emission: нужно число или строка с числом" for any other type;
//   ReadValue's message for a string that is no number.
double TomlNumber(const toml::node& node, std::string_view key, const Origin& origin);

// The whole text of the file at path. Throws InputError
// "path: не удалось прочитать файл: нет такого файла или папки" when it cannot
// be read.
std::string TomlFileText(const std::string& path);

#endif

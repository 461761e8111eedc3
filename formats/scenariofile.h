#ifndef VELTRANE_FORMATS_SCENARIOFILE_H
#define VELTRANE_FORMATS_SCENARIOFILE_H

// Scenario files: TOML with one key per value, named as the command-line
// options without their dashes (AllScenarioKeys), for example
//
//   emission = 100
//   stack-height = 50
//   stack-diameter = "1,2"
//   class = "D"
//   terrain = "rural"
//
// A number key takes a TOML integer or float, or a string that the
// calculator's reading takes (so "62,7" and "62.7" are both 62.7); terrain
// and class take a string. The file may hold any of the keys; which are
// needed is the command's business (ToScenario).

#include <QString>
#include <string>
#include <string_view>

#include "formats/scenariovalues.h"

// The values of a scenario file whose text is text, named name in messages.
// Each value's origin is "name:LINE:COLUMN" of the value. Throws InputError
// "name:LINE:COLUMN: ..." for
//   malformed TOML, with the TOML reader's own description, a duplicated key
//     among them ("... cannot redefine existing integer 'emission'");
//   an unknown key (a table such as [source] is one): "неизвестный ключ
//     «stack_height»; ключи: emission, stack-height, ...";
//   a value of the wrong type: "emission: нужно число или строка с числом";
//     "class: нужна строка";
//   inf or nan: "emission: нужно конечное число";
//   a string that is no number: "'1x' is not a valid floating point value".
ScenarioValues ParseScenarioFile(std::string_view text, std::string_view name);

// ParseScenarioFile on the file at path, named by path. Throws InputError
// "path: не удалось прочитать файл: нет такого файла или папки" when it
// cannot be read.
ScenarioValues ReadScenarioFile(const std::string& path);

// The text of a scenario file with every value given, keys in the order of
// AllScenarioKeys, numbers in the shortest text that reads back to the same
// double, so that ParseScenarioFile of it gives the same values.
// Example: emission 100 and class "D" give "emission = 100\nclass = \"D\"\n".
// Every number must be finite.
std::string ScenarioFileText(const ScenarioValues& values);

// Writes ScenarioFileText to path, whole or not at all (OutputFile). Throws
// OutputError.
void WriteScenarioFile(const QString& path, const ScenarioValues& values);

#endif

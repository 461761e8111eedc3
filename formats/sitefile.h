#ifndef VELTRANE_FORMATS_SITEFILE_H
#define VELTRANE_FORMATS_SITEFILE_H

// Site files: a plant's stacks and its receptors in TOML, for example
//
//   terrain = "rural"          # urban (default) or rural
//   wind-height = 10           # m, where the weather's wind was measured (default 10)
//   receptor-height = "1,5"    # m, z of every receptor (default 0)
//   latitude = 40.5            # degrees north, -90 to 90 (needed to estimate classes)
//   longitude = -80.2          # degrees east, -180 to 180
//   time-zone = -5             # hours east of UTC, -12 to 14 (default 0)
//
//   [[source]]                 # one per stack, at least one, names unique
//   name = "boiler"
//   x = 0                      # m east of the site's origin
//   y = 0                      # m north
//   emission = 100             # g/s, above 0
//   stack-height = 50          # m, stack-diameter (m) and exit-velocity (m/s)
//   stack-diameter = 1         #   too: none negative
//   exit-velocity = 10
//   gas-temperature = 150      # °C, above -273
//
//   [grid]                     # receptors, any of the three, at least one receptor
//   x-from = -1000
//   x-to = 1000
//   x-step = 100
//   y-from = -1000
//   y-to = 1000
//   y-step = 100
//
//   [polar]
//   x = 0
//   y = 0
//   directions = 36            # an integer, 1 or more, from north clockwise
//   distances = [100, 200, 500]
//
//   [[receptor]]
//   name = "school"
//   x = 350
//   y = -120
//
// A number takes a TOML integer or float, or a string that the calculator's
// reading takes ("1,5" and "1.5" are both 1.5). Every key is as above:
// there are no others.
//
// SiteFileText (sitefiletext.h) writes a site as such a file.

#include <string>
#include <string_view>

#include "site/site.h"

// The site of a site file whose text is text, named name in messages; its
// weather site mirrors its terrain (urban), latitude, longitude and time
// zone; its grid's z is the receptor height. Throws InputError
// "name:LINE:COLUMN: ..." at the offending value, or at the table that lacks
// a key (the file's start for the file's own keys):
//   malformed TOML, with the TOML reader's own description;
//   an unknown key: "неизвестный ключ «stack_height»; ключи: name, x, y, ...";
//   a value of the wrong type: "terrain: нужна строка", "emission: нужно
//     число или строка с числом", "source: нужен массив таблиц [[source]]",
//     "grid: нужна таблица [grid]", "distances: нужен непустой список чисел";
//   inf or nan: "x: нужно конечное число";
//   a string that is no number: "'1x' is not a valid floating point value";
//   a missing key: "нет ключа «emission» (мощность выброса, г/с)";
//   a value out of its range, for example
//     "emission: мощность выброса должна быть больше 0, а не 0",
//     "latitude: широта должна быть от -90 до 90, а не 91",
//     "directions: число направлений должно быть целым, от 1 до 100000000, а
//     не 2.5", "distances: расстояние должно быть больше 0, а не -5";
//   a grid that veltrane-cli grid would refuse (GridAxis), at its step or
//     its end: "x-step: шаг по x должен быть больше 0", "y-to: начало по y
//     больше конца"; at [grid]: "сетка: в сетке больше 100000000 узлов";
//   more than kMaxGridCells polar receptors, at [polar];
//   a source name given twice, at the second: "источник «boiler» уже есть
//     (строка 3)"; an empty name: "name: имя источника не может быть пустым";
//   no source: "нет ни одного источника: нужна таблица [[source]]";
//   no receptor: "нет ни одного приёмника: нужна таблица [grid], [polar] или
//     [[receptor]]".
Site ParseSiteFile(std::string_view text, std::string_view name);

// ParseSiteFile on the file at path, named by path. Throws InputError
// "path: не удалось прочитать файл: нет такого файла или папки" when it
// cannot be read.
Site ReadSiteFile(const std::string& path);

#endif

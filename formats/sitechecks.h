#ifndef VELTRANE_FORMATS_SITECHECKS_H
#define VELTRANE_FORMATS_SITECHECKS_H

// The checks of a site's values, shared by the site file's reader and the
// analysis program's site editor so that both say the same about the same
// value. Each gives the fault as the text after "key: " (or the whole text
// where noted), or an empty text when the value holds.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "screening/receptorgrid.h"

// A number of a site file's key, by its key: the source's emission,
// stack-height, stack-diameter, exit-velocity and gas-temperature; the site's
// wind-height, receptor-height, latitude, longitude and time-zone; the polar
// network's directions and each of its distances. Any other key (x, y, the
// grid's) takes any finite number.
//   SiteValueFault("emission", 0) ==
//     "мощность выброса должна быть больше 0, а не 0"
std::string SiteValueFault(std::string_view key, double value);

// An empty name of a [[source]] (table "source") or a [[receptor]].
//   "имя источника не может быть пустым"
std::string EmptyNameFault(std::string_view table);

// The whole text for a source name given twice, where the first is said
// where: "источник «boiler» уже есть (строка 3)".
std::string DuplicateSourceFault(std::string_view name, std::string_view where);

// What GridAxis and the cell limit refuse in a grid, at the key where a
// site file marks it ("x-step" when the step is at fault, else "x-to"), or
// at the table itself (an empty key) for too many cells. message is the
// whole text, the key's name first: "x-step: шаг по x должен быть больше 0",
// "сетка: в сетке больше 100000000 узлов".
struct SiteFault {
    std::string key;
    std::string message;
};
std::optional<SiteFault> GridFault(const GridLayout& grid);

// The nodes of a grid that GridFault takes.
std::size_t GridCells(const GridLayout& grid);

// More receptors in a polar network than the grid's limit: the whole text
// "polar: больше 100000000 приёмников", or an empty text. directions >= 1.
std::string PolarCountFault(int directions, std::size_t distances);

#endif

#include "cli/rangeoptions.h"

#include <cmath>

#include "formats/errors.h"
#include "formats/numbertext.h"

RangeOptions::RangeOptions(CLI::App& command)
    : from_(command, "--from", "Начало диапазона расстояний x, м (по умолчанию 100)"),
      to_(command, "--to", "Конец диапазона расстояний x, м (по умолчанию 50000)")
{
    from_.option()->group("Расчёт");
    to_.option()->group("Расчёт");
}

RangeOptions::Range RangeOptions::Get(double from, double to) const
{
    const Range range{from_.optional().value_or(from), to_.optional().value_or(to)};
    if (range.from < 0)
        throw InputError("--from: начало диапазона не может быть меньше 0, а задано " +
                         ShortestText(range.from));
    if (range.from > range.to)
        throw InputError("--from " + ShortestText(range.from) + " больше --to " +
                         ShortestText(range.to));
    if (std::ceil(range.from) > std::floor(range.to))
        throw InputError("между --from " + ShortestText(range.from) + " и --to " +
                         ShortestText(range.to) + " нет ни одного целого метра");
    return range;
}

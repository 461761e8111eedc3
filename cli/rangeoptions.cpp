#include "cli/rangeoptions.h"

#include <cmath>

#include "formats/errors.h"
#include "formats/numbertext.h"
#include "text/text.h"

RangeOptions::RangeOptions(CLI::App& command)
    : from_(command, "--from", Tr("cli", "Начало диапазона расстояний x, м (по умолчанию 100)")),
      to_(command, "--to", Tr("cli", "Конец диапазона расстояний x, м (по умолчанию 50000)"))
{
    from_.option()->group(Tr("cli", "Расчёт"));
    to_.option()->group(Tr("cli", "Расчёт"));
}

RangeOptions::Range RangeOptions::Get(double from, double to) const
{
    const Range range{from_.optional().value_or(from), to_.optional().value_or(to)};
    if (range.from < 0)
        throw InputError(
            "--from: " +
            Tr("cli", "начало диапазона не может быть меньше 0, а задано %1").Arg(ShortestText(range.from)));
    if (range.from > range.to)
        throw InputError(
            Tr("cli", "--from %1 больше --to %2").Arg(ShortestText(range.from)).Arg(ShortestText(range.to)));
    if (std::ceil(range.from) > std::floor(range.to))
        throw InputError(Tr("cli", "между --from %1 и --to %2 нет ни одного целого метра")
                             .Arg(ShortestText(range.from))
                             .Arg(ShortestText(range.to)));
    return range;
}

#include "formats/sitememory.h"

#include <algorithm>
#include <charconv>
#include <limits>
#include <string>
#include <unistd.h>
#include <vector>

#include "formats/errors.h"
#include "text/text.h"

std::size_t MachineMemory()
{
    // The physical memory rather than what is free at this moment: that
    // changes with the page cache and the other programs, so that one run
    // would be refused or not by chance, and the system gives a run more
    // than is free by freeing its cache and swapping the idle out; a run
    // larger than the whole memory never gets it.
    const long pages = sysconf(_SC_PHYS_PAGES);
    const long size = sysconf(_SC_PAGE_SIZE);
    if (pages <= 0 || size <= 0)
        return std::numeric_limits<std::size_t>::max();
    const auto bytes = static_cast<unsigned long long>(pages) * static_cast<unsigned long long>(size);
    return static_cast<std::size_t>(
        std::min<unsigned long long>(bytes, std::numeric_limits<std::size_t>::max()));
}

std::string MemoryText(std::size_t bytes)
{
    char text[32];
    const double gib = static_cast<double>(bytes) / (1024.0 * 1024 * 1024);
    const auto end = std::to_chars(text, text + sizeof text, gib, std::chars_format::fixed, 1).ptr;
    std::string result(text, end);
    std::ranges::replace(result, '.', ',');
    return Tr("formats", "%1 ГБ").Arg(result);
}

void CheckSiteMemory(std::size_t receptors, const std::vector<WeatherHour>& weather,
                     const SiteRunOptions& options, std::string_view parts, std::size_t memory)
{
    const std::size_t needed = SiteRunMemory(receptors, weather, options);
    if (needed <= memory)
        return;
    std::vector<std::string> changes = {Tr("formats", "меньше приёмников")};
    if (!parts.empty())
        changes.back() += Tr("formats", " (или считайте их частями: %1)").Arg(parts).str();
    if (!options.percentiles.empty()) {
        changes.push_back(Tr("formats",
                             "процентили выше или меньше периодов осреднения (процентиль P хранит в "
                             "каждом приёмнике (100 − P) % блоков каждого периода)"));
        changes.push_back(Tr("formats", "погоду за более короткий срок"));
    }
    // Ranks beyond the default ones are worth naming as a cost.
    const int usual = std::ranges::max(SiteRunOptions().ranks);
    if (std::ranges::any_of(options.ranks, [&](int rank) { return rank > usual; }))
        changes.push_back(Tr("formats",
                             "ранги меньше (каждый приёмник хранит столько значений каждого периода, "
                             "каков наибольший ранг)"));
    std::string list;
    for (std::size_t i = 0; i < changes.size(); ++i)
        list += (i == 0                    ? std::string()
                 : i + 1 == changes.size() ? Tr("formats", " или ").str()
                                           : ", ") +
                changes[i];
    throw InputError(
        Tr("formats", "расчёту площадки нужно около %1 памяти, а у компьютера её %2: возьмите %3")
            .Arg(MemoryText(needed))
            .Arg(MemoryText(memory))
            .Arg(list));
}

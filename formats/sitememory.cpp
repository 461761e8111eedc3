#include "formats/sitememory.h"

#include <algorithm>
#include <charconv>
#include <limits>
#include <string>
#include <unistd.h>
#include <vector>

#include "formats/errors.h"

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
    return result + " ГБ";
}

void CheckSiteMemory(std::size_t receptors, const std::vector<WeatherHour>& weather,
                     const SiteRunOptions& options, std::string_view parts, std::size_t memory)
{
    const std::size_t needed = SiteRunMemory(receptors, weather, options);
    if (needed <= memory)
        return;
    std::vector<std::string> changes = {"меньше приёмников"};
    if (!parts.empty())
        changes.back() += " (или считайте их частями: " + std::string(parts) + ")";
    if (!options.percentiles.empty()) {
        changes.push_back("процентили выше или меньше периодов осреднения (процентиль P хранит в "
                          "каждом приёмнике (100 − P) % блоков каждого периода)");
        changes.push_back("погоду за более короткий срок");
    }
    // Ranks beyond the default ones are worth naming as a cost.
    const int usual = std::ranges::max(SiteRunOptions().ranks);
    if (std::ranges::any_of(options.ranks, [&](int rank) { return rank > usual; }))
        changes.push_back("ранги меньше (каждый приёмник хранит столько значений каждого периода, "
                          "каков наибольший ранг)");
    std::string message = "расчёту площадки нужно около " + MemoryText(needed) +
                          " памяти, а у компьютера её " + MemoryText(memory) + ": возьмите ";
    for (std::size_t i = 0; i < changes.size(); ++i)
        message += (i == 0 ? "" : i + 1 == changes.size() ? " или " : ", ") + changes[i];
    throw InputError(message);
}

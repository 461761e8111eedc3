#ifndef VELTRANE_FORMATS_SITEMEMORY_H
#define VELTRANE_FORMATS_SITEMEMORY_H

// A site run refused before it starts when it would not fit in the
// machine's memory: the percentile heaps grow with the weather's blocks, and
// a run larger than the memory would not end (the system swaps or ends it
// without a word) after hours of work.

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "site/siterun.h"
#include "weather/weatherhour.h"

// The machine's physical memory in bytes (the most a run can have, whatever
// else runs); the largest std::size_t where the system does not tell.
std::size_t MachineMemory();

// "10,5 ГБ": bytes in GiB (2^30) with one decimal and a comma.
std::string MemoryText(std::size_t bytes);

// Throws InputError when RunSite for receptors over weather with options
// (SiteRunMemory) would take more than memory bytes, with both figures and
// what makes a run smaller; parts is how the receptors are run in parts
// ("--part K/N"), or empty where they cannot be. Example, a million
// receptors over a year with the percentile 90 on an 8 GiB machine:
//   "расчёту площадки нужно около 10,9 ГБ памяти, а у компьютера её 8,0 ГБ:
//    возьмите меньше приёмников (или считайте их частями: --part K/N), ..."
void CheckSiteMemory(std::size_t receptors, const std::vector<WeatherHour>& weather,
                     const SiteRunOptions& options, std::string_view parts,
                     std::size_t memory = MachineMemory());

#endif

#ifndef VELTRANE_FORMATS_SITERUNOPTIONS_H
#define VELTRANE_FORMATS_SITERUNOPTIONS_H

// The statistics a site run is asked for, read from words as veltrane-cli's
// options and the analysis program's fields give them. Each reader names
// the place of the words in its messages (an option, "--averaging", or a
// field's label) and throws InputError "<name>: ..." for the first word it
// refuses.

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "site/siterun.h"

// The names of the places the words come from, for messages.
struct SiteOptionNames {
    std::string averaging = "--averaging";
    std::string ranks = "--ranks";
    std::string percentiles = "--percentiles";
    std::string limit = "--limit";
};

// "8-hour" -> 8, "period" -> kWholePeriod; none for anything else,
// including "5-hour" (5 does not divide 24) and "08-hour".
std::optional<int> PeriodNamed(const std::string& name);

// A whole number from least up, all of text: "12" -> 12; "1.5", "", "-1"
// with least 0 -> none.
std::optional<long long> WholeNumber(const std::string& text, long long least);

// {"1-hour", "period"} -> {1, kWholePeriod}. Throws
//   "--averaging: нужно 1-hour, 2-hour, 3-hour, 4-hour, 6-hour, 8-hour,
//    12-hour, 24-hour или period, а не «5-hour»",
//   "--averaging: период «1-hour» указан дважды".
std::vector<int> ReadPeriods(const std::vector<std::string>& words, const SiteOptionNames& names = {});

// {"1", "10"} -> {1, 10}. Throws "--ranks: ранг — целое число от 1 до
// 1000000, а не «0»", "--ranks: ранг 2 указан дважды".
std::vector<int> ReadRanks(const std::vector<std::string>& texts, const SiteOptionNames& names = {});

// {"99", "99,8"} -> {99, "99"}, {99.8, "99.8"}: a comma becomes a point in
// the name, which goes into a CSV header. Throws "--percentiles: нет
// значения", "--percentiles: процентиль должен быть от 90 до 100 (не
// включая 100), а не 100", "--percentiles: процентиль 99 указан дважды", or
// the reading's own message for a word that is no number.
std::vector<Percentile> ReadPercentiles(const std::vector<std::string>& texts,
                                        const SiteOptionNames& names = {});

// {"24-hour=125"} -> {24: 125}, each period one of periods. Throws
//   "--limit: нужно ПЕРИОД=КОНЦЕНТРАЦИЯ, например 24-hour=125, а не «x»",
//   "--limit: нужен период ..., а не «5-hour»",
//   "--limit: период «3-hour» не рассчитывается (его нет в --averaging)",
//   "--limit: предел периода «24-hour» указан дважды",
//   "--limit: предел должен быть больше 0, а не 0".
std::map<int, double> ReadLimits(const std::vector<std::string>& texts, const std::vector<int>& periods,
                                 const SiteOptionNames& names = {});

#endif

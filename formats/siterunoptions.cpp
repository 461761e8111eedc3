#include "formats/siterunoptions.h"

#include <algorithm>
#include <charconv>
#include <string_view>

#include "formats/errors.h"
#include "formats/origin.h"
#include "text/text.h"

namespace {

std::string Periods()
{
    return Tr("formats", "1-hour, 2-hour, 3-hour, 4-hour, 6-hour, 8-hour, 12-hour, 24-hour или period");
}

} // namespace

std::optional<int> PeriodNamed(const std::string& name)
{
    if (name == "period")
        return kWholePeriod;
    int hours = 0;
    const char* end = name.data() + name.size();
    const auto [at, error] = std::from_chars(name.data(), end, hours);
    if (error != std::errc() || std::string_view(at, end) != "-hour" || hours < 1 || 24 % hours != 0 ||
        PeriodName(hours) != name)
        return std::nullopt;
    return hours;
}

std::optional<long long> WholeNumber(const std::string& text, long long least)
{
    long long value = 0;
    const char* end = text.data() + text.size();
    const auto [at, error] = std::from_chars(text.data(), end, value);
    if (error != std::errc() || at != end || value < least)
        return std::nullopt;
    return value;
}

std::vector<int> ReadPeriods(const std::vector<std::string>& words, const SiteOptionNames& names)
{
    std::vector<int> periods;
    for (const std::string& word : words) {
        const std::optional<int> hours = PeriodNamed(word);
        if (!hours)
            throw InputError(names.averaging + ": " +
                             Tr("formats", "нужно %1, а не «%2»").Arg(Periods()).Arg(word).str());
        if (std::ranges::find(periods, *hours) != periods.end())
            throw InputError(names.averaging + ": " +
                             Tr("formats", "период «%1» указан дважды").Arg(word).str());
        periods.push_back(*hours);
    }
    return periods;
}

std::vector<int> ReadRanks(const std::vector<std::string>& texts, const SiteOptionNames& names)
{
    std::vector<int> ranks;
    for (const std::string& text : texts) {
        const std::optional<long long> rank = WholeNumber(text, 1);
        if (!rank || *rank > 1000000)
            throw InputError(names.ranks + ": " +
                             Tr("formats", "ранг — целое число от 1 до 1000000, а не «%1»").Arg(text).str());
        if (std::ranges::find(ranks, int(*rank)) != ranks.end())
            throw InputError(names.ranks + ": " + Tr("formats", "ранг %1 указан дважды").Arg(text).str());
        ranks.push_back(int(*rank));
    }
    return ranks;
}

std::vector<Percentile> ReadPercentiles(const std::vector<std::string>& texts, const SiteOptionNames& names)
{
    std::vector<Percentile> percentiles;
    for (const std::string& text : texts) {
        if (text.empty())
            throw InputError(names.percentiles + ": " + Tr("formats", "нет значения").str());
        const double value = ReadValue(text, Origin{names.percentiles});
        if (!(value >= 90 && value < 100))
            throw InputError(names.percentiles + ": " +
                             Tr("formats", "процентиль должен быть от 90 до 100 (не включая 100), а не %1")
                                 .Arg(text)
                                 .str());
        // The name goes into a CSV header: "99,8" is written "99.8" there.
        std::string name = text;
        std::ranges::replace(name, ',', '.');
        if (std::ranges::any_of(percentiles, [&](const Percentile& p) { return p.text == name; }))
            throw InputError(names.percentiles + ": " +
                             Tr("formats", "процентиль %1 указан дважды").Arg(text).str());
        percentiles.push_back({value, name});
    }
    return percentiles;
}

std::map<int, double> ReadLimits(const std::vector<std::string>& texts, const std::vector<int>& periods,
                                 const SiteOptionNames& names)
{
    std::map<int, double> limits;
    for (const std::string& text : texts) {
        const std::size_t equals = text.find('=');
        if (equals == std::string::npos || equals + 1 == text.size())
            throw InputError(
                names.limit + ": " +
                Tr("formats", "нужно ПЕРИОД=КОНЦЕНТРАЦИЯ, например 24-hour=125, а не «%1»").Arg(text).str());
        const std::string name = text.substr(0, equals);
        const std::optional<int> hours = PeriodNamed(name);
        if (!hours)
            throw InputError(names.limit + ": " +
                             Tr("formats", "нужен период %1, а не «%2»").Arg(Periods()).Arg(name).str());
        if (std::ranges::find(periods, *hours) == periods.end())
            throw InputError(names.limit + ": " +
                             Tr("formats", "период «%1» не рассчитывается (его нет в %2)")
                                 .Arg(name)
                                 .Arg(names.averaging)
                                 .str());
        if (limits.contains(*hours))
            throw InputError(names.limit + ": " +
                             Tr("formats", "предел периода «%1» указан дважды").Arg(name).str());
        const std::string value = text.substr(equals + 1);
        const double limit = ReadValue(value, Origin{names.limit});
        if (!(limit > 0))
            throw InputError(names.limit + ": " +
                             Tr("formats", "предел должен быть больше 0, а не %1").Arg(value).str());
        limits[*hours] = limit;
    }
    return limits;
}

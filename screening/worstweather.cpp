#include "screening/worstweather.h"

#include <array>
#include <utility>

std::vector<double> DefaultWindSpeeds(const StabilityClass& cls)
{
    static constexpr std::array<double, 13> kWinds = {1, 1.5, 2, 2.5, 3, 3.5, 4,
                                                     4.5, 5, 8, 10, 15, 20};
    static constexpr std::array<std::pair<char, double>, 6> kHighest = {
        {{'A', 3}, {'B', 5}, {'C', 10}, {'D', 20}, {'E', 5}, {'F', 4}}};
    std::vector<double> winds;
    for (const auto& [letter, highest] : kHighest) {
        if (cls.size() == 1 && cls[0] == letter) {
            for (const double u : kWinds) {
                if (u <= highest)
                    winds.push_back(u);
            }
        }
    }
    return winds;
}

Averages ScaledAverages(long double oneHour)
{
    return {oneHour, oneHour * 0.9L, oneHour * 0.7L, oneHour * 0.4L, oneHour * 0.08L};
}

WorstWeather FindWorstWeather(const Scenario& scenario, std::span<const StabilityClass> classes,
                              std::span<const double> winds, double from, double to, double y,
                              double z)
{
    WorstWeather result;
    for (const StabilityClass& cls : classes) {
        const std::vector<double> speeds =
            winds.empty() ? DefaultWindSpeeds(cls) : std::vector<double>(winds.begin(), winds.end());
        for (const double u : speeds) {
            Scenario weather = scenario;
            weather.cls = cls;
            weather.windSpeed = u;
            WeatherCase entry{cls, u, std::nullopt, {}};
            try {
                entry.maximum = FindMaximum(weather, from, to, y, z);
                if (!result.worst ||
                    entry.maximum->concentration >
                        result.cases[*result.worst].maximum->concentration)
                    result.worst = result.cases.size();
            } catch (const NoValueError& error) {
                entry.error = error.what();
            }
            result.cases.push_back(std::move(entry));
        }
    }
    return result;
}

#include "weather/weatherhour.h"

#include "model/chain.h"

WeatherSummary Summarize(const std::vector<WeatherHour>& hours)
{
    WeatherSummary summary;
    summary.hours = hours.size();
    for (const WeatherHour& hour : hours) {
        switch (hour.status) {
        case HourStatus::Calm:
            ++summary.calm;
            break;
        case HourStatus::Missing:
            ++summary.missing;
            break;
        case HourStatus::Ok:
            ++summary.classHours[chain::ClassIndex(hour.cls)];
            break;
        }
    }
    if (!hours.empty()) {
        summary.first = hours.front();
        summary.last = hours.back();
    }
    return summary;
}

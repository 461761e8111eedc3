#include "hourlyresults.h"

#include <string>

#include "numbertext.h"
#include "outputformat.h"
#include "weatherlisting.h"

HourlyResults::HourlyResults(std::ostream& out, std::span<const Receptor> receptors)
    : out_(out)
{
    // Each receptor's cells once: a year of hours writes them thousands of times.
    cells_.reserve(receptors.size());
    for (const Receptor& r : receptors)
        cells_.push_back(CsvField(r.name) + ',' + ShortestText(r.x) + ',' + ShortestText(r.y) + ',');
    out_ << "date,hour,receptor,x,y,concentration\n";
}

void HourlyResults::Hour(const WeatherHour& hour, std::span<const double> values)
{
    const std::string when = DateText(hour.date) + ',' + std::to_string(hour.hour) + ',';
    std::string rows;
    for (std::size_t i = 0; i < cells_.size(); ++i)
        rows += when + cells_[i] + ShortestText(values[i]) + '\n';
    out_ << rows;
}

#include "formats/hourlyresults.h"

#include <charconv>
#include <string>

#include "formats/numbertext.h"
#include "formats/outputformat.h"
#include "formats/weatherlisting.h"

HourlyResults::HourlyResults(std::ostream& out, std::span<const SiteReceptor> receptors)
    : out_(out)
{
    // Each receptor's cells once: a year of hours writes them thousands of times.
    cells_.reserve(receptors.size());
    for (const SiteReceptor& r : receptors)
        cells_.push_back(CsvField(r.name) + ',' + ShortestText(r.x) + ',' + ShortestText(r.y) + ',');
    out_ << "date,hour,receptor,x,y,concentration\n";
}

void HourlyResults::Hour(const WeatherHour& hour, std::span<const double> values)
{
    // A year on a large grid is many millions of rows: each is copied into
    // one buffer of the hour's rows, the number written in place.
    const std::string when = DateText(hour.date) + ',' + std::to_string(hour.hour) + ',';
    std::string rows;
    rows.reserve(cells_.size() * (when.size() + 48));
    char number[32];
    for (std::size_t i = 0; i < cells_.size(); ++i) {
        rows += when;
        rows += cells_[i];
        rows.append(number, std::to_chars(number, number + sizeof number, values[i]).ptr);
        rows += '\n';
    }
    out_ << rows;
}

#ifndef VELTRANE_FORMATS_HOURLYRESULTS_H
#define VELTRANE_FORMATS_HOURLYRESULTS_H

// Every receptor's value every hour of a site run as CSV, streamed as the
// run delivers its hours (a year on a large grid has billions of rows: none
// is held).

#include <ostream>
#include <span>
#include <string>
#include <vector>

#include "site/site.h"
#include "weather/weatherhour.h"

class HourlyResults {
public:
    // Writes the header "date,hour,receptor,x,y,concentration"; receptors
    // are the run's slice.
    HourlyResults(std::ostream& out, std::span<const SiteReceptor> receptors);

    // One row per receptor, in order: the hour's date as YYYY-MM-DD, its
    // hour 1 to 24, the receptor's name (empty for grid and polar
    // receptors), x, y and its value (0 for calm and missing hours), numbers
    // in the shortest text that reads back to the same double:
    //   "1964-01-01,1,school,350,-120,12.5". One value per receptor.
    void Hour(const WeatherHour& hour, std::span<const double> values);

private:
    std::ostream& out_;
    std::vector<std::string> cells_; // per receptor "name,x,y,"
};

#endif

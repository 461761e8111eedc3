#ifndef VELTRANE_TESTS_SITEFILES_H
#define VELTRANE_TESTS_SITEFILES_H

// A small site and two days of CSV weather, as files a user would write:
// what the tests of veltrane-cli site and of the analysis program's site tab
// run on.

#include <sstream>
#include <string>

// Two stacks; a 5 x 3 grid, a polar network of 4 directions at 2 distances
// and 2 named points: 25 receptors.
inline const char* const kSite = R"(terrain = "rural"

[[source]]
name = "boiler"
x = 0
y = 0
emission = 100
stack-height = 50
stack-diameter = 1
exit-velocity = 10
gas-temperature = 150

[[source]]
name = "dryer"
x = 300
y = -200
emission = 20
stack-height = 20
stack-diameter = "0,5"
exit-velocity = 8
gas-temperature = 80

[grid]
x-from = -1000
x-to = 1000
x-step = 500
y-from = -1000
y-to = 1000
y-step = 1000

[polar]
x = 0
y = 0
directions = 4
distances = [500, 1500]

[[receptor]]
name = "school"
x = 800
y = 300

[[receptor]]
name = "clinic, north"
x = -200
y = 1200
)";

inline constexpr std::size_t kReceptors = 25;
inline constexpr std::size_t kGridColumns = 5;
inline constexpr std::size_t kGridRows = 3;
inline constexpr int kHours = 48;
inline constexpr int kCalm = 3;     // hours 5, 6 and 30
inline constexpr int kMissing = 1;  // hour 40: no temperature

// Two days of hours with winds from every side, classes from A to F.
inline std::string Weather()
{
    std::ostringstream csv;
    csv << "date,hour,wind-direction,wind-speed,air-temperature,class,mixing-height\n";
    const char* classes = "ABCDEF";
    for (int k = 0; k < kHours; ++k) {
        const int day = 1 + k / 24;
        const int hour = 1 + k % 24;
        const bool calm = k == 4 || k == 5 || k == 29;
        csv << "2023-06-0" << day << ',' << hour << ',' << (k * 37) % 360 << ','
            << (calm ? "0" : std::to_string(1 + k % 7)) << ',' << (k == 39 ? "" : "18.5") << ','
            << classes[k % 6] << ',' << (k % 5 == 0 ? "" : "900") << '\n';
    }
    return csv.str();
}

#endif

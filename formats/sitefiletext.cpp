#include "formats/sitefiletext.h"

#include <cmath>
#include <sstream>
#include <toml++/toml.h>

#include "formats/numbertext.h"

namespace {

// The shortest text as a TOML number. Such a text without "." or exponent
// is a TOML integer, which holds neither -0 nor what int64 cannot: those
// become floats.
std::string Number(double value)
{
    std::string text = ShortestText(value);
    if (text.find_first_of(".e") == std::string::npos &&
        ((std::signbit(value) && value == 0) || std::fabs(value) >= 0x1p62))
        text += ".0";
    return text;
}

std::string String(const std::string& text)
{
    std::ostringstream out;
    // Basic strings only, with escapes; Cyrillic as itself.
    out << toml::toml_formatter{toml::value<std::string>(text),
                                toml::format_flags::allow_unicode_strings};
    return out.str();
}

class Writer {
public:
    void key(const char* key, double value) { text_ += std::string(key) + " = " + Number(value) + "\n"; }
    void key(const char* key, const std::string& value)
    {
        text_ += std::string(key) + " = " + String(value) + "\n";
    }
    void table(const char* header) { text_ += std::string("\n") + header + "\n"; }
    void list(const char* key, const std::vector<double>& values)
    {
        text_ += std::string(key) + " = [";
        for (std::size_t i = 0; i < values.size(); ++i)
            text_ += (i == 0 ? "" : ", ") + Number(values[i]);
        text_ += "]\n";
    }
    std::string text() && { return std::move(text_); }

private:
    std::string text_;
};

} // namespace

std::string SiteFileText(const Site& site)
{
    Writer w;
    w.key("terrain", std::string(site.urban == 1 ? "urban" : "rural"));
    w.key("wind-height", site.windHeight);
    w.key("receptor-height", site.receptorHeight);
    if (site.weather.latitude)
        w.key("latitude", *site.weather.latitude);
    if (site.weather.longitude)
        w.key("longitude", *site.weather.longitude);
    w.key("time-zone", site.weather.timeZone);
    for (const Source& s : site.sources) {
        w.table("[[source]]");
        w.key("name", s.name);
        w.key("x", s.x);
        w.key("y", s.y);
        w.key("emission", s.emission);
        w.key("stack-height", s.stackHeight);
        w.key("stack-diameter", s.stackDiameter);
        w.key("exit-velocity", s.exitVelocity);
        w.key("gas-temperature", s.gasTemperature);
    }
    if (const auto& g = site.grid) {
        w.table("[grid]");
        w.key("x-from", g->xFrom);
        w.key("x-to", g->xTo);
        w.key("x-step", g->xStep);
        w.key("y-from", g->yFrom);
        w.key("y-to", g->yTo);
        w.key("y-step", g->yStep);
    }
    if (const auto& p = site.polar) {
        w.table("[polar]");
        w.key("x", p->x);
        w.key("y", p->y);
        w.key("directions", p->directions);
        w.list("distances", p->distances);
    }
    for (const NamedReceptor& point : site.points) {
        w.table("[[receptor]]");
        w.key("name", point.name);
        w.key("x", point.x);
        w.key("y", point.y);
    }
    return std::move(w).text();
}

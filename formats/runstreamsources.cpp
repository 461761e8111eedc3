// The SO pathway: the stacks, their buildings and emission factors, and the
// groups that the results are given for.

#include <algorithm>
#include <charconv>
#include <set>

#include "formats/runstreamrecords.h"
#include "formats/sitechecks.h"
#include "text/messages.h"

namespace {

constexpr std::size_t kIdLength = 8; // ISCST3's ids are 8 characters at most

void CheckId(const RunstreamRecord& r, const RunstreamField& field, std::string_view what)
{
    if (field.upper.size() > kIdLength)
        Refuse(r.At(field), r.keyword + ": " + std::string(what) + " " + Quoted(field.text) +
                                " длиннее 8 знаков");
}

// An id as the text before its trailing number and that number: "STACK10"
// is "STACK" and 10; number -1 when the id ends in no digit.
std::pair<std::string_view, long long> IdParts(std::string_view id)
{
    std::size_t digits = id.size();
    while (digits > 0 && id[digits - 1] >= '0' && id[digits - 1] <= '9')
        --digits;
    // 18 digits at most, so that the number fits.
    if (digits == id.size() || id.size() - digits > 18)
        return {id, -1};
    long long number = 0;
    std::from_chars(id.data() + digits, id.data() + id.size(), number);
    return {id.substr(0, digits), number};
}

bool InRange(std::string_view id, std::string_view low, std::string_view high)
{
    const auto [lowText, lowNumber] = IdParts(low);
    const auto [highText, highNumber] = IdParts(high);
    if (lowNumber >= 0 && highNumber >= 0 && lowText == highText) {
        const auto [text, number] = IdParts(id);
        return text == lowText && number >= lowNumber && number <= highNumber;
    }
    return id >= low && id <= high;
}

struct FactorForm {
    std::string_view name;
    EmissionFactorKind kind;
    std::size_t count;
};
constexpr FactorForm kFactorForms[] = {
    {"SEASON", EmissionFactorKind::Season, 4},      {"MONTH", EmissionFactorKind::Month, 12},
    {"HROFDY", EmissionFactorKind::HourOfDay, 24},  {"STAR", EmissionFactorKind::SpeedClass, 36},
    {"SEASHR", EmissionFactorKind::SeasonHour, 96},
};

std::size_t FactorCount(EmissionFactorKind kind)
{
    return std::ranges::find(kFactorForms, kind, &FactorForm::kind)->count;
}

void ReadLocation(RunstreamReading& reading, const RunstreamRecord& r)
{
    const auto& f = r.fields;
    r.Count(4, 5);
    if (!reading.run.groups.empty())
        Refuse(r.AtKeyword(), "LOCATION после SRCGROUP: источники задаются до групп");
    CheckId(r, f[0], "имя источника");
    if (f[1].upper != "POINT")
        Refuse(r.At(f[1]), "тип источника " + Quoted(f[1].text) + " не поддерживается: только POINT");
    const auto [at, added] = reading.sourceIndex.emplace(f[0].upper, reading.run.sources.size());
    if (!added)
        Refuse(r.At(f[0]), DuplicateSourceFault(f[0].upper, "строка " +
                                                                std::to_string(reading.locations[at->second].line)));
    RunstreamSource source;
    source.id = f[0].upper;
    source.x = Number(r, f[2]);
    source.y = Number(r, f[3]);
    source.elevation = f.size() == 5 ? Number(r, f[4]) : 0;
    reading.run.sources.push_back(source);
    reading.locations.push_back({r.file, r.line, f[0].column});
    reading.parameters.push_back(false);
    reading.buildingCounts.push_back({0, 0});
    reading.buildingPlaces.emplace_back();
    reading.factorCounts.push_back(0);
    reading.factorPlaces.emplace_back();
}

void ReadParameters(RunstreamReading& reading, const RunstreamRecord& r)
{
    const auto& f = r.fields;
    r.Count(6, 6);
    const std::size_t index = SourceNamed(reading, r, f[0]);
    if (reading.parameters[index])
        Refuse(r.At(f[0]), "SRCPARAM: у источника " + Quoted(f[0].upper) + " параметры уже заданы");
    reading.parameters[index] = true;
    RunstreamSource& s = reading.run.sources[index];
    s.emission = Number(r, f[1]);
    s.height = Number(r, f[2]);
    s.temperature = Number(r, f[3]);
    s.velocity = Number(r, f[4]);
    s.diameter = Number(r, f[5]);
    const struct {
        double value;
        std::size_t field;
        const char* what;
    } checks[] = {{s.height, 2, "высота источника"},
                  {s.velocity, 4, "скорость газа в устье"},
                  {s.diameter, 5, "диаметр источника"}};
    for (const auto& check : checks) {
        if (!(check.value >= 0))
            Refuse(r.At(f[check.field]), "SRCPARAM: " + std::string(check.what) +
                                             " не может быть меньше 0, а не " + f[check.field].text);
    }
}

void ReadBuilding(RunstreamReading& reading, const RunstreamRecord& r)
{
    r.Count(2, r.fields.size());
    const std::size_t which = r.keyword == "BUILDHGT" ? 0 : 1;
    const std::vector<double> values = Numbers(r, 1);
    for (std::size_t i = 0; i < values.size(); ++i) {
        if (!(values[i] >= 0))
            Refuse(r.At(r.fields[1]), r.keyword + ": размер здания не может быть меньше 0");
    }
    for (const std::size_t index : SourcesNamed(reading, r, r.fields[0])) {
        RunstreamSource& s = reading.run.sources[index];
        std::size_t& count = reading.buildingCounts[index][which];
        if (count == 0)
            reading.buildingPlaces[index][which] = {r.file, r.line, r.fields[0].column};
        if (count + values.size() > 36)
            Refuse(r.At(r.fields[0]), r.keyword + ": у источника " + Quoted(s.id) +
                                          " больше 36 значений, по одному на каждые 10°");
        std::ranges::copy(values, (which == 0 ? s.buildingHeights : s.buildingWidths).begin() +
                                      static_cast<std::ptrdiff_t>(count));
        count += values.size();
        s.building = true;
    }
}

void ReadFactors(RunstreamReading& reading, const RunstreamRecord& r)
{
    r.Count(3, r.fields.size());
    const RunstreamField& form = r.fields[1];
    const auto* at = std::ranges::find(kFactorForms, form.upper, &FactorForm::name);
    if (at == std::end(kFactorForms))
        Refuse(r.At(form), "EMISFACT: вид " + Quoted(form.text) +
                               " не поддерживается; можно: SEASON, MONTH, HROFDY, STAR, SEASHR");
    const std::vector<double> values = Numbers(r, 2);
    for (const std::size_t index : SourcesNamed(reading, r, r.fields[0])) {
        RunstreamSource& s = reading.run.sources[index];
        if (s.factorKind != EmissionFactorKind::None && s.factorKind != at->kind)
            Refuse(r.At(form), "EMISFACT: у источника " + Quoted(s.id) + " уже другой вид множителей");
        if (s.factorKind == EmissionFactorKind::None)
            reading.factorPlaces[index] = {r.file, r.line, r.fields[0].column};
        s.factorKind = at->kind;
        if (s.factors.size() + values.size() > at->count)
            Refuse(r.At(r.fields[0]), "EMISFACT: у источника " + Quoted(s.id) + " больше " +
                                          std::to_string(at->count) + " множителей " + std::string(at->name));
        s.factors.insert(s.factors.end(), values.begin(), values.end());
    }
}

void ReadGroup(RunstreamReading& reading, const RunstreamRecord& r)
{
    const auto& f = r.fields;
    r.Count(1, f.size());
    CheckId(r, f[0], "имя группы");
    std::vector<RunstreamGroup>& groups = reading.run.groups;
    auto group = std::ranges::find(groups, f[0].upper, &RunstreamGroup::id);
    if (group == groups.end()) {
        groups.push_back({f[0].upper, {}});
        group = groups.end() - 1;
    }
    std::set<std::size_t> sources(group->sources.begin(), group->sources.end());
    if (f.size() == 1) {
        if (f[0].upper != "ALL")
            Refuse(r.AtEnd(), "SRCGROUP: в группе " + Quoted(f[0].upper) + " не названо ни одного источника");
        for (std::size_t i = 0; i < reading.run.sources.size(); ++i)
            sources.insert(i);
    }
    for (std::size_t i = 1; i < f.size(); ++i) {
        const std::vector<std::size_t> named = SourcesNamed(reading, r, f[i]);
        sources.insert(named.begin(), named.end());
    }
    group->sources.assign(sources.begin(), sources.end());
}

} // namespace

std::size_t SourceNamed(const RunstreamReading& reading, const RunstreamRecord& r, const RunstreamField& field)
{
    const auto at = reading.sourceIndex.find(field.upper);
    if (at == reading.sourceIndex.end())
        Refuse(r.At(field), r.keyword + ": источника " + Quoted(field.upper) + " нет: нужен SO LOCATION раньше");
    return at->second;
}

std::vector<std::size_t> SourcesNamed(const RunstreamReading& reading, const RunstreamRecord& record,
                                      const RunstreamField& field)
{
    const std::size_t dash = field.upper.find('-');
    if (dash == std::string::npos || reading.sourceIndex.contains(field.upper))
        return {SourceNamed(reading, record, field)};
    const std::string_view text(field.upper);
    const std::string_view low = text.substr(0, dash), high = text.substr(dash + 1);
    std::vector<std::size_t> sources;
    for (std::size_t i = 0; i < reading.run.sources.size(); ++i) {
        if (InRange(reading.run.sources[i].id, low, high))
            sources.push_back(i);
    }
    if (sources.empty())
        Refuse(record.At(field), record.keyword + ": в диапазоне " + Quoted(field.upper) +
                                     " нет ни одного источника");
    return sources;
}

void ReadSourceRecord(RunstreamReading& reading, const RunstreamRecord& r)
{
    if (r.keyword == "LOCATION") {
        ReadLocation(reading, r);
    } else if (r.keyword == "SRCPARAM") {
        ReadParameters(reading, r);
    } else if (r.keyword == "BUILDHGT" || r.keyword == "BUILDWID") {
        ReadBuilding(reading, r);
    } else if (r.keyword == "EMISFACT") {
        ReadFactors(reading, r);
    } else if (r.keyword == "EMISUNIT") {
        r.Count(3, 3);
        const double factor = Number(r, r.fields[0]);
        if (!(factor > 0))
            Refuse(r.At(r.fields[0]), "EMISUNIT: множитель должен быть больше 0, а не " + r.fields[0].text);
        reading.run.emissionFactor = factor;
        reading.run.emissionLabel = r.fields[1].text;
        reading.run.outputLabel = r.fields[2].text;
    } else if (r.keyword == "ELEVUNIT") {
        r.Count(1, 1);
        reading.sourceElevationUnit = LengthUnit(r, r.fields[0]);
    } else { // SRCGROUP
        ReadGroup(reading, r);
    }
}

void FinishSources(RunstreamReading& reading)
{
    for (std::size_t i = 0; i < reading.run.sources.size(); ++i) {
        RunstreamSource& s = reading.run.sources[i];
        if (!reading.parameters[i])
            Refuse(reading.locations[i].origin(), "у источника " + Quoted(s.id) + " нет SO SRCPARAM");
        for (std::size_t which = 0; which < 2; ++which) {
            const std::size_t count = reading.buildingCounts[i][which];
            if (count != 0 && count != 36)
                Refuse(reading.buildingPlaces[i][which].origin(),
                       std::string(which == 0 ? "BUILDHGT" : "BUILDWID") + ": у источника " + Quoted(s.id) +
                           " " + std::to_string(count) + " значений из 36");
        }
        if (s.factorKind != EmissionFactorKind::None && s.factors.size() != FactorCount(s.factorKind))
            Refuse(reading.factorPlaces[i].origin(),
                   "EMISFACT: у источника " + Quoted(s.id) + " " + std::to_string(s.factors.size()) +
                       " множителей из " + std::to_string(FactorCount(s.factorKind)));
        s.elevation *= reading.sourceElevationUnit;
    }
}

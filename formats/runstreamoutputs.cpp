// The OU pathway: the tables and files of results the runstream asks for,
// each checked against the run's averaging times and source groups.

#include <algorithm>
#include <charconv>
#include <set>

#include "formats/runstreamrecords.h"
#include "text/messages.h"

namespace {

// An averaging time of an output keyword, which the run must have: a
// short-term one, or PERIOD where period allows it; allave only says, in the
// message, that ALLAVE would do too.
int RunTime(const Runstream& run, const RunstreamRecord& record, const RunstreamField& field,
            bool period, bool allave = false)
{
    const bool word = field.upper == "PERIOD";
    if (word && !period)
        Refuse(record.At(field), record.keyword + ": нужно краткосрочное время осреднения, а не PERIOD");
    int hours = kPeriod;
    if (!word) {
        const auto [stop, error] = std::from_chars(field.text.data(), field.text.data() + field.text.size(), hours);
        if (error != std::errc() || stop != field.text.data() + field.text.size() || hours == kPeriod)
            Refuse(record.At(field), record.keyword + ": " + Quoted(field.text) +
                                         " не время осреднения: ожидаются часы из CO AVERTIME" +
                                         (period ? " или PERIOD" : "") + (allave ? " или ALLAVE" : ""));
    }
    if (std::ranges::find(run.averagingTimes, hours) == run.averagingTimes.end())
        Refuse(record.At(field), record.keyword + ": времени осреднения " + field.text +
                                     " нет в CO AVERTIME");
    return hours;
}

// The short-term times a field names: ALLAVE all of them, else one.
std::vector<int> ShortTimes(const Runstream& run, const RunstreamRecord& record,
                            const RunstreamField& field)
{
    if (field.upper != "ALLAVE")
        return {RunTime(run, record, field, false, true)};
    std::vector<int> times;
    std::ranges::copy_if(run.averagingTimes, std::back_inserter(times),
                         [](int hours) { return hours != kPeriod; });
    return times;
}

// The ranks a receptor table may ask for: more than any run needs, few
// enough to keep per receptor.
constexpr int kMaxRank = 999;

// A rank: "FIRST" to "TENTH", or "1ST", "2ND", "3RD", "4TH" and so on.
int Rank(const RunstreamRecord& record, std::string_view text, const RunstreamField& field)
{
    constexpr std::string_view kWords[] = {"FIRST",  "SECOND",  "THIRD", "FOURTH", "FIFTH",
                                           "SIXTH", "SEVENTH", "EIGHTH", "NINTH",  "TENTH"};
    if (const auto* at = std::ranges::find(kWords, text); at != std::end(kWords))
        return static_cast<int>(at - std::begin(kWords)) + 1;
    int rank = 0;
    const auto [stop, error] = std::from_chars(text.data(), text.data() + text.size(), rank);
    const std::string_view suffix(stop, static_cast<std::size_t>(text.data() + text.size() - stop));
    const int last = rank % 10, tens = rank % 100 / 10;
    const std::string_view expected = tens == 1 ? "TH"
                                      : last == 1 ? "ST"
                                      : last == 2 ? "ND"
                                      : last == 3 ? "RD"
                                                  : "TH";
    if (error != std::errc() || stop == text.data() || rank < 1 || suffix != expected)
        Refuse(record.At(field), record.keyword + ": " + Quoted(text) +
                                     " не номер места: ожидается FIRST, SECOND, …, 1ST, 2ND, 3RD, 4TH…");
    if (rank > kMaxRank)
        Refuse(record.At(field), record.keyword + ": место должно быть от 1 до " + std::to_string(kMaxRank) +
                                     ", а не " + std::string(text));
    return rank;
}

std::size_t GroupIndex(const Runstream& run, const RunstreamRecord& record, const RunstreamField& field)
{
    for (std::size_t i = 0; i < run.groups.size(); ++i) {
        if (run.groups[i].id == field.upper)
            return i;
    }
    Refuse(record.At(field), record.keyword + ": группы источников " + Quoted(field.upper) + " нет в SO SRCGROUP");
}

void CheckUnit(const RunstreamRecord& record, std::size_t at)
{
    if (record.fields.size() > at)
        Integer(record, record.fields[at]);
}

void AddRanks(Runstream& run, int hours, const std::vector<int>& ranks)
{
    auto table = std::ranges::find(run.rankTables, hours, &RunstreamRanks::hours);
    if (table == run.rankTables.end()) {
        run.rankTables.push_back({hours, {}});
        table = run.rankTables.end() - 1;
    }
    std::set<int> all(table->ranks.begin(), table->ranks.end());
    all.insert(ranks.begin(), ranks.end());
    table->ranks.assign(all.begin(), all.end());
}

// Tables in AVERTIME's order, whatever order the runstream gives them in.
template <typename T>
void SortByTime(const Runstream& run, std::vector<T>& tables)
{
    auto order = [&](int hours) { return std::ranges::find(run.averagingTimes, hours) - run.averagingTimes.begin(); };
    std::ranges::stable_sort(tables, {}, [&](const T& t) { return order(t.hours); });
}

} // namespace

void ReadOutputRecord(RunstreamReading& reading, const RunstreamRecord& r)
{
    Runstream& run = reading.run;
    const auto& f = r.fields;
    if (r.keyword == "RECTABLE") {
        r.Count(2, f.size());
        std::vector<int> ranks;
        for (std::size_t i = 1; i < f.size(); ++i) {
            const std::string_view text(f[i].upper);
            const std::size_t dash = text.find('-');
            const int from = Rank(r, text.substr(0, dash), f[i]);
            const int to = dash == std::string_view::npos ? from : Rank(r, text.substr(dash + 1), f[i]);
            if (to < from)
                Refuse(r.At(f[i]), "RECTABLE: " + Quoted(f[i].text) + ": место в конце меньше, чем в начале");
            for (int rank = from; rank <= to; ++rank)
                ranks.push_back(rank);
        }
        for (const int hours : ShortTimes(run, r, f[0]))
            AddRanks(run, hours, ranks);
        SortByTime(run, run.rankTables);
    } else if (r.keyword == "MAXTABLE") {
        r.Count(2, 2);
        const int count = Integer(r, f[1]);
        if (count < 1)
            Refuse(r.At(f[1]), "MAXTABLE: длина списка должна быть от 1, а не " + f[1].text);
        for (const int hours : ShortTimes(run, r, f[0])) {
            const auto table = std::ranges::find(run.maxTables, hours, &RunstreamMaxTable::hours);
            if (table != run.maxTables.end())
                table->count = std::max(table->count, count);
            else
                run.maxTables.push_back({hours, count});
        }
        SortByTime(run, run.maxTables);
    } else if (r.keyword == "DAYTABLE") {
        r.Count(1, f.size());
        for (const RunstreamField& field : f) {
            for (const int hours : ShortTimes(run, r, field))
                run.dayTables.push_back(hours);
        }
    } else if (r.keyword == "MAXIFILE") {
        r.Count(4, 5);
        RunstreamFile file{RunTime(run, r, f[0], false), GroupIndex(run, r, f[1]), Number(r, f[2]), 0, f[3].text};
        CheckUnit(r, 4);
        run.maxiFiles.push_back(file);
    } else if (r.keyword == "POSTFILE") {
        r.Count(4, 5);
        RunstreamFile file{RunTime(run, r, f[0], true), GroupIndex(run, r, f[1]), 0, 0, f[3].text};
        if (f[2].upper == "UNFORM")
            Refuse(r.At(f[2]), "POSTFILE: формат UNFORM (двоичный файл) не поддерживается: только PLOT");
        if (f[2].upper != "PLOT")
            Refuse(r.At(f[2]), "POSTFILE: ожидается формат PLOT, а не " + Quoted(f[2].text));
        CheckUnit(r, 4);
        run.postFiles.push_back(file);
    } else { // PLOTFILE
        reading.plotPlaces.push_back({r.file, r.line, r.keywordColumn});
        const bool period = f.size() > 0 && f[0].upper == "PERIOD";
        r.Count(period ? 3 : 4, period ? 4 : 5);
        RunstreamFile file{RunTime(run, r, f[0], true), GroupIndex(run, r, f[1]), 0, 0, ""};
        if (!period)
            file.rank = Rank(r, f[2].upper, f[2]);
        file.path = f[period ? 2 : 3].text;
        CheckUnit(r, period ? 3 : 4);
        run.plotFiles.push_back(file);
    }
}

// A PLOTFILE's rank among those the receptor tables keep, as ISCST3 asks.
void FinishOutputs(const RunstreamReading& reading)
{
    const Runstream& run = reading.run;
    for (std::size_t i = 0; i < run.plotFiles.size(); ++i) {
        const RunstreamFile& file = run.plotFiles[i];
        if (file.hours == kPeriod)
            continue;
        const auto table = std::ranges::find(run.rankTables, file.hours, &RunstreamRanks::hours);
        const int highest = table == run.rankTables.end() ? 0 : table->ranks.back();
        if (file.rank > highest)
            Refuse(reading.plotPlaces[i].origin(),
                   "PLOTFILE: место " + std::to_string(file.rank) + " выше тех, что даёт RECTABLE для " +
                       std::to_string(file.hours) + " ч" +
                       (highest == 0 ? " (никаких)" : " (до " + std::to_string(highest) + ")"));
    }
}

// The runstream's records, its pathways in order, its keywords and the CO
// pathway's; SO, RE, ME and OU have files of their own.

#include "formats/runstream.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <filesystem>

#include "formats/errors.h"
#include "formats/runstreamrecords.h"
#include "formats/tomlvalue.h"
#include "text/messages.h"

namespace {

constexpr std::string_view kPathways[] = {"CO", "SO", "RE", "ME", "OU"};

struct Keyword {
    std::string_view pathway;
    std::string_view name;
    bool once;      // ISCST3 takes it once
    bool continues; // a record without a keyword may go on with it
};

constexpr Keyword kKeywords[] = {
    {"CO", "TITLEONE", true, false}, {"CO", "TITLETWO", true, false},
    {"CO", "MODELOPT", true, true},  {"CO", "AVERTIME", true, true},
    {"CO", "POLLUTID", true, false}, {"CO", "HALFLIFE", true, false},
    {"CO", "DCAYCOEF", true, false}, {"CO", "FLAGPOLE", true, false},
    {"CO", "TERRHGTS", true, false}, {"CO", "ELEVUNIT", true, false},
    {"CO", "RUNORNOT", true, false}, {"CO", "ERRORFIL", true, false},
    {"CO", "EVENTFIL", true, false},
    {"SO", "LOCATION", false, false}, {"SO", "SRCPARAM", false, false},
    {"SO", "BUILDHGT", false, true},  {"SO", "BUILDWID", false, true},
    {"SO", "EMISFACT", false, true},  {"SO", "EMISUNIT", true, false},
    {"SO", "ELEVUNIT", true, false},  {"SO", "SRCGROUP", false, true},
    {"RE", "GRIDCART", false, true},  {"RE", "GRIDPOLR", false, true},
    {"RE", "DISCCART", false, false}, {"RE", "DISCPOLR", false, false},
    {"RE", "ELEVUNIT", true, false},
    {"ME", "INPUTFIL", true, false}, {"ME", "ANEMHGHT", true, false},
    {"ME", "SURFDATA", true, false}, {"ME", "UAIRDATA", true, false},
    {"ME", "STARTEND", true, false}, {"ME", "DAYRANGE", false, true},
    {"ME", "WINDPROF", false, false}, {"ME", "WINDCATS", true, false},
    {"ME", "DTHETADZ", false, false}, {"ME", "WDROTATE", true, false},
    {"OU", "RECTABLE", false, true}, {"OU", "MAXTABLE", false, false},
    {"OU", "DAYTABLE", true, true},  {"OU", "MAXIFILE", false, false},
    {"OU", "POSTFILE", false, false}, {"OU", "PLOTFILE", false, false},
};

// What each pathway must hold, told at its FINISHED.
constexpr struct {
    std::string_view pathway;
    std::string_view keyword;
} kRequired[] = {
    {"CO", "TITLEONE"}, {"CO", "MODELOPT"}, {"CO", "AVERTIME"}, {"CO", "POLLUTID"},
    {"CO", "RUNORNOT"}, {"SO", "LOCATION"}, {"SO", "SRCPARAM"}, {"SO", "SRCGROUP"},
    {"ME", "INPUTFIL"}, {"ME", "ANEMHGHT"}, {"ME", "SURFDATA"}, {"ME", "UAIRDATA"},
};

std::string Upper(std::string_view text)
{
    std::string result(text);
    for (char& c : result) {
        if (c >= 'a' && c <= 'z')
            c = static_cast<char>(c - 'a' + 'A');
    }
    return result;
}

bool Blank(char c) { return c == ' ' || c == '\t'; }

std::string_view Trim(std::string_view text)
{
    while (!text.empty() && (Blank(text.front()) || text.front() == '\r'))
        text.remove_prefix(1);
    while (!text.empty() && (Blank(text.back()) || text.back() == '\r'))
        text.remove_suffix(1);
    return text;
}

// The lines of text; a byte order mark before the first is dropped.
std::vector<std::string_view> Lines(std::string_view text)
{
    if (text.starts_with("\xEF\xBB\xBF"))
        text.remove_prefix(3);
    std::vector<std::string_view> lines;
    while (!text.empty()) {
        const std::size_t end = std::min(text.find('\n'), text.size());
        std::string_view line = text.substr(0, end);
        if (line.ends_with('\r'))
            line.remove_suffix(1);
        lines.push_back(line);
        text.remove_prefix(std::min(end + 1, text.size()));
    }
    return lines;
}

bool Comment(std::string_view line)
{
    const std::string_view text = Trim(line);
    return text.empty() || text.starts_with("**");
}

std::vector<RunstreamField> Fields(std::string_view line)
{
    std::vector<RunstreamField> fields;
    std::size_t at = 0;
    while (at < line.size()) {
        while (at < line.size() && Blank(line[at]))
            ++at;
        std::size_t end = at;
        while (end < line.size() && !Blank(line[end]))
            ++end;
        if (end > at) {
            const std::string_view text = line.substr(at, end - at);
            fields.push_back({std::string(text), Upper(text), at + 1});
        }
        at = end;
    }
    return fields;
}

const Keyword* FindKeyword(std::string_view pathway, std::string_view name)
{
    for (const Keyword& keyword : kKeywords) {
        if (keyword.pathway == pathway && keyword.name == name)
            return &keyword;
    }
    return nullptr;
}

int PathwayIndex(std::string_view name)
{
    const auto* at = std::ranges::find(kPathways, name);
    return at == std::end(kPathways) ? -1 : static_cast<int>(at - std::begin(kPathways));
}

// An averaging time of AVERTIME: "3" is 3, "PERIOD" kPeriod.
int AveragingTime(const RunstreamRecord& record, const RunstreamField& field)
{
    if (field.upper == "PERIOD")
        return kPeriod;
    if (field.upper == "MONTH" || field.upper == "ANNUAL")
        Refuse(record.At(field), "AVERTIME: среднее " + field.upper + " не поддерживается");
    const int hours = Integer(record, field);
    constexpr int kHours[] = {1, 2, 3, 4, 6, 8, 12, 24};
    if (std::ranges::find(kHours, hours) == std::end(kHours))
        Refuse(record.At(field), record.keyword + ": время осреднения должно быть 1, 2, 3, 4, 6, 8, "
                                                  "12 или 24 ч либо PERIOD, а не " + field.text);
    return hours;
}

void ReadControl(RunstreamReading& reading, const RunstreamRecord& r)
{
    Runstream& run = reading.run;
    const auto& f = r.fields;
    if (r.keyword == "TITLEONE" || r.keyword == "TITLETWO") {
        r.Count(1, f.size());
        (r.keyword == "TITLEONE" ? run.title1 : run.title2) = r.rest;
    } else if (r.keyword == "MODELOPT") {
        r.Count(1, f.size());
        for (const RunstreamField& field : f) {
            bool* flags[] = {&run.dfault, &run.rural, &run.urban, &run.grdris, &run.nostd,
                             &run.nobid, &run.nocalm, &run.msgpro};
            constexpr std::string_view kNames[] = {"DFAULT", "RURAL", "URBAN", "GRDRIS",
                                                   "NOSTD", "NOBID", "NOCALM", "MSGPRO"};
            if (field.upper == "CONC")
                continue;
            const auto* at = std::ranges::find(kNames, field.upper);
            if (at == std::end(kNames))
                Refuse(r.At(field), "MODELOPT: параметр " + Quoted(field.text) +
                                        " не поддерживается; можно: DFAULT, CONC, RURAL, URBAN, "
                                        "GRDRIS, NOSTD, NOBID, NOCALM, MSGPRO");
            *flags[at - std::begin(kNames)] = true;
            if (run.rural && run.urban)
                Refuse(r.At(field), "MODELOPT: RURAL и URBAN вместе: нужен один из них");
        }
    } else if (r.keyword == "AVERTIME") {
        r.Count(1, f.size());
        for (const RunstreamField& field : f) {
            const int hours = AveragingTime(r, field);
            if (std::ranges::find(run.averagingTimes, hours) != run.averagingTimes.end())
                Refuse(r.At(field), "AVERTIME: время осреднения " + field.text + " уже есть");
            run.averagingTimes.push_back(hours);
        }
    } else if (r.keyword == "POLLUTID") {
        r.Count(1, 1);
        run.pollutant = f[0].upper;
    } else if (r.keyword == "HALFLIFE" || r.keyword == "DCAYCOEF") {
        r.Count(1, 1);
        if (run.halfLife || run.decayCoefficient)
            Refuse(r.AtKeyword(), "HALFLIFE и DCAYCOEF вместе: нужен один из них");
        const double value = Number(r, f[0]);
        if (r.keyword == "HALFLIFE" ? !(value > 0) : !(value >= 0))
            Refuse(r.At(f[0]), r.keyword == "HALFLIFE"
                                   ? "HALFLIFE: период полураспада должен быть больше 0 с, а не " + f[0].text
                                   : "DCAYCOEF: коэффициент распада не может быть меньше 0, а не " + f[0].text);
        (r.keyword == "HALFLIFE" ? run.halfLife : run.decayCoefficient) = value;
    } else if (r.keyword == "FLAGPOLE") {
        r.Count(0, 1);
        const double height = f.empty() ? 0 : Number(r, f[0]);
        if (!(height >= 0))
            Refuse(r.At(f[0]), "FLAGPOLE: высота приёмников не может быть меньше 0, а не " + f[0].text);
        run.flagpoleDefault = height;
    } else if (r.keyword == "TERRHGTS") {
        r.Count(1, 1);
        if (f[0].upper != "FLAT")
            Refuse(r.At(f[0]), "TERRHGTS: поддерживается только FLAT (ровная местность), а не " +
                                   Quoted(f[0].text));
    } else if (r.keyword == "ELEVUNIT") {
        r.Count(1, 1);
        reading.sourceElevationUnit = LengthUnit(r, f[0]);
    } else if (r.keyword == "RUNORNOT") {
        r.Count(1, 1);
        if (f[0].upper != "RUN" && f[0].upper != "NOT")
            Refuse(r.At(f[0]), "RUNORNOT: ожидается RUN или NOT, а не " + Quoted(f[0].text));
        run.runNot = f[0].upper == "NOT";
    } else { // ERRORFIL, EVENTFIL
        r.Count(0, 2);
        run.listingFiles = true;
    }
}

void FinishControl(const RunstreamReading& reading, const RunstreamPlace& options)
{
    if (!reading.run.rural && !reading.run.urban)
        Refuse(options.origin(), "MODELOPT: нужен RURAL или URBAN");
}

class Reader {
public:
    Reader(std::string_view name, std::string directory) : name_(name), directory_(std::move(directory)) {}

    Runstream Read(std::string_view text)
    {
        ReadLines(text, name_, false);
        if (pathway_ < static_cast<int>(std::size(kPathways)) - 1 || !finished_) {
            const std::string missing = pathway_ < 0 || finished_
                                            ? std::string(kPathways[pathway_ + 1]) + " STARTING"
                                            : std::string(kPathways[pathway_]) + " FINISHED";
            Refuse({name_, 0, 0}, "нет " + Quoted(missing) + ": файл кончился раньше");
        }
        return std::move(reading_.run);
    }

private:
    void ReadLines(std::string_view text, const std::string& file, bool included)
    {
        const std::vector<std::string_view> lines = Lines(text);
        for (std::size_t i = 0; i < lines.size(); ++i) {
            if (Comment(lines[i]))
                continue;
            RunstreamRecord record = Split(lines[i], file, i + 1);
            if (record.keyword == "INCLUDED") {
                Include(record, included);
                continue;
            }
            Take(record);
        }
    }

    RunstreamRecord Split(std::string_view line, const std::string& file, std::size_t number)
    {
        RunstreamRecord r;
        r.file = file;
        r.line = number;
        std::vector<RunstreamField> fields = Fields(line);
        std::size_t first = 0;
        // A tab before a keyword puts it in column 2: a pathway is two letters.
        if (fields[0].column <= 2 && fields[0].text.size() == 2) {
            const int index = PathwayIndex(fields[0].upper);
            if (index < 0)
                Refuse(r.At(fields[0]), "путь " + Quoted(fields[0].text) +
                                            " не поддерживается; пути: CO, SO, RE, ME, OU");
            r.pathway = fields[0].upper;
            first = 1;
        } else {
            r.pathway = pathway_ >= 0 && !finished_ ? std::string(kPathways[pathway_]) : "";
        }
        if (first < fields.size() && fields[first].column < 12) {
            r.keyword = fields[first].upper;
            r.keywordColumn = fields[first].column;
            r.rest = std::string(Trim(line.substr(fields[first].column - 1 + fields[first].text.size())));
            ++first;
        } else {
            if (first == 1 && first == fields.size())
                Refuse(r.At(fields[0]), "после пути " + r.pathway + " нет ключевого слова");
            r.continued = true;
            r.keyword = last_;
            r.keywordColumn = first < fields.size() ? fields[first].column : 1;
        }
        r.fields.assign(fields.begin() + static_cast<std::ptrdiff_t>(first), fields.end());
        return r;
    }

    void Include(const RunstreamRecord& r, bool included)
    {
        if (included)
            Refuse(r.AtKeyword(), "INCLUDED во включённом файле не поддерживается");
        if (pathway_ < 0 || finished_)
            Refuse(r.AtKeyword(), "INCLUDED вне пути: ожидается после STARTING");
        r.Count(1, 1);
        const std::filesystem::path path(r.fields[0].text);
        const std::string file =
            path.is_absolute() ? path.string() : (std::filesystem::path(directory_) / path).string();
        // Not a device or a pipe, which could be read for ever.
        std::error_code error;
        if (std::filesystem::exists(file, error) && !std::filesystem::is_regular_file(file, error))
            Refuse(r.At(r.fields[0]), "INCLUDED: " + Quoted(r.fields[0].text) + " не обычный файл");
        std::string text;
        try {
            text = TomlFileText(file);
        } catch (const InputError& error) {
            Refuse(r.At(r.fields[0]), std::string("INCLUDED: ") + error.what());
        }
        last_.clear();
        ReadLines(text, file, true);
    }

    void Take(const RunstreamRecord& r)
    {
        const bool starting = r.keyword == "STARTING" && !r.continued;
        if (pathway_ < 0 || finished_) {
            if (pathway_ == static_cast<int>(std::size(kPathways)) - 1)
                Refuse({r.file, r.line, 1}, "после «OU FINISHED» записей не ожидается");
            const std::string expected(kPathways[pathway_ + 1]);
            if (!starting || r.pathway != expected)
                Refuse(r.pathway.empty() || r.continued ? r.AtKeyword() : Origin{r.file, r.line, 1},
                       "ожидается " + Quoted(expected + " STARTING") + ", а не " +
                           Quoted(Trim(r.pathway + " " + (r.continued ? "" : r.keyword))));
            ++pathway_;
            finished_ = false;
            last_.clear();
            return;
        }
        const std::string current(kPathways[pathway_]);
        if (r.pathway != current)
            Refuse({r.file, r.line, 1}, "нет " + Quoted(current + " FINISHED") + ": путь " + r.pathway +
                                            " начался раньше");
        if (starting)
            Refuse(r.AtKeyword(), "путь " + current + " уже начат");
        if (r.keyword == "FINISHED" && !r.continued) {
            r.Count(0, 0);
            Finish(r);
            finished_ = true;
            return;
        }
        if (r.continued) {
            const Keyword* keyword = FindKeyword(current, last_);
            if (!keyword || !keyword->continues)
                Refuse(r.AtKeyword(), last_.empty() ? "нет ключевого слова: запись не продолжает предыдущую"
                                                    : "ключевое слово " + Quoted(last_) +
                                                          " не продолжается на следующей записи");
        } else {
            const Keyword* keyword = FindKeyword(current, r.keyword);
            if (!keyword)
                Refuse(r.AtKeyword(), "ключевое слово " + Quoted(r.keyword) + " на пути " + current +
                                          " не поддерживается");
            const auto [at, added] = seen_.emplace(current + " " + r.keyword, r.line);
            if (!added && keyword->once)
                Refuse(r.AtKeyword(), "ключевое слово " + Quoted(r.keyword) + " уже было (строка " +
                                          std::to_string(at->second) + ")");
            last_ = r.keyword;
        }
        if (r.keyword == "MODELOPT" && !r.continued)
            options_ = {r.file, r.line, r.keywordColumn};
        if (current == "CO")
            ReadControl(reading_, r);
        else if (current == "SO")
            ReadSourceRecord(reading_, r);
        else if (current == "RE")
            ReadReceptorRecord(reading_, r);
        else if (current == "ME")
            ReadWeatherRecord(reading_, r, directory_);
        else
            ReadOutputRecord(reading_, r);
    }

    void Finish(const RunstreamRecord& r)
    {
        const std::string current(kPathways[pathway_]);
        for (const auto& [pathway, keyword] : kRequired) {
            if (pathway == current && !seen_.contains(current + " " + std::string(keyword)))
                Refuse(r.AtKeyword(), "на пути " + current + " нет ключевого слова " + Quoted(keyword));
        }
        if (current == "CO")
            FinishControl(reading_, options_);
        else if (current == "SO")
            FinishSources(reading_);
        else if (current == "RE")
            FinishReceptors(reading_, r);
        else if (current == "OU")
            FinishOutputs(reading_);
    }

    std::string name_;
    std::string directory_;
    RunstreamReading reading_;
    int pathway_ = -1;      // index into kPathways of the last STARTING
    bool finished_ = false; // its FINISHED read
    std::string last_;      // the keyword a record without one continues
    std::map<std::string, std::size_t> seen_; // "CO MODELOPT" -> its first line
    RunstreamPlace options_;
};

// Repeats ("36*34.") as long as any list needs, short of filling memory.
constexpr int kMaxRepeat = 100000;

} // namespace

Origin RunstreamRecord::AtEnd() const
{
    const std::size_t column = fields.empty() ? keywordColumn + keyword.size()
                                              : fields.back().column + fields.back().text.size();
    return {file, line, column + 1};
}

void RunstreamRecord::Count(std::size_t min, std::size_t max) const
{
    if (fields.size() < min)
        Refuse(AtEnd(), keyword + ": мало параметров: нужно не меньше " + std::to_string(min) + ", а их " +
                            std::to_string(fields.size()));
    if (fields.size() > max)
        Refuse(At(fields[max]), keyword + ": лишний параметр " + Quoted(fields[max].text) +
                                    " (параметров не больше " + std::to_string(max) + ")");
}

double Number(const RunstreamRecord& record, const RunstreamField& field)
{
    // The calculator's reading takes an empty text as 0; a repeat "3*" has none.
    if (field.text.empty())
        Refuse(record.At(field), record.keyword + ": нет числа");
    const double value = ReadValue(field.text, record.At(field));
    if (!std::isfinite(value))
        Refuse(record.At(field), record.keyword + ": нужно конечное число");
    return value;
}

int Integer(const RunstreamRecord& record, const RunstreamField& field)
{
    int value = 0;
    const std::string& text = field.text;
    const char* begin = text.data() + (text.starts_with('+') ? 1 : 0);
    const auto [stop, error] = std::from_chars(begin, text.data() + text.size(), value);
    if (error != std::errc() || stop != text.data() + text.size())
        Refuse(record.At(field), record.keyword + ": нужно целое число, а не " + Quoted(text));
    return value;
}

std::vector<double> Numbers(const RunstreamRecord& record, std::size_t from)
{
    std::vector<double> values;
    for (std::size_t i = from; i < record.fields.size(); ++i) {
        const RunstreamField& field = record.fields[i];
        const std::size_t star = field.text.find('*');
        if (star == std::string::npos) {
            values.push_back(Number(record, field));
            continue;
        }
        RunstreamField count{field.text.substr(0, star), "", field.column};
        RunstreamField value{field.text.substr(star + 1), "", field.column + star + 1};
        const int n = Integer(record, count);
        if (n < 1 || n > kMaxRepeat)
            Refuse(record.At(field), record.keyword + ": в повторе " + Quoted(field.text) +
                                         " число повторов должно быть от 1 до " + std::to_string(kMaxRepeat));
        values.insert(values.end(), static_cast<std::size_t>(n), Number(record, value));
    }
    return values;
}

double LengthUnit(const RunstreamRecord& record, const RunstreamField& field)
{
    if (field.upper == "METERS")
        return 1;
    if (field.upper == "FEET")
        return 0.3048;
    Refuse(record.At(field), record.keyword + ": единицы METERS или FEET, а не " + Quoted(field.text));
}

bool IsRunstream(std::string_view text)
{
    for (const std::string_view line : Lines(text)) {
        if (Comment(line))
            continue;
        const std::vector<RunstreamField> fields = Fields(line);
        return fields.size() >= 2 && fields[0].upper == "CO" && fields[1].upper == "STARTING";
    }
    return false;
}

Runstream ParseRunstream(std::string_view text, std::string_view name, const std::string& directory)
{
    return Reader(name, directory).Read(text);
}

Runstream ReadRunstream(const std::string& path)
{
    return ParseRunstream(TomlFileText(path), path, std::filesystem::path(path).parent_path().string());
}

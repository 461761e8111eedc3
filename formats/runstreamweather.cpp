// The ME pathway: the weather file and its columns, the anemometer, the
// stations, the hours of the run and the profile values that replace the
// regulatory ones.

#include <algorithm>
#include <charconv>
#include <filesystem>
#include <utility>

#include "formats/runstreamrecords.h"
#include "text/messages.h"

namespace {

// A year as the weather file holds it, 64, or in full, 1964: the same
// window as the file's reader, 50 to 99 for 19xx.
int FullYear(int year) { return year >= 100 ? year : year >= 50 ? 1900 + year : 2000 + year; }

constexpr std::string_view kIscFormat = "(4I2,2F9.4,F6.1,I2,2F7.1)";

// One edit descriptor of a format, repeats expanded: I, F (E, D and G read
// as F) or X, which skips width columns.
struct Edit {
    char type;
    std::size_t width;
    int decimals;
};

// Reads a Fortran format's list of edit descriptors: [r]Iw, [r]Fw.d,
// [r]Ew.d, [r]Dw.d, [r]Gw.d, nX and r(...) groups, separated by commas.
class FormatParser {
public:
    explicit FormatParser(std::string_view text) : text_(text) {}

    // nullopt when the text is no such format.
    std::optional<std::vector<Edit>> Parse()
    {
        std::vector<Edit> edits;
        if (!Take('(') || !List(edits, 0) || !Take(')') || at_ != text_.size())
            return std::nullopt;
        return edits;
    }

private:
    bool Take(char c)
    {
        if (at_ < text_.size() && text_[at_] == c) {
            ++at_;
            return true;
        }
        return false;
    }

    std::optional<std::size_t> Count()
    {
        std::size_t value = 0;
        const auto [stop, error] = std::from_chars(text_.data() + at_, text_.data() + text_.size(), value);
        if (error != std::errc() || value == 0 || value > 1000)
            return std::nullopt;
        at_ = static_cast<std::size_t>(stop - text_.data());
        return value;
    }

    bool List(std::vector<Edit>& edits, int depth)
    {
        do {
            const bool counted = at_ < text_.size() && text_[at_] >= '0' && text_[at_] <= '9';
            const std::optional<std::size_t> repeat = counted ? Count() : std::size_t{1};
            if (!repeat || at_ == text_.size())
                return false;
            std::vector<Edit> item;
            const char c = text_[at_++];
            if (c == '(') {
                if (depth > 2 || !List(item, depth + 1) || !Take(')'))
                    return false;
            } else if (c == 'X') {
                if (!counted)
                    return false;
                edits.push_back({'X', *repeat, 0});
                continue;
            } else if (c == 'I' || c == 'F' || c == 'E' || c == 'D' || c == 'G') {
                const std::optional<std::size_t> width = Count();
                if (!width)
                    return false;
                int decimals = 0;
                if (c != 'I') {
                    if (!Take('.'))
                        return false;
                    const std::size_t start = at_;
                    const auto [stop, error] =
                        std::from_chars(text_.data() + at_, text_.data() + text_.size(), decimals);
                    if (error != std::errc() || decimals < 0 || static_cast<std::size_t>(decimals) > *width)
                        return false;
                    at_ = start + static_cast<std::size_t>(stop - (text_.data() + start));
                }
                item.push_back({c == 'I' ? 'I' : 'F', *width, decimals});
            } else {
                return false;
            }
            for (std::size_t i = 0; i < *repeat; ++i)
                edits.insert(edits.end(), item.begin(), item.end());
        } while (Take(','));
        return true;
    }

    std::string_view text_;
    std::size_t at_ = 0;
};

// The columns of the ISC record's ten values by a format: the integers
// (year, month, day, hour, class) must be I, the reals F; descriptors after
// the tenth value, which a concentration run does not read, may be any.
std::array<RunstreamColumn, 10> Columns(const RunstreamRecord& r, const RunstreamField* field)
{
    const std::string_view text = field ? std::string_view(field->upper) : kIscFormat;
    const std::optional<std::vector<Edit>> edits = FormatParser(text).Parse();
    if (!edits)
        Refuse(r.At(*field), "INPUTFIL: " + Quoted(field->text) +
                                 " не формат Фортрана: ожидаются поля nIw, nFw.d, nX через запятую в скобках, "
                                 "например (4I2,2F9.4,F6.1,I2,2F7.1)");
    constexpr const char* kNames[] = {"год", "месяц", "день", "час", "направление потока", "скорость ветра",
                                      "температура", "класс устойчивости", "высота перемешивания (сельская)",
                                      "высота перемешивания (городская)"};
    std::array<RunstreamColumn, 10> columns{};
    std::size_t value = 0, column = 1;
    for (const Edit& edit : *edits) {
        if (value == columns.size())
            break;
        if (edit.type != 'X') {
            const bool integer = value < 4 || value == 7;
            if (integer != (edit.type == 'I'))
                Refuse(r.At(*field), "INPUTFIL: в формате " + std::to_string(value + 1) + "-е значение (" +
                                         kNames[value] + ") читается как " + (integer ? "целое, I" : "вещественное, F"));
            columns[value++] = {column, edit.width, edit.decimals};
        }
        column += edit.width;
    }
    if (value < columns.size())
        Refuse(r.At(*field), "INPUTFIL: в формате " + std::to_string(value) +
                                 " значений, а запись ISC держит 10: год, месяц, день, час, направление потока, "
                                 "скорость ветра, температура, класс устойчивости, две высоты перемешивания");
    return columns;
}

RunstreamDay Day(const RunstreamRecord& r, const RunstreamField& field, std::string_view text)
{
    const std::size_t slash = text.find('/');
    auto part = [&](std::string_view digits, int max) {
        int value = 0;
        const auto [stop, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
        if (error != std::errc() || stop != digits.data() + digits.size() || digits.empty() ||
            value < 1 || value > max)
            Refuse(r.At(field), "DAYRANGE: " + Quoted(field.text) +
                                    " не день: ожидается день года (1–366) или месяц/день, например 3/15");
        return value;
    };
    if (slash == std::string_view::npos)
        return {0, part(text, 366)};
    return {part(text.substr(0, slash), 12), part(text.substr(slash + 1), 31)};
}

int ClassIndex(const RunstreamRecord& r, const RunstreamField& field)
{
    if (field.upper.size() != 1 || field.upper[0] < 'A' || field.upper[0] > 'F')
        Refuse(r.At(field), r.keyword + ": класс устойчивости должен быть от A до F, а не " +
                                Quoted(field.text));
    return field.upper[0] - 'A';
}

} // namespace

void ReadWeatherRecord(RunstreamReading& reading, const RunstreamRecord& r, const std::string& directory)
{
    Runstream& run = reading.run;
    const auto& f = r.fields;
    if (r.keyword == "INPUTFIL") {
        r.Count(1, 2);
        const std::filesystem::path path(f[0].text);
        run.weatherPath = path.is_absolute() ? path.string() : (std::filesystem::path(directory) / path).string();
        if (f.size() == 2) {
            if (f[1].upper == "UNFORM" || f[1].upper == "FREE")
                Refuse(r.At(f[1]), "INPUTFIL: форма " + f[1].upper +
                                       " не поддерживается: только файл ISC ASCII в столбцах");
            run.weatherFormat = f[1].upper;
        }
        run.weatherColumns = Columns(r, f.size() == 2 ? &f[1] : nullptr);
    } else if (r.keyword == "ANEMHGHT") {
        r.Count(1, 2);
        const double height = Number(r, f[0]) * (f.size() == 2 ? LengthUnit(r, f[1]) : 1.0);
        if (!(height > 0))
            Refuse(r.At(f[0]), "ANEMHGHT: высота измерения скорости ветра должна быть больше 0, а не " + f[0].text);
        run.anemometerHeight = height;
    } else if (r.keyword == "SURFDATA" || r.keyword == "UAIRDATA") {
        r.Count(2, 5);
        RunstreamStation& station = r.keyword == "SURFDATA" ? run.surface : run.upperAir;
        station.id = f[0].upper;
        station.year = Integer(r, f[1]);
        for (std::size_t i = 3; i < f.size(); ++i)
            Number(r, f[i]);
    } else if (r.keyword == "STARTEND") {
        if (f.size() != 6 && f.size() != 8)
            Refuse(f.size() < 6 ? r.AtEnd() : r.At(f[6]),
                   "STARTEND: ожидается год, месяц, день (и час) начала, затем конца: 6 или 8 чисел");
        std::vector<int> v;
        for (const RunstreamField& field : f)
            v.push_back(Integer(r, field));
        const std::size_t half = f.size() / 2;
        for (std::size_t end = 0; end < 2; ++end) {
            const std::size_t at = end * half;
            if (v[at + 1] < 1 || v[at + 1] > 12)
                Refuse(r.At(f[at + 1]), "STARTEND: месяц должен быть от 1 до 12, а не " + f[at + 1].text);
            if (v[at + 2] < 1 || v[at + 2] > 31)
                Refuse(r.At(f[at + 2]), "STARTEND: день должен быть от 1 до 31, а не " + f[at + 2].text);
            if (half == 4 && (v[at + 3] < 1 || v[at + 3] > 24))
                Refuse(r.At(f[at + 3]), "STARTEND: час должен быть от 1 до 24, а не " + f[at + 3].text);
        }
        RunstreamPeriod p{v[0], v[1], v[2], 1, v[half], v[half + 1], v[half + 2], 24};
        if (half == 4) {
            p.startHour = v[3];
            p.endHour = v[7];
        }
        const auto order = [](int year, int month, int day, int hour) {
            return std::array{FullYear(year), month, day, hour};
        };
        if (order(p.startYear, p.startMonth, p.startDay, p.startHour) >
            order(p.endYear, p.endMonth, p.endDay, p.endHour))
            Refuse(r.At(f[half]), "STARTEND: конец раньше начала");
        run.period = p;
    } else if (r.keyword == "DAYRANGE") {
        r.Count(1, f.size());
        for (const RunstreamField& field : f) {
            const std::size_t dash = field.text.find('-');
            const std::string_view text(field.text);
            RunstreamDayRange range;
            range.from = Day(r, field, text.substr(0, dash));
            range.to = dash == std::string_view::npos ? range.from : Day(r, field, text.substr(dash + 1));
            if ((range.from.month == 0) != (range.to.month == 0))
                Refuse(r.At(field), "DAYRANGE: " + Quoted(field.text) +
                                        ": оба конца — дни года или оба — месяц/день");
            if (std::pair(range.from.month, range.from.day) > std::pair(range.to.month, range.to.day))
                Refuse(r.At(field), "DAYRANGE: " + Quoted(field.text) + ": конец раньше начала");
            run.days.push_back(range);
        }
    } else if (r.keyword == "WINDPROF" || r.keyword == "DTHETADZ") {
        r.Count(2, 7);
        const int cls = ClassIndex(r, f[0]);
        const std::vector<double> values = Numbers(r, 1);
        if (values.size() != 6)
            Refuse(r.At(f[0]), r.keyword + ": нужно 6 значений, по одному на категорию скорости ветра, а их " +
                                   std::to_string(values.size()));
        auto& table = r.keyword == "WINDPROF" ? run.windProfile : run.thetaGradient;
        if (table[static_cast<std::size_t>(cls)])
            Refuse(r.At(f[0]), r.keyword + ": класс " + f[0].upper + " уже был");
        std::array<double, 6> row{};
        std::ranges::copy(values, row.begin());
        table[static_cast<std::size_t>(cls)] = row;
    } else if (r.keyword == "WINDCATS") {
        r.Count(1, 5);
        const std::vector<double> values = Numbers(r, 0);
        if (values.size() != 5)
            Refuse(r.AtKeyword(), "WINDCATS: нужно 5 верхних границ категорий скорости ветра, а их " +
                                      std::to_string(values.size()));
        for (std::size_t i = 0; i < 5; ++i) {
            if (!(values[i] > (i == 0 ? 0.0 : values[i - 1])))
                Refuse(r.AtKeyword(), "WINDCATS: границы должны быть больше 0 и расти");
        }
        run.windCategories.emplace();
        std::ranges::copy(values, run.windCategories->begin());
    } else { // WDROTATE
        r.Count(1, 1);
        run.rotation = Number(r, f[0]);
    }
}


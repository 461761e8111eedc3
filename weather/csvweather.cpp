// CSV files of hourly observations, read with libcsv as batch files are: a
// header naming the columns, then one row an hour.

#include <algorithm>
#include <array>
#include <csv.h>
#include <cstdlib>
#include <deque>
#include <limits>
#include <string>

#include "hourseries.h"
#include "weatherreaders.h"

namespace {

enum Column { Date, Hour, Direction, Speed, Temperature, Class, Cover, Ceiling, Mixing, kColumnCount };

constexpr std::array<const char*, kColumnCount> kColumnNames = {
    "date", "hour", "wind-direction", "wind-speed", "air-temperature",
    "class", "cloud-cover", "ceiling", "mixing-height"};

// A field may hold at most this many bytes: more is no value, and one endless
// field must not take the memory.
constexpr std::size_t kMaxField = 1 << 16;

void* CappedRealloc(void* block, std::size_t size)
{
    return size > kMaxField + 1024 ? nullptr : std::realloc(block, size);
}

std::string Quoted(std::string_view text) { return "«" + std::string(text) + "»"; }

struct Cell {
    std::string text;
    std::size_t line = 0;
};

using Row = std::vector<Cell>;

// The rows of the text as libcsv finds them, with the line each field began
// on. libcsv is given one line at a time so that the line is known whenever
// it reports a field; its callbacks (called from C) only collect.
class CsvRows {
public:
    CsvRows(std::string_view text, std::string_view name) : text_(text), name_(name)
    {
        if (text_.starts_with("\xEF\xBB\xBF"))
            text_.remove_prefix(3);
        csv_init(&parser_, CSV_STRICT | CSV_STRICT_FINI);
        csv_set_realloc_func(&parser_, &CappedRealloc);
    }
    ~CsvRows() { csv_free(&parser_); }
    CsvRows(const CsvRows&) = delete;
    CsvRows& operator=(const CsvRows&) = delete;

    bool Next(Row& row)
    {
        while (done_.empty() && !finished_)
            Advance();
        if (done_.empty())
            return false;
        row = std::move(done_.front());
        done_.pop_front();
        return true;
    }

private:
    void Advance()
    {
        StartPiece();
        if (text_.empty()) {
            if (csv_fini(&parser_, &OnField, &OnRow, this) != 0)
                Malformed("кавычка поля не закрыта");
            finished_ = true;
            return;
        }
        // One line with its break: "\n", "\r\n" or a lone "\r".
        std::size_t length = std::min(text_.find_first_of("\r\n"), text_.size());
        const bool breaks = length < text_.size();
        if (breaks)
            length += text_[length] == '\r' && length + 1 < text_.size() && text_[length + 1] == '\n' ? 2 : 1;
        if (csv_parse(&parser_, text_.data(), length, &OnField, &OnRow, this) != length) {
            Malformed(csv_error(&parser_) == CSV_EPARSE
                          ? "кавычка внутри поля без кавычек или знаки после закрывающей кавычки"
                          : "поле длиннее 64 КиБ");
        }
        if (InField() && (!continuing_ || !firstInPiece_))
            fieldLine_ = line_;
        text_.remove_prefix(length);
        if (breaks)
            ++line_;
    }

    bool InField() const { return parser_.quoted != 0 || parser_.entry_pos > 0; }

    void StartPiece()
    {
        continuing_ = InField();
        firstInPiece_ = true;
    }

    std::size_t FieldLine() const { return continuing_ && firstInPiece_ ? fieldLine_ : line_; }

    [[noreturn]] void Malformed(const char* what)
    {
        FailAt(name_, FieldLine(), current_.size() + 1, std::string("неверная запись CSV: ") + what);
    }

    static void OnField(void* text, std::size_t length, void* data)
    {
        CsvRows& self = *static_cast<CsvRows*>(data);
        self.current_.push_back({std::string(text ? static_cast<const char*>(text) : "", length),
                                 self.FieldLine()});
        self.firstInPiece_ = false;
    }

    static void OnRow(int, void* data)
    {
        CsvRows& self = *static_cast<CsvRows*>(data);
        self.done_.push_back(std::move(self.current_));
        self.current_.clear();
    }

    std::string_view text_;
    std::string_view name_;
    csv_parser parser_{};
    bool finished_ = false;
    bool continuing_ = false;   // the piece began inside a field
    bool firstInPiece_ = true;  // no field has ended in the piece yet
    std::size_t fieldLine_ = 1; // where a field going on from an earlier line began
    std::size_t line_ = 1;
    Row current_;
    std::deque<Row> done_;
};

// Where each column is in the rows, npos for none.
using Layout = std::array<std::size_t, kColumnCount>;
constexpr std::size_t kNone = std::string::npos;

Layout ReadHeader(const Row& header, std::string_view name)
{
    Layout layout;
    layout.fill(kNone);
    for (std::size_t i = 0; i < header.size(); ++i) {
        const std::string_view text = Trimmed(header[i].text);
        const auto known = std::ranges::find(kColumnNames, text);
        if (known == kColumnNames.end()) {
            std::string list;
            for (const char* column : kColumnNames)
                list += (list.empty() ? "" : ", ") + std::string(column);
            FailAt(name, header[i].line, i + 1, "неизвестный столбец " + Quoted(text) + "; столбцы: " + list);
        }
        std::size_t& place = layout[static_cast<std::size_t>(known - kColumnNames.begin())];
        if (place != kNone) {
            FailAt(name, header[i].line, i + 1,
                   "столбец " + Quoted(text) + " повторяется: он уже есть в поле " + std::to_string(place + 1));
        }
        place = i;
    }
    const auto lacks = [&](Column column) {
        throw WeatherError(std::string(name) + ": нет столбца " + Quoted(kColumnNames[column]));
    };
    for (const Column column : {Date, Hour, Direction, Speed, Temperature}) {
        if (layout[column] == kNone)
            lacks(column);
    }
    const bool cover = layout[Cover] != kNone || layout[Ceiling] != kNone;
    if (layout[Class] != kNone && cover) {
        throw WeatherError(std::string(name) + ": либо столбец «class», либо столбцы «cloud-cover» и "
                                               "«ceiling», но не оба сразу");
    }
    if (layout[Class] == kNone && !cover) {
        throw WeatherError(std::string(name) + ": нужен столбец «class» или столбцы «cloud-cover» и "
                                               "«ceiling», чтобы оценить класс");
    }
    if (cover && layout[Cover] == kNone)
        lacks(Cover);
    if (cover && layout[Ceiling] == kNone)
        lacks(Ceiling);
    return layout;
}

class RowReader {
public:
    RowReader(const Row& row, const Layout& layout, std::string_view name)
        : row_(row), layout_(layout), name_(name)
    {
    }

    bool Has(Column column) const { return layout_[column] != kNone; }
    std::string_view Text(Column column) const { return Trimmed(row_[layout_[column]].text); }

    [[noreturn]] void Fail(Column column, const std::string& message) const
    {
        FailAt(name_, row_[layout_[column]].line, layout_[column] + 1, message);
    }

    // The cell's number; nullopt when it is empty; an error when it is no number.
    std::optional<double> Number(Column column) const
    {
        const std::string_view text = Text(column);
        if (text.empty())
            return std::nullopt;
        const std::optional<double> value = DecimalNumber(text);
        if (!value)
            Fail(column, "не число: " + Quoted(text));
        return value;
    }

private:
    const Row& row_;
    const Layout& layout_;
    std::string_view name_;
};

CivilDate ReadDate(const RowReader& cells)
{
    const std::string_view text = cells.Text(Date);
    const bool shaped = text.size() == 10 && text[4] == '-' && text[7] == '-' &&
                        std::ranges::all_of(text, [](char c) { return c == '-' || (c >= '0' && c <= '9'); });
    const auto part = [&](std::size_t from, std::size_t size) {
        return std::atoi(std::string(text.substr(from, size)).c_str());
    };
    if (!shaped || !IsCalendarDate(part(0, 4), part(5, 2), part(8, 2)))
        cells.Fail(Date, "не дата вида ГГГГ-ММ-ДД: " + Quoted(text));
    return {part(0, 4), part(5, 2), part(8, 2)};
}

int ReadHour(const RowReader& cells)
{
    const std::string_view text = cells.Text(Hour);
    if (text.empty() || text.size() > 2 || !std::ranges::all_of(text, [](char c) { return c >= '0' && c <= '9'; }) ||
        std::atoi(std::string(text).c_str()) < 1 || std::atoi(std::string(text).c_str()) > 24)
        cells.Fail(Hour, "час — целое число от 1 до 24, а не " + Quoted(text));
    return std::atoi(std::string(text).c_str());
}

} // namespace

std::vector<WeatherHour> ParseCsvWeather(std::string_view text, std::string_view name,
                                         const WeatherSite& site)
{
    CsvRows rows(text, name);
    Row row;
    if (!rows.Next(row))
        throw WeatherError(std::string(name) + ": файл пуст: нет строки с названиями столбцов");
    const Layout layout = ReadHeader(row, name);
    const std::size_t columns = row.size();
    const bool estimate = layout[Class] == kNone;
    if (estimate)
        RequireLocation(name, site);

    HourSeries series(name);
    while (rows.Next(row)) {
        if (row.empty())
            continue;
        if (row.size() != columns) {
            const std::size_t at = std::min(row.size(), columns);
            FailAt(name, row[std::min(at, row.size() - 1)].line, at + 1,
                   "в строке полей: " + std::to_string(row.size()) + ", а в заголовке " +
                       std::to_string(columns));
        }
        const RowReader cells(row, layout, name);
        const CivilDate date = ReadDate(cells);
        const int hour = ReadHour(cells);

        HourValues values;
        bool outOfRange = false;
        const auto within = [&](std::optional<double> value, auto&& inRange) {
            if (value && !inRange(*value)) {
                outOfRange = true;
                return std::optional<double>();
            }
            return value;
        };
        values.windDirection = within(cells.Number(Direction), [](double v) { return v >= 0 && v <= 360; });
        values.windSpeed = within(cells.Number(Speed), [](double v) { return v >= 0; });
        values.airTemperature = within(cells.Number(Temperature), [](double v) { return v > -273.15; });
        if (cells.Has(Class) && !cells.Text(Class).empty()) {
            const std::string_view letter = cells.Text(Class);
            if (letter.size() != 1 || letter[0] < 'A' || letter[0] > 'G')
                cells.Fail(Class, "класс устойчивости — буква от A до G, а не " + Quoted(letter));
            values.cls = letter == "G" ? "F" : std::string(letter);
        }
        if (estimate) {
            values.cloudCover = within(cells.Number(Cover), [](double v) { return v >= 0 && v <= 100; });
            values.ceiling = cells.Text(Ceiling).empty()
                                 ? std::numeric_limits<double>::infinity()
                                 : within(cells.Number(Ceiling), [](double v) { return v >= 0; });
        }
        if (cells.Has(Mixing))
            values.mixingHeight = within(cells.Number(Mixing), [](double v) { return v > 0; });

        const long long number = HourNumber(date, hour);
        WeatherHour weather = ResolveHour(values, number, site, estimate);
        if (outOfRange && weather.status == HourStatus::Ok)
            weather.status = HourStatus::Missing;
        series.Add(std::move(weather), number, row[layout[Date]].line, layout[Date] + 1);
    }
    return series.Take();
}

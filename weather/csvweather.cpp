// CSV files of hourly observations, read by the CSV reader of batch files: a
// header naming the columns, then one row an hour.

#include <algorithm>
#include <array>
#include <cstdlib>
#include <istream>
#include <limits>
#include <string>

#include "csv/csverror.h"
#include "csv/csvreader.h"
#include "text/messages.h"
#include "weather/hourseries.h"
#include "weather/weatherreaders.h"
#include "text/text.h"

namespace {

enum Column { Date, Hour, Direction, Speed, Temperature, Class, Cover, Ceiling, Mixing, kColumnCount };

constexpr std::array<const char*, kColumnCount> kColumnNames = {
    "date", "hour", "wind-direction", "wind-speed", "air-temperature",
    "class", "cloud-cover", "ceiling", "mixing-height"};

// A field may hold at most this many bytes: more is no value, and one endless
// field must not take the memory.
constexpr std::size_t kMaxField = 1 << 16;

// The text as a stream for the CSV reader, without a copy of it.
class TextBuffer : public std::streambuf {
public:
    explicit TextBuffer(std::string_view text)
    {
        // The get area is only read from: nothing is put back into it.
        char* begin = const_cast<char*>(text.data());
        setg(begin, begin, begin + text.size());
    }
};

// The next row of the file into row, false after the last one.
bool NextRow(CsvReader& rows, CsvRow& row, std::string_view name)
{
    try {
        return rows.Next(row);
    } catch (const CsvError& error) {
        FailAt(name, error.line(), error.column(), error.what());
    }
}

// Where each column is in the rows, npos for none.
using Layout = std::array<std::size_t, kColumnCount>;
constexpr std::size_t kNone = std::string::npos;

Layout ReadHeader(const CsvRow& header, std::string_view name)
{
    Layout layout;
    layout.fill(kNone);
    for (std::size_t i = 0; i < header.count; ++i) {
        const std::string_view text = Trimmed(header.fields[i]);
        const auto known = std::ranges::find(kColumnNames, text);
        if (known == kColumnNames.end()) {
            std::string list;
            for (const char* column : kColumnNames)
                list += (list.empty() ? "" : ", ") + std::string(column);
            FailAt(name, header.lines[i], i + 1,
                   Tr("weather", "неизвестный столбец %1; столбцы: %2").Arg(Quoted(text)).Arg(list));
        }
        std::size_t& place = layout[static_cast<std::size_t>(known - kColumnNames.begin())];
        if (place != kNone) {
            FailAt(name, header.lines[i], i + 1,
                   Tr("weather", "столбец %1 повторяется: он уже есть в поле %2")
                       .Arg(Quoted(text))
                       .Arg(place + 1));
        }
        place = i;
    }
    const auto lacks = [&](Column column) {
        throw WeatherError(std::string(name) + ": " +
                           Tr("weather", "нет столбца %1").Arg(Quoted(kColumnNames[column])));
    };
    for (const Column column : {Date, Hour, Direction, Speed, Temperature}) {
        if (layout[column] == kNone)
            lacks(column);
    }
    const bool cover = layout[Cover] != kNone || layout[Ceiling] != kNone;
    if (layout[Class] != kNone && cover) {
        throw WeatherError(
            std::string(name) + ": " +
            Tr("weather", "либо столбец «class», либо столбцы «cloud-cover» и «ceiling», но не оба сразу"));
    }
    if (layout[Class] == kNone && !cover) {
        throw WeatherError(
            std::string(name) + ": " +
            Tr("weather",
               "нужен столбец «class» или столбцы «cloud-cover» и «ceiling», чтобы оценить класс"));
    }
    if (cover && layout[Cover] == kNone)
        lacks(Cover);
    if (cover && layout[Ceiling] == kNone)
        lacks(Ceiling);
    return layout;
}

class RowReader {
public:
    RowReader(const CsvRow& row, const Layout& layout, std::string_view name)
        : row_(row), layout_(layout), name_(name)
    {
    }

    bool Has(Column column) const { return layout_[column] != kNone; }
    std::string_view Text(Column column) const { return Trimmed(row_.fields[layout_[column]]); }

    [[noreturn]] void Fail(Column column, const std::string& message) const
    {
        FailAt(name_, row_.lines[layout_[column]], layout_[column] + 1, message);
    }

    // The cell's number; nullopt when it is empty; an error when it is no number.
    std::optional<double> Number(Column column) const
    {
        const std::string_view text = Text(column);
        if (text.empty())
            return std::nullopt;
        const std::optional<double> value = DecimalNumber(text);
        if (!value)
            Fail(column, Tr("weather", "не число: %1").Arg(Quoted(text)));
        return value;
    }

private:
    const CsvRow& row_;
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
        cells.Fail(Date, Tr("weather", "не дата вида ГГГГ-ММ-ДД: %1").Arg(Quoted(text)));
    return {part(0, 4), part(5, 2), part(8, 2)};
}

int ReadHour(const RowReader& cells)
{
    const std::string_view text = cells.Text(Hour);
    if (text.empty() || text.size() > 2 || !std::ranges::all_of(text, [](char c) { return c >= '0' && c <= '9'; }) ||
        std::atoi(std::string(text).c_str()) < 1 || std::atoi(std::string(text).c_str()) > 24)
        cells.Fail(Hour, Tr("weather", "час — целое число от 1 до 24, а не %1").Arg(Quoted(text)));
    return std::atoi(std::string(text).c_str());
}

} // namespace

std::vector<WeatherHour> ParseCsvWeather(std::string_view text, std::string_view name,
                                         const WeatherSite& site)
{
    TextBuffer buffer(text);
    std::istream in(&buffer);
    CsvReader rows(in, kMaxField);
    CsvRow row;
    if (!NextRow(rows, row, name))
        throw WeatherError(std::string(name) + ": " +
                           Tr("weather", "файл пуст: нет строки с названиями столбцов"));
    const Layout layout = ReadHeader(row, name);
    const std::size_t columns = row.count;
    const bool estimate = layout[Class] == kNone;
    if (estimate)
        RequireLocation(name, site);

    HourSeries series(name);
    while (NextRow(rows, row, name)) {
        if (row.count == 0)
            continue;
        if (row.count != columns) {
            const std::size_t at = std::min(row.count, columns);
            FailAt(name, row.lines[std::min(at, row.count - 1)], at + 1,
                   Tr("weather", "в строке полей: %1, а в заголовке %2").Arg(row.count).Arg(columns));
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
                cells.Fail(
                    Class,
                    Tr("weather", "класс устойчивости — буква от A до G, а не %1").Arg(Quoted(letter)));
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
        series.Add(std::move(weather), number, row.lines[layout[Date]], layout[Date] + 1);
    }
    return series.Take();
}

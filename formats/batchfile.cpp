#include "batchfile.h"

#include <algorithm>
#include <cerrno>
#include <csv.h>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <filesystem>
#include <fstream>

#include "errors.h"

namespace {

// A field may hold at most this many bytes: more is no number and no class,
// and a file of one endless field must not take the memory.
constexpr std::size_t kMaxField = 1 << 20;

void* CappedRealloc(void* block, std::size_t size)
{
    // libcsv asks for its field buffer plus one block of growth.
    return size > kMaxField + 1024 ? nullptr : std::realloc(block, size);
}

[[noreturn]] void Refuse(const Origin& origin, const std::string& message)
{
    throw InputError(origin.text() + ": " + message);
}

std::string Quoted(std::string_view text)
{
    return "«" + std::string(text) + "»";
}

std::string KeyList()
{
    std::string list;
    for (const ScenarioKeyInfo& info : AllScenarioKeys())
        list += (list.empty() ? "" : ", ") + std::string(info.name);
    return list;
}

// "5 полей", "1 поле", "3 поля".
std::string FieldCount(std::size_t n)
{
    const std::size_t last = n % 10;
    const bool teen = n % 100 >= 11 && n % 100 <= 14;
    const char* word = teen || last == 0 || last >= 5 ? "полей" : last == 1 ? "поле" : "поля";
    return std::to_string(n) + " " + word;
}

} // namespace

// The rows of CSV text as libcsv finds them, with the line of each field.
//
// The text goes to libcsv one line at a time (and split at the end of each
// block read), so that the line being parsed is known whenever libcsv
// reports a field. Nothing is thrown inside libcsv's callbacks, which
// are called from C: they only collect, and the rows are looked at after
// each call returns.
class BatchFile::Scan {
public:
    struct RawRow {
        std::vector<std::string> fields;  // the first kKeptFields
        std::vector<std::size_t> lines;   // where each field kept began
        std::size_t count = 0;            // of all fields
    };

    // More fields than keys make the row wrong whatever they hold.
    static constexpr std::size_t kKeptFields = kScenarioKeyCount + 1;

    Scan(std::istream& in, std::string_view name) : in_(in), name_(name), block_(1 << 16)
    {
        csv_init(&parser_, CSV_STRICT | CSV_STRICT_FINI);
        csv_set_realloc_func(&parser_, &CappedRealloc);
    }
    ~Scan() { csv_free(&parser_); }
    Scan(const Scan&) = delete;
    Scan& operator=(const Scan&) = delete;

    // The next row into row; false after the last one.
    bool Next(RawRow& row)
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
        if (position_ == size_) {
            Fill();
            if (size_ == 0) {
                StartPiece();
                if (csv_fini(&parser_, &OnField, &OnRow, this) != 0)
                    Malformed("кавычка поля не закрыта");
                finished_ = true;
                return;
            }
        }
        const char* begin = block_.data() + position_;
        const char* end = block_.data() + size_;
        // One line: up to and with its line break, "\n", "\r\n" or a lone "\r"
        // as libcsv takes them. The "\n" of a "\r\n" split between two
        // blocks ends no further line.
        const bool splitBreak = lastWasCr_ && *begin == '\n';
        lastWasCr_ = false;
        const char* stop = splitBreak ? begin + 1 : std::find_if(begin, end, [](char c) {
            return c == '\n' || c == '\r';
        });
        bool breaks = false;
        if (!splitBreak && stop != end) {
            breaks = true;
            if (*stop == '\r' && stop + 1 == end)
                lastWasCr_ = true;
            else if (*stop == '\r' && stop[1] == '\n')
                ++stop;
            ++stop;
        }
        const auto length = static_cast<std::size_t>(stop - begin);
        StartPiece();
        if (csv_parse(&parser_, begin, length, &OnField, &OnRow, this) != length) {
            Malformed(csv_error(&parser_) == CSV_EPARSE
                          ? "кавычка внутри поля без кавычек или знаки после закрывающей кавычки"
                          : "поле длиннее 1 МиБ");
        }
        // A field begun on this line and going on past it starts here.
        if (InField() && (!continuing_ || !firstInPiece_))
            fieldLine_ = line_;
        position_ += length;
        if (breaks)
            ++line_;
    }

    // Between two calls of libcsv: whether a field is begun and not yet ended
    // (a quoted field with a line break, or one split between two blocks).
    bool InField() const { return parser_.quoted != 0 || parser_.entry_pos > 0; }

    void StartPiece()
    {
        continuing_ = InField();
        firstInPiece_ = true;
    }

    // The line the field being parsed began on.
    std::size_t FieldLine() const { return continuing_ && firstInPiece_ ? fieldLine_ : line_; }

    void Fill()
    {
        position_ = 0;
        in_.read(block_.data(), static_cast<std::streamsize>(block_.size()));
        size_ = static_cast<std::size_t>(in_.gcount());
        if (in_.bad())
            throw InputError(std::string(name_) + ": не удалось прочитать файл: " +
                             SystemErrorText(errno));
        if (first_) {
            first_ = false;
            if (size_ >= 3 && std::memcmp(block_.data(), "\xEF\xBB\xBF", 3) == 0)
                position_ = 3;
        }
    }

    [[noreturn]] void Malformed(const char* what)
    {
        Refuse({name_, FieldLine(), current_.count + 1}, std::string("неверная запись CSV: ") + what);
    }

    static void OnField(void* text, std::size_t length, void* data)
    {
        Scan& self = *static_cast<Scan*>(data);
        RawRow& row = self.current_;
        if (row.count++ < kKeptFields) {
            row.fields.emplace_back(text ? static_cast<const char*>(text) : "", length);
            row.lines.push_back(self.FieldLine());
        }
        self.firstInPiece_ = false;
    }

    static void OnRow(int, void* data)
    {
        Scan& self = *static_cast<Scan*>(data);
        self.done_.push_back(std::move(self.current_));
        self.current_ = RawRow{};
    }

    std::istream& in_;
    std::string_view name_;
    csv_parser parser_{};
    std::vector<char> block_;
    std::size_t position_ = 0;
    std::size_t size_ = 0;
    bool first_ = true;
    bool finished_ = false;
    bool lastWasCr_ = false;
    bool continuing_ = false;   // the piece began inside a field
    bool firstInPiece_ = true;  // no field has ended in the piece yet
    std::size_t fieldLine_ = 1; // where the field going on from an earlier line began
    std::size_t line_ = 1;
    RawRow current_;
    std::deque<RawRow> done_;
};

BatchFile BatchFile::Open(const std::string& path, const ScenarioValues& defaults,
                          const ScenarioNeeds& needs)
{
    // A folder opens as an empty file.
    std::error_code error;
    if (std::filesystem::is_directory(path, error))
        throw InputError(path + ": не удалось прочитать файл: " + SystemErrorText(EISDIR));
    auto in = std::make_unique<std::ifstream>(path, std::ios::binary);
    if (!*in)
        throw InputError(path + ": не удалось прочитать файл: " + SystemErrorText(errno));
    return BatchFile(std::move(in), path, defaults, needs);
}

BatchFile::BatchFile(std::unique_ptr<std::istream> in, std::string name,
                     const ScenarioValues& defaults, const ScenarioNeeds& needs)
    : in_(std::move(in)), name_(std::move(name))
{
    Scan scan(*in_, name_);
    Scan::RawRow header;
    if (!scan.Next(header))
        throw InputError(name_ + ": файл пуст: нет строки с названиями столбцов");
    for (std::size_t i = 0; i < header.fields.size(); ++i) {
        const Origin origin{name_, header.lines[i], i + 1};
        const std::optional<ScenarioKey> key = FindScenarioKey(header.fields[i]);
        if (!key) {
            Refuse(origin, "неизвестный столбец " + Quoted(header.fields[i]) + "; столбцы: " +
                               KeyList());
        }
        const auto earlier = std::ranges::find(columns_, *key);
        if (earlier != columns_.end()) {
            Refuse(origin, "столбец " + Quoted(header.fields[i]) + " повторяется: он уже есть в поле " +
                               std::to_string(earlier - columns_.begin() + 1));
        }
        columns_.push_back(*key);
    }

    for (const ScenarioKey key : RequiredKeys(needs)) {
        if (!defaults[key] && std::ranges::find(columns_, key) == columns_.end()) {
            throw InputError(name_ + ": нет столбца " + Quoted(InfoOf(key).name) + ", и " +
                             MissingValueMessage(key));
        }
    }
    base_.scenario.urban = 1;
    base_.scenario.windHeight = 10;
    for (const ScenarioKeyInfo& info : AllScenarioKeys()) {
        const std::optional<GivenValue>& given = defaults[info.key];
        const bool weather = info.key == ScenarioKey::WindSpeed || info.key == ScenarioKey::Class;
        if (!given || (weather && !needs.weather) || std::ranges::find(columns_, info.key) != columns_.end())
            continue;
        CheckValue(info.key, given->value, Origin{given->origin});
        AssignValue(info.key, given->value, base_.scenario, base_.receptor);
    }

    rows_ = Read(scan, {});
    in_->clear();
    in_->seekg(0);
    if (!*in_)
        throw InputError(name_ + ": не удалось прочитать файл ещё раз");
}

BatchFile::~BatchFile() = default;
BatchFile::BatchFile(BatchFile&&) noexcept = default;
BatchFile& BatchFile::operator=(BatchFile&&) noexcept = default;

void BatchFile::ForEachRow(const std::function<bool(const Row&)>& onRow)
{
    Scan scan(*in_, name_);
    Scan::RawRow header;
    scan.Next(header);
    Read(scan, onRow);
    in_->clear();
    in_->seekg(0);
}

std::size_t BatchFile::Read(Scan& scan, const std::function<bool(const Row&)>& onRow)
{
    Scan::RawRow raw;
    Row row;
    std::size_t count = 0;
    while (scan.Next(raw)) {
        if (raw.count != columns_.size()) {
            const std::size_t first = std::min(raw.count, columns_.size());
            const std::size_t line = raw.lines.empty() ? 0 : raw.lines[std::min(first, raw.lines.size() - 1)];
            Refuse({name_, line, first + 1}, "в строке " + FieldCount(raw.count) + ", а в заголовке " +
                                                 std::to_string(columns_.size()));
        }
        row.line = raw.lines.front();
        row.cells.clear();
        row.checked = base_;
        for (std::size_t i = 0; i < columns_.size(); ++i) {
            const ScenarioKey key = columns_[i];
            const Origin origin{name_, raw.lines[i], i + 1};
            ScenarioValue value = InfoOf(key).text ? ScenarioValue(std::move(raw.fields[i]))
                                                   : ScenarioValue(ReadValue(raw.fields[i], origin));
            CheckValue(key, value, origin);
            AssignValue(key, value, row.checked.scenario, row.checked.receptor);
            row.cells.push_back(std::move(value));
        }
        ++count;
        if (onRow && !onRow(row))
            break;
    }
    return count;
}

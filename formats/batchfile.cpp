#include "formats/batchfile.h"

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <fstream>
#include <system_error>

#include "csv/csverror.h"
#include "csv/csvreader.h"
#include "formats/errors.h"
#include "text/messages.h"
#include "text/text.h"

namespace {

// A field may hold at most this many bytes: more is no number and no class,
// and a file of one endless field must not take the memory.
constexpr std::size_t kMaxField = 1 << 20;

// More fields than keys make the row wrong whatever they hold.
constexpr std::size_t kKeptFields = kScenarioKeyCount + 1;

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
    const Text word = teen || last == 0 || last >= 5 ? Tr("formats", "%1 полей")
                      : last == 1                    ? Tr("formats", "%1 поле")
                                                     : Tr("formats", "%1 поля");
    return Text(word).Arg(n);
}

// The next row of the file into row, false after the last one.
bool NextRow(CsvReader& reader, CsvRow& row, const std::string& name)
{
    try {
        return reader.Next(row);
    } catch (const CsvError& error) {
        Refuse({name, error.line(), error.column()}, error.what());
    } catch (const std::system_error& error) {
        throw InputError(
            name + ": " +
            Tr("formats", "не удалось прочитать файл: %1").Arg(SystemErrorText(error.code().value())));
    }
}

} // namespace

BatchFile BatchFile::Open(const std::string& path, const ScenarioValues& defaults,
                          const ScenarioNeeds& needs)
{
    // A folder opens as an empty file.
    std::error_code error;
    if (std::filesystem::is_directory(path, error))
        throw InputError(path + ": " +
                         Tr("formats", "не удалось прочитать файл: %1").Arg(SystemErrorText(EISDIR)));
    auto in = std::make_unique<std::ifstream>(path, std::ios::binary);
    if (!*in)
        throw InputError(path + ": " +
                         Tr("formats", "не удалось прочитать файл: %1").Arg(SystemErrorText(errno)));
    return BatchFile(std::move(in), path, defaults, needs);
}

BatchFile::BatchFile(std::unique_ptr<std::istream> in, std::string name,
                     const ScenarioValues& defaults, const ScenarioNeeds& needs)
    : in_(std::move(in)), name_(std::move(name))
{
    CsvReader reader(*in_, kMaxField, kKeptFields);
    CsvRow header;
    if (!NextRow(reader, header, name_))
        throw InputError(name_ + ": " + Tr("formats", "файл пуст: нет строки с названиями столбцов"));
    for (std::size_t i = 0; i < header.fields.size(); ++i) {
        const Origin origin{name_, header.lines[i], i + 1};
        const std::optional<ScenarioKey> key = FindScenarioKey(header.fields[i]);
        if (!key) {
            Refuse(origin, Tr("formats", "неизвестный столбец %1; столбцы: %2")
                               .Arg(Quoted(header.fields[i]))
                               .Arg(KeyList()));
        }
        const auto earlier = std::ranges::find(columns_, *key);
        if (earlier != columns_.end()) {
            Refuse(origin, Tr("formats", "столбец %1 повторяется: он уже есть в поле %2")
                               .Arg(Quoted(header.fields[i]))
                               .Arg(earlier - columns_.begin() + 1));
        }
        columns_.push_back(*key);
    }

    for (const ScenarioKey key : RequiredKeys(needs)) {
        if (!defaults[key] && std::ranges::find(columns_, key) == columns_.end()) {
            throw InputError(name_ + ": " +
                             Tr("formats", "нет столбца %1, и %2")
                                 .Arg(Quoted(InfoOf(key).name))
                                 .Arg(MissingValueMessage(key)));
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

    rows_ = Read(reader, {});
    in_->clear();
    in_->seekg(0);
    if (!*in_)
        throw InputError(name_ + ": " + Tr("formats", "не удалось прочитать файл ещё раз"));
}

BatchFile::~BatchFile() = default;
BatchFile::BatchFile(BatchFile&&) noexcept = default;
BatchFile& BatchFile::operator=(BatchFile&&) noexcept = default;

void BatchFile::ForEachRow(const std::function<bool(const Row&)>& onRow)
{
    CsvReader reader(*in_, kMaxField, kKeptFields);
    CsvRow header;
    NextRow(reader, header, name_);
    Read(reader, onRow);
    in_->clear();
    in_->seekg(0);
}

std::size_t BatchFile::Read(CsvReader& reader, const std::function<bool(const Row&)>& onRow)
{
    CsvRow raw;
    Row row;
    std::size_t count = 0;
    while (NextRow(reader, raw, name_)) {
        if (raw.count != columns_.size()) {
            const std::size_t first = std::min(raw.count, columns_.size());
            const std::size_t line = raw.lines.empty() ? 0 : raw.lines[std::min(first, raw.lines.size() - 1)];
            Refuse({name_, line, first + 1}, Tr("formats", "в строке %1, а в заголовке %2")
                                                 .Arg(FieldCount(raw.count))
                                                 .Arg(columns_.size()));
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

#include "csv/csvreader.h"

#include <algorithm>
#include <cerrno>
#include <csv.h>
#include <cstdlib>
#include <cstring>
#include <system_error>

#include "csv/csverror.h"
#include "text/text.h"

// The text goes to libcsv one line at a time (and split at the end of each
// block read), so that the line being parsed is known whenever libcsv
// reports a field. Nothing is thrown inside libcsv's callbacks, which are
// called from C: they only collect, and the rows are looked at after each
// call returns.

namespace {

constexpr std::size_t kBlock = 1 << 16;
// libcsv grows a field's buffer by a fixed step, 128 bytes unless told: a
// field of a megabyte then costs thousands of reallocations, each copying the
// whole field, which is quadratic and takes over a minute under
// AddressSanitizer.
constexpr std::size_t kFieldGrowth = 1 << 16;

// libcsv's realloc hook takes no data of its own, so the cap of the parser
// being called is set here right before every call into libcsv.
thread_local std::size_t tFieldCap = 0;

void* CappedRealloc(void* block, std::size_t size)
{
    // libcsv asks for its field buffer plus one step of growth, and halves
    // the step while it is refused: the buffer stops just above the cap.
    return size > tFieldCap + 1024 ? nullptr : std::realloc(block, size);
}

// "64 КиБ", "1 МиБ".
std::string SizeText(std::size_t bytes)
{
    constexpr std::size_t kMiB = 1 << 20;
    return bytes % kMiB == 0 ? Tr("csv", "%1 МиБ").Arg(bytes / kMiB) : Tr("csv", "%1 КиБ").Arg(bytes / 1024);
}

} // namespace

CsvReader::CsvReader(std::istream& in, std::size_t maxField, std::size_t keptFields)
    : in_(in), maxField_(maxField), keptFields_(keptFields), parser_(std::make_unique<csv_parser>()),
      block_(kBlock)
{
    csv_init(parser_.get(), CSV_STRICT | CSV_STRICT_FINI);
    csv_set_realloc_func(parser_.get(), &CappedRealloc);
    csv_set_blk_size(parser_.get(), kFieldGrowth);
}

CsvReader::~CsvReader() { csv_free(parser_.get()); }

bool CsvReader::Next(CsvRow& row)
{
    while (done_.empty() && !finished_)
        Advance();
    if (done_.empty())
        return false;
    row = std::move(done_.front());
    done_.pop_front();
    return true;
}

void CsvReader::Advance()
{
    if (position_ == size_) {
        Fill();
        if (size_ == 0) {
            StartPiece();
            tFieldCap = maxField_;
            if (csv_fini(parser_.get(), &OnField, &OnRow, this) != 0)
                Malformed(Tr("csv", "кавычка поля не закрыта"));
            finished_ = true;
            return;
        }
    }
    const char* begin = block_.data() + position_;
    const char* end = block_.data() + size_;
    // One line: up to and with its line break, "\n", "\r\n" or a lone "\r"
    // as libcsv takes them. The "\n" of a "\r\n" split between two blocks
    // ends no further line.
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
    tFieldCap = maxField_;
    if (csv_parse(parser_.get(), begin, length, &OnField, &OnRow, this) != length) {
        Malformed(csv_error(parser_.get()) == CSV_EPARSE
                      ? Tr("csv", "кавычка внутри поля без кавычек или знаки после закрывающей кавычки")
                      : Tr("csv", "поле длиннее %1").Arg(SizeText(maxField_)));
    }
    // A field begun on this line and going on past it starts here.
    if (InField() && (!continuing_ || !firstInPiece_))
        fieldLine_ = line_;
    position_ += length;
    if (breaks)
        ++line_;
}

void CsvReader::Fill()
{
    position_ = 0;
    in_.read(block_.data(), static_cast<std::streamsize>(block_.size()));
    size_ = static_cast<std::size_t>(in_.gcount());
    if (in_.bad())
        throw std::system_error(errno, std::generic_category());
    if (first_) {
        first_ = false;
        if (size_ >= 3 && std::memcmp(block_.data(), "\xEF\xBB\xBF", 3) == 0)
            position_ = 3;
    }
}

bool CsvReader::InField() const { return parser_->quoted != 0 || parser_->entry_pos > 0; }

void CsvReader::StartPiece()
{
    continuing_ = InField();
    firstInPiece_ = true;
}

std::size_t CsvReader::FieldLine() const { return continuing_ && firstInPiece_ ? fieldLine_ : line_; }

void CsvReader::Malformed(const std::string& what) const
{
    throw CsvError(FieldLine(), current_.count + 1, Tr("csv", "неверная запись CSV: %1").Arg(what));
}

void CsvReader::OnField(void* text, std::size_t length, void* data)
{
    CsvReader& self = *static_cast<CsvReader*>(data);
    CsvRow& row = self.current_;
    if (row.count++ < self.keptFields_) {
        row.fields.emplace_back(text ? static_cast<const char*>(text) : "", length);
        row.lines.push_back(self.FieldLine());
    }
    self.firstInPiece_ = false;
}

void CsvReader::OnRow(int, void* data)
{
    CsvReader& self = *static_cast<CsvReader*>(data);
    self.done_.push_back(std::move(self.current_));
    self.current_ = CsvRow{};
}

#ifndef VELTRANE_CSV_CSVREADER_H
#define VELTRANE_CSV_CSVREADER_H

// The rows of a CSV stream as libcsv reads them (strict quoting), with the
// line each field began on. The stream is read in blocks of 64 KiB, so the
// memory taken is the same whatever its length: one block, one field of at
// most maxField bytes and the fields kept of the rows being handed out.
//
// Fields are separated by commas and rows by "\n", "\r\n" or a lone "\r", a
// line break each for the line count, even where a "\r\n" is split between
// two blocks. A field in quotes may hold commas, quotes doubled ("") and line
// breaks. Empty lines give no row. A UTF-8 byte order mark at the start is
// skipped.
//
// With keptFields 2, the text
//
//   a,b,c\r\n
//   "x
//   y",2\n
//   \n
//   3
//
// gives the rows {fields {"a", "b"}, lines {1, 1}, count 3},
// {fields {"x\ny", "2"}, lines {2, 3}, count 2} and
// {fields {"3"}, lines {5}, count 1}.
//
// Next throws CsvError (csverror.h) at the line where the field at fault
// began and the column of its number in the row, counted over all fields:
//   "a,\"b" (at the end)   1:2 "неверная запись CSV: кавычка поля не закрыта"
//   "a,b\"c" or "\"a\"b"   1:2 and 1:1 "неверная запись CSV: кавычка внутри поля
//                          без кавычек или знаки после закрывающей кавычки"
//   a field over maxField  "неверная запись CSV: поле длиннее 64 КиБ" for a
//                          maxField of 1 << 16, "... 1 МиБ" for 1 << 20
// and std::system_error with the errno of a read that failed (in.bad()).
// After an error the reader is of no further use.

#include <cstddef>
#include <deque>
#include <istream>
#include <limits>
#include <memory>
#include <string>
#include <vector>

struct csv_parser;

struct CsvRow {
    std::vector<std::string> fields; // the first keptFields of the row's fields
    std::vector<std::size_t> lines;  // the line each kept field began on, from 1
    std::size_t count = 0;           // of all the row's fields
};

class CsvReader {
public:
    // Reads in from where it stands. maxField (bytes) is a positive whole
    // number of KiB, or of MiB to be named in MiB; a field may be up to about
    // a KiB longer before it is refused.
    CsvReader(std::istream& in, std::size_t maxField,
              std::size_t keptFields = std::numeric_limits<std::size_t>::max());
    ~CsvReader();
    CsvReader(const CsvReader&) = delete;
    CsvReader& operator=(const CsvReader&) = delete;

    // The next row into row; false after the last one.
    bool Next(CsvRow& row);

private:
    void Advance();
    void Fill();
    // Between two calls of libcsv: whether a field is begun and not yet ended
    // (a quoted field with a line break, or one split between two blocks).
    bool InField() const;
    void StartPiece();
    // The line the field being parsed began on.
    std::size_t FieldLine() const;
    [[noreturn]] void Malformed(const std::string& what) const;

    static void OnField(void* text, std::size_t length, void* data);
    static void OnRow(int, void* data);

    std::istream& in_;
    std::size_t maxField_;
    std::size_t keptFields_;
    std::unique_ptr<csv_parser> parser_;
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
    CsvRow current_;
    std::deque<CsvRow> done_;
};

#endif

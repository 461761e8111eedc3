#ifndef VELTRANE_CSV_CSVERROR_H
#define VELTRANE_CSV_CSVERROR_H

#include <cstddef>
#include <stdexcept>
#include <string>

// CSV text that is no valid record (CsvReader, csvreader.h). what() is the
// message alone ("неверная запись CSV: кавычка поля не закрыта"); line and
// column say where, both counted from 1, the column being the number of the
// field in its row. Each reader of a file puts them into its own error.
class CsvError : public std::runtime_error {
public:
    CsvError(std::size_t line, std::size_t column, const std::string& message)
        : std::runtime_error(message), line_(line), column_(column)
    {
    }

    std::size_t line() const { return line_; }
    std::size_t column() const { return column_; }

private:
    std::size_t line_;
    std::size_t column_;
};

#endif

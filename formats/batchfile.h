#ifndef VELTRANE_FORMATS_BATCHFILE_H
#define VELTRANE_FORMATS_BATCHFILE_H

// Batch files: CSV with a header row of scenario keys (AllScenarioKeys, the
// receptor's downwind, crosswind and receptor-height among them) and one
// scenario with its receptor per row, for example
//
//   emission,stack-height,class,downwind
//   100,50,D,1000
//   "62,7",45,F,2500
//
// Fields are separated by commas; a field with a comma (a decimal comma) is
// quoted. Numbers are read by the calculator's reading, an empty cell as 0
// like an empty field of the calculator. A value no column gives comes from
// the defaults (the command line over the scenario file). The first line of
// the file may start with a UTF-8 byte order mark; empty lines are skipped.
//
// The file is read twice, in constant memory whatever its length: once when
// it is opened, to check everything before any work is done, and once more to
// hand out the rows.

#include <cstddef>
#include <functional>
#include <istream>
#include <memory>
#include <string>
#include <vector>

#include "formats/scenariovalues.h"

class CsvReader;

class BatchFile {
public:
    // Reads the file at path through (BatchFile over it, named path). Throws
    // InputError "path: не удалось прочитать файл: ..." when it cannot be read.
    static BatchFile Open(const std::string& path, const ScenarioValues& defaults,
                          const ScenarioNeeds& needs);

    // Reads in through and checks it whole; in must be seekable, to be read
    // again. Throws InputError, LINE and COLUMN counted from 1, COLUMN being
    // the number of the field in its row:
    //   "name: файл пуст: нет строки с названиями столбцов"
    //   "name:1:3: неизвестный столбец «stack_height»; столбцы: emission, ..."
    //   "name:1:4: столбец «emission» повторяется: он уже есть в поле 1"
    //   "name: нет столбца «downwind», и не задано значение --downwind (...)"
    //     (for a key that needs asks for)
    //   "name:7:5: в строке 5 полей, а в заголовке 4" (COLUMN is the first
    //     field too many or missing)
    //   "name:3:2: '1x' is not a valid floating point value", and every other
    //     refusal of ReadValue and CheckValue for a cell
    //   "name:4:1: неверная запись CSV: ..." for a stray quote, an unclosed
    //     quoted field or a field longer than a mebibyte
    //   a default that CheckValue refuses, with the default's own origin.
    BatchFile(std::unique_ptr<std::istream> in, std::string name, const ScenarioValues& defaults,
              const ScenarioNeeds& needs);
    ~BatchFile();
    BatchFile(BatchFile&&) noexcept;
    BatchFile& operator=(BatchFile&&) noexcept;

    // The keys of the columns, in the order of the header.
    const std::vector<ScenarioKey>& columns() const { return columns_; }
    // The number of rows below the header.
    std::size_t rows() const { return rows_; }

    struct Row {
        std::size_t line = 0;             // of the row's first field
        std::vector<ScenarioValue> cells; // one per column, as read
        CheckedScenario checked;          // the defaults with the cells in their places
    };

    // Reads the rows again and calls onRow for each, in order, while it
    // returns true. Throws InputError as the constructor does, should the
    // file have changed since.
    void ForEachRow(const std::function<bool(const Row&)>& onRow);

private:
    // The rows after the header, checked; each goes to onRow when it is given.
    // Returns how many were read.
    std::size_t Read(CsvReader& reader, const std::function<bool(const Row&)>& onRow);

    std::unique_ptr<std::istream> in_;
    std::string name_;
    std::vector<ScenarioKey> columns_;
    CheckedScenario base_;
    std::size_t rows_ = 0;
};

#endif

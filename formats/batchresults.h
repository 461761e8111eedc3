#ifndef VELTRANE_FORMATS_BATCHRESULTS_H
#define VELTRANE_FORMATS_BATCHRESULTS_H

// The results of a batch file, written row by row as they are computed: the
// input's columns (their values as read: numbers in the shortest text that
// reads back to the same double, the words as given), then "concentration"
// and "error"; with the maximum also "max-x" and "max-concentration".

#include <optional>
#include <ostream>
#include <span>
#include <string>
#include <vector>

#include "formats/outputformat.h"
#include "formats/scenariovalues.h"
#include "formats/tablewriter.h"

struct BatchResult {
    std::optional<long double> concentration; // at the row's receptor; none when it faulted
    std::optional<Maximum> maximum;           // when asked for and found
    std::string error;                        // what went wrong, empty when nothing did
};

// CSV: a header and one line per row, an empty field for a value not
// computed. JSON: a list of one object per row, the input's keys and then
// "concentration" and "max-x"/"max-concentration" where computed and "error"
// where something faulted:
//   [{"emission": 100, "class": "D", "downwind": 1000, "concentration": 288.78...},
//    {"emission": 100, "class": "D", "downwind": -5, "error": "Invalid floating point operation"}]
// Table: the columns with their units, aligned (TableWriter).
class BatchWriter {
public:
    BatchWriter(std::ostream& out, const OutputStyle& style, std::vector<ScenarioKey> columns,
                bool withMaximum);

    // cells: the row's values, one per column.
    void Row(std::span<const ScenarioValue> cells, const BatchResult& result);

    // Ends the output (the JSON list, the held-back rows of a table).
    void Finish();

private:
    std::ostream& out_;
    OutputStyle style_;
    std::vector<ScenarioKey> columns_;
    bool withMaximum_;
    std::optional<TableWriter> table_;
    bool first_ = true;
};

#endif

#ifndef VELTRANE_TESTS_FORMATS_CSVROWS_H
#define VELTRANE_TESTS_FORMATS_CSVROWS_H

// The tests read the program's CSV with a real CSV reader, libcsv, not with
// the program's own code.

#include <string>
#include <string_view>
#include <vector>

// The rows of text, each a list of its fields, as libcsv reads them in strict
// mode (empty lines end no row). Fails the calling test on malformed CSV.
std::vector<std::vector<std::string>> CsvRows(std::string_view text);

#endif

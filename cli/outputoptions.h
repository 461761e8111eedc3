#ifndef VELTRANE_CLI_OUTPUTOPTIONS_H
#define VELTRANE_CLI_OUTPUTOPTIONS_H

// --format table|csv|json and -o/--output FILE: the form of the results and
// where they go.

#include <CLI/CLI.hpp>
#include <QString>
#include <string>

#include "formats/outputformat.h"

class OutputOptions {
public:
    explicit OutputOptions(CLI::App& command);
    OutputOptions(const OutputOptions&) = delete;
    OutputOptions& operator=(const OutputOptions&) = delete;

    // The format asked for, with the decimal mark of the user's locale for
    // tables. Throws InputError
    // "--format: нужно table, csv или json, а не «xml»".
    OutputStyle Style() const;

    // The file of -o, empty for standard output.
    QString Path() const;

private:
    std::string format_ = "table";
    std::string path_;
};

#endif

#ifndef VELTRANE_CLI_COMMAND_H
#define VELTRANE_CLI_COMMAND_H

// The commands of veltrane-cli (point, profile, max, worst, grid, batch,
// site, weather):
// each a subcommand of the command line with its options, and its run.

#include <CLI/CLI.hpp>
#include <functional>
#include <memory>
#include <ostream>
#include <string>

#include "formats/outputfile.h"
#include "formats/outputformat.h"
#include "pictures/pictures.h"

class OutputOptions;
class PlotOption;

class Command {
public:
    virtual ~Command() = default;
    Command(const Command&) = delete;
    Command& operator=(const Command&) = delete;

    CLI::App* app() const { return app_; }

    // Runs the command once the command line is parsed and returns its exit
    // status: kExitComputed, or kExitFaulted when some value faulted (a
    // message on standard error says so). Throws InputError for a usage
    // error, OutputError or InterruptedError; nothing is written then.
    virtual int Run() = 0;

protected:
    explicit Command(CLI::App* app) : app_(app) {}

private:
    CLI::App* app_;
};

std::unique_ptr<Command> MakePointCommand(CLI::App& program);
std::unique_ptr<Command> MakeProfileCommand(CLI::App& program);
std::unique_ptr<Command> MakeMaxCommand(CLI::App& program);
std::unique_ptr<Command> MakeWorstCommand(CLI::App& program);
std::unique_ptr<Command> MakeGridCommand(CLI::App& program);
std::unique_ptr<Command> MakeBatchCommand(CLI::App& program);
std::unique_ptr<Command> MakeSiteCommand(CLI::App& program);
std::unique_ptr<Command> MakeWeatherCommand(CLI::App& program);

// A message on standard error: "veltrane-cli: " and message.
void Tell(const std::string& message);

// Where a command's results go, opened before the work so that an output
// that cannot be written stops the run at once. Finish puts the results in
// place after the picture; a run that fails or is interrupted before leaves
// no file at all.
class Results {
public:
    // Opens the output of options (OutputFile). Throws InputError for an
    // unknown format, OutputError.
    explicit Results(const OutputOptions& options);

    std::ostream& stream() { return file_.stream(); }
    const OutputStyle& style() const { return style_; }

    // Saves the picture that picture returns when plot (if any) was asked
    // for, then puts the output (and extra, when given) in place. Throws
    // OutputError, InterruptedError.
    void Finish(const PlotOption* plot, const std::function<Picture()>& picture,
                OutputFile* extra = nullptr);

private:
    OutputStyle style_;
    OutputFile file_;
};

#endif

#ifndef VELTRANE_TESTS_CLI_RUN_H
#define VELTRANE_TESTS_CLI_RUN_H

// Runs the built veltrane-cli as a user would, in a process of its own, and
// collects what it wrote and how it ended.

#include <string>
#include <sys/types.h>
#include <vector>

struct CliRun {
    int status = -1;  // the exit status, or 128 + the signal that ended it
    std::string out;  // standard output
    std::string err;  // standard error
};

// veltrane-cli with args, in the C.UTF-8 locale unless environment (entries
// "NAME=value") says otherwise.
CliRun RunCli(const std::vector<std::string>& args, const std::vector<std::string>& environment = {});

// The path of the built veltrane-cli, and a run of program (a copy of it
// elsewhere, say) as RunCli runs veltrane-cli.
std::string CliPath();
CliRun RunProgram(const std::string& program, const std::vector<std::string>& args);

// The same without waiting: the process, its output going to files until
// FinishCli collects them.
struct StartedCli {
    pid_t pid;
    std::string outPath;
    std::string errPath;
};
StartedCli StartCli(const std::vector<std::string>& args,
                    const std::vector<std::string>& environment = {});
CliRun FinishCli(const StartedCli& started);

// The reference stack of the calculator as options: 100 g/s, 50 m, 1 m,
// 10 m/s, 150 °С, 5 m/s at 10 m, class D, urban, 20 °С.
std::vector<std::string> ReferenceOptions();

// A scratch folder of the test's own, empty.
std::string ScratchFolder(const std::string& name);

std::string FileText(const std::string& path);

#endif

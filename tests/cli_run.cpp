#include "tests/cli_run.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace {

std::string ScratchFile(const char* what)
{
    std::string path = testing::TempDir() + "/veltrane-cli-" + what + "-XXXXXX";
    const int fd = mkstemp(path.data());
    EXPECT_GE(fd, 0);
    close(fd);
    return path;
}

StartedCli StartProgram(const std::string& program, const std::vector<std::string>& args,
                        const std::vector<std::string>& environment)
{
    StartedCli started{0, ScratchFile("out"), ScratchFile("err")};
    std::vector<std::string> words = {program};
    words.insert(words.end(), args.begin(), args.end());
    std::vector<char*> argv;
    for (std::string& word : words)
        argv.push_back(word.data());
    argv.push_back(nullptr);

    // The environment of the tests, in a known locale, then what was asked for.
    std::vector<std::string> variables;
    for (char** e = environ; *e; ++e) {
        const std::string_view variable(*e);
        if (!variable.starts_with("LC_ALL=") && !variable.starts_with("LANG="))
            variables.emplace_back(variable);
    }
    variables.emplace_back("LC_ALL=C.UTF-8");
    for (const std::string& variable : environment) {
        const std::string name = variable.substr(0, variable.find('=') + 1);
        std::erase_if(variables, [&](const std::string& v) { return v.starts_with(name); });
        variables.push_back(variable);
    }
    std::vector<char*> envp;
    for (std::string& variable : variables)
        envp.push_back(variable.data());
    envp.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, started.outPath.c_str(),
                                     O_WRONLY | O_TRUNC, 0);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, started.errPath.c_str(),
                                     O_WRONLY | O_TRUNC, 0);
    const int error = posix_spawn(&started.pid, program.c_str(), &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    EXPECT_EQ(error, 0) << std::strerror(error);
    return started;
}

} // namespace

StartedCli StartCli(const std::vector<std::string>& args, const std::vector<std::string>& environment)
{
    return StartProgram(VELTRANE_CLI, args, environment);
}

CliRun FinishCli(const StartedCli& started)
{
    int status = 0;
    EXPECT_EQ(waitpid(started.pid, &status, 0), started.pid);
    CliRun run;
    run.status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    run.out = FileText(started.outPath);
    run.err = FileText(started.errPath);
    std::filesystem::remove(started.outPath);
    std::filesystem::remove(started.errPath);
    return run;
}

CliRun RunCli(const std::vector<std::string>& args, const std::vector<std::string>& environment)
{
    return FinishCli(StartCli(args, environment));
}

std::string CliPath()
{
    return VELTRANE_CLI;
}

CliRun RunProgram(const std::string& program, const std::vector<std::string>& args)
{
    return FinishCli(StartProgram(program, args, {}));
}

std::vector<std::string> ReferenceOptions()
{
    return {"--emission",        "100", "--stack-height",    "50", "--stack-diameter",  "1",
            "--exit-velocity",   "10",  "--gas-temperature", "150", "--wind-speed",     "5",
            "--wind-height",     "10",  "--terrain",         "urban", "--class",        "D",
            "--air-temperature", "20"};
}

std::string ScratchFolder(const std::string& name)
{
    const std::string path = testing::TempDir() + "/" + name;
    std::filesystem::remove_all(path);
    std::filesystem::create_directories(path);
    return path;
}

std::string FileText(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// veltrane-cli's exit statuses and messages: a usage error or unreadable input
// is status 2 with one message on standard error and nothing on standard
// output; a result the model cannot give is status 1.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "tests/cli_run.h"

namespace {

std::vector<std::string> With(std::vector<std::string> command, const std::vector<std::string>& more)
{
    command.insert(command.end(), more.begin(), more.end());
    return command;
}

std::vector<std::string> Reference(const std::string& command, const std::vector<std::string>& more)
{
    return With(With({command}, ReferenceOptions()), more);
}

// The reference stack's options with one of them given another value.
std::vector<std::string> Replaced(const std::string& command, const std::string& name,
                                  const std::string& value)
{
    std::vector<std::string> args = Reference(command, {});
    for (std::size_t i = 0; i + 1 < args.size(); ++i) {
        if (args[i] == name)
            args[i + 1] = value;
    }
    return args;
}

// The reference stack's options without some of them.
std::vector<std::string> Missing(const std::string& command, const std::string& name,
                                 const std::string& other = {})
{
    std::vector<std::string> args = Reference(command, {});
    for (const std::string& missing : {name, other}) {
        const auto at = std::find(args.begin(), args.end(), missing);
        if (at != args.end())
            args.erase(at, at + 2);
    }
    return args;
}

struct ErrorCase {
    std::vector<std::string> args;
    int status;
    std::string message; // the whole of standard error
};

void ExpectErrors(const std::vector<ErrorCase>& cases)
{
    for (const ErrorCase& c : cases) {
        std::string line;
        for (const std::string& arg : c.args)
            line += arg + " ";
        SCOPED_TRACE(line);
        const CliRun run = RunCli(c.args);
        EXPECT_EQ(run.status, c.status);
        EXPECT_EQ(run.err, c.message);
        EXPECT_EQ(run.out, "");
    }
}

const std::string kGrid[] = {"--x-from", "100", "--x-to", "1000", "--x-step", "100",
                             "--y-from", "-100", "--y-to", "100", "--y-step", "50"};

std::vector<std::string> Grid(const std::vector<std::string>& more)
{
    return With(Reference("grid", std::vector<std::string>(std::begin(kGrid), std::end(kGrid))), more);
}

TEST(CliErrors, ValuesTheCalculatorWouldRefuse)
{
    const std::string classes = "класс стабильности атмосферы должен быть одной из букв A, B, C, D, "
                                "E, F, а не ";
    ExpectErrors({
        {Replaced("max", "--emission", "1x"), 2,
         "veltrane-cli: --emission: '1x' is not a valid floating point value\n"},
        {Replaced("max", "--stack-height", "5,0,1"), 2,
         "veltrane-cli: --stack-height: '5.0.1' is not a valid floating point value\n"},
        {Replaced("max", "--wind-speed", "1e999"), 2, "veltrane-cli: --wind-speed: Floating point overflow\n"},
        {Replaced("max", "--emission", "0"), 2,
         "veltrane-cli: --emission: мощность выброса должна быть больше 0, а не 0\n"},
        {With(Replaced("point", "--emission", "-1,5"), {"-x", "100"}), 2,
         "veltrane-cli: --emission: мощность выброса должна быть больше 0, а не -1.5\n"},
        {Replaced("max", "--class", "d"), 2, "veltrane-cli: --class: " + classes + "«d»\n"},
        {Replaced("max", "--class", "G"), 2, "veltrane-cli: --class: " + classes + "«G»\n"},
        {Replaced("max", "--terrain", "city"), 2,
         "veltrane-cli: --terrain: тип местности должен быть urban (городской) или rural "
         "(сельский), а не «city»\n"},
        {Missing("max", "--class"), 2,
         "veltrane-cli: не задано значение --class (класс стабильности атмосферы)\n"},
        {Missing("profile", "--emission"), 2,
         "veltrane-cli: не задано значение --emission (мощность выброса, г/с)\n"},
        {Reference("point", {}), 2,
         "veltrane-cli: не задано значение --downwind (расстояние до проекции точки на ось "
         "факела, м)\n"},
        {With(Missing("worst", "--wind-speed", "--class"), {"--classes", "D", "H"}), 2,
         "veltrane-cli: --classes: " + classes + "«H»\n"},
        {Reference("profile", {"--distances", "100", "1o0"}), 2,
         "veltrane-cli: --distances: '1o0' is not a valid floating point value\n"},
    });
}

TEST(CliErrors, TheCommandLineItself)
{
    ExpectErrors({
        {{}, 2, "veltrane-cli: нужна команда: point, profile, max, worst, grid, batch, site или "
                "weather (см. veltrane-cli --help)\n"},
        {{"maximum"}, 2, "veltrane-cli: неизвестная команда «maximum»: нужна point, profile, max, "
                         "worst, grid, batch, site или weather\n"},
        {Reference("max", {"--bogus", "1"}), 2,
         "veltrane-cli: неизвестный параметр «--bogus» (см. --help команды)\n"},
        {Reference("max", {"-x", "100"}), 2,
         "veltrane-cli: неизвестный параметр «-x» (см. --help команды)\n"},
        {Reference("max", {"1000"}), 2, "veltrane-cli: лишний аргумент «1000»\n"},
        {Reference("max", {"--limit"}), 2, "veltrane-cli: --limit: нет значения\n"},
        {Reference("max", {"--format", "xml"}), 2,
         "veltrane-cli: --format: нужно table, csv или json, а не «xml»\n"},
        {Reference("max", {"--plot", "max.jpg"}), 2,
         "veltrane-cli: --plot: нужен файл .svg или .png, а не «max.jpg»\n"},
        {{"batch"}, 2, "veltrane-cli: не указан файл CSV (FILE)\n"},
        {{"site"}, 2, "veltrane-cli: не указан файл площадки (SITE)\n"},
        {{"weather"}, 2, "veltrane-cli: не указан файл погоды (FILE)\n"},
    });
}

TEST(CliErrors, RangesAndGridsThatCannotBeComputed)
{
    ExpectErrors({
        {Reference("max", {"--from", "600", "--to", "500"}), 2, "veltrane-cli: --from 600 больше --to 500\n"},
        {With(Missing("worst", "--wind-speed", "--class"), {"--from", "-1"}), 2,
         "veltrane-cli: --from: начало диапазона не может быть меньше 0, а задано -1\n"},
        {Reference("max", {"--from", "0,2", "--to", "0,7"}), 2,
         "veltrane-cli: между --from 0.2 и --to 0.7 нет ни одного целого метра\n"},
        {Grid({"--x-step", "0"}), 2, "veltrane-cli: сетка: шаг по x должен быть больше 0\n"},
        {Grid({"--y-step", "-50"}), 2, "veltrane-cli: сетка: шаг по y должен быть больше 0\n"},
        {Grid({"--x-from", "2000"}), 2, "veltrane-cli: сетка: начало по x больше конца\n"},
        {Grid({"--x-to", "1e6", "--x-step", "1", "--y-to", "5000", "--y-step", "1"}), 2,
         "veltrane-cli: сетка: в сетке больше 100000000 узлов\n"},
        {Missing("grid", "--class"), 2,
         "veltrane-cli: не задано значение --class (класс стабильности атмосферы)\n"},
        {Reference("grid", {"--x-from", "0"}), 2,
         "veltrane-cli: не задано значение --x-to (конец сетки по x, м)\n"},
    });
}

TEST(CliErrors, FilesThatCannotBeRead)
{
    const std::string dir = ScratchFolder("cli_errors_files");
    std::ofstream(dir + "/bad.toml") << "emission = 100\nstack-height = 50\nemission = 3\n";
    std::ofstream(dir + "/words.toml") << "emission = 100\nstack_height = 50\n";
    std::ofstream(dir + "/zero.toml") << "emission = 0\n";
    std::ofstream(dir + "/columns.csv") << "emission,downwind,stack\n1,2,3\n";
    std::ofstream(dir + "/cell.csv") << "emission,downwind\n100,1000\n100,1x\n";
    std::ofstream(dir + "/empty.csv");
    const std::string keys = "emission, stack-height, stack-diameter, exit-velocity, "
                             "gas-temperature, wind-speed, wind-height, terrain, class, "
                             "air-temperature, downwind, crosswind, receptor-height";
    ExpectErrors({
        {Reference("max", {"--scenario", dir + "/none.toml"}), 2,
         "veltrane-cli: " + dir + "/none.toml: не удалось прочитать файл: нет такого файла или "
                                  "папки\n"},
        {Reference("max", {"--scenario", dir + "/bad.toml"}), 2,
         "veltrane-cli: " + dir + "/bad.toml:3:12: Error while parsing key-value pair: cannot "
                                  "redefine existing integer 'emission'\n"},
        {Reference("max", {"--scenario", dir + "/words.toml"}), 2,
         "veltrane-cli: " + dir + "/words.toml:2:1: неизвестный ключ «stack_height»; ключи: " +
             keys + "\n"},
        // The command line overrides the file: its emission is the one refused.
        {Missing("max", "--emission"), 2,
         "veltrane-cli: не задано значение --emission (мощность выброса, г/с)\n"},
        {With(Missing("max", "--emission"), {"--scenario", dir + "/zero.toml"}), 2,
         "veltrane-cli: " + dir + "/zero.toml:1:12: мощность выброса должна быть больше 0, а не "
                                  "0\n"},
        {Reference("batch", {dir + "/columns.csv"}), 2,
         "veltrane-cli: " + dir + "/columns.csv:1:3: неизвестный столбец «stack»; столбцы: " + keys +
             "\n"},
        {Reference("batch", {dir + "/cell.csv"}), 2,
         "veltrane-cli: " + dir + "/cell.csv:3:2: '1x' is not a valid floating point value\n"},
        {Reference("batch", {dir + "/empty.csv"}), 2,
         "veltrane-cli: " + dir + "/empty.csv: файл пуст: нет строки с названиями столбцов\n"},
        {Reference("batch", {dir + "/none.csv"}), 2,
         "veltrane-cli: " + dir + "/none.csv: не удалось прочитать файл: нет такого файла или "
                                  "папки\n"},
        {Reference("batch", {dir}), 2,
         "veltrane-cli: " + dir + ": не удалось прочитать файл: это папка, а не файл\n"},
    });
}

TEST(CliErrors, TheOneResultOfACommandFaulted)
{
    // Gas at -273 °С warmer than the air: the buoyancy flux divides by zero
    // at every distance.
    const std::vector<std::string> frozen = {"--gas-temperature", "-273", "--air-temperature", "-280"};
    ExpectErrors({
        {Reference("point", {"-x", "-5"}), 1, "veltrane-cli: Invalid floating point operation\n"},
        {With(Reference("point", {"-x", "1000"}), frozen), 1,
         "veltrane-cli: Floating point division by zero\n"},
        {With(Reference("max", {}), frozen), 1,
         "veltrane-cli: модель даёт ошибку на всех расстояниях: Floating point division by zero\n"},
    });
}

// veltrane-cli copied into a folder of its own, without its module of
// pictures beside it or in ../LIBDIR/veltrane/: it still computes, and a
// picture asked for stops the run before any work, with status 2 and no file.
// A file of the module's name that is no shared object, or a library that is
// not the module, is named as such.
TEST(CliErrors, PicturesWithoutTheirModule)
{
    // As the program finds its own folder: no "//" of TempDir's.
    const std::string dir = std::filesystem::canonical(ScratchFolder("cli-without-pictures")).string();
    const std::string cli = dir + "/veltrane-cli";
    std::filesystem::copy_file(CliPath(), cli);
    const std::string module = dir + "/veltrane-pictures.so";
    const std::string prefix = "veltrane-cli: --plot: рисунки недоступны: ";

    const CliRun computed = RunProgram(cli, Reference("point", {"-x", "1000"}));
    EXPECT_EQ(computed.status, 0) << computed.err;
    EXPECT_EQ(computed.out, "Концентрация, мкг/м3\n         288.7827800\n");

    struct Case {
        std::string module;  // copied beside the program as its module; empty: none
        std::string start;   // the message after prefix
        std::string end;
    };
    const std::vector<Case> cases = {
        {"", "нет модуля рисунков veltrane-pictures.so ни в «", "», ни в «" + dir + "»\n"},
        {CliPath(), "модуль «" + module + "» не загружается (", ")\n"},
        {"/lib/x86_64-linux-gnu/libcsv.so.3", "«" + module + "» — не модуль рисунков veltrane-cli\n", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.module);
        std::filesystem::remove(module);
        if (!c.module.empty())
            std::filesystem::copy_file(c.module, module);
        const std::string picture = dir + "/max.svg";
        const CliRun run = RunProgram(cli, Reference("max", {"--plot", picture, "-o", dir + "/max.txt"}));
        EXPECT_EQ(run.status, 2);
        EXPECT_TRUE(run.err.starts_with(prefix + c.start)) << run.err;
        EXPECT_TRUE(run.err.ends_with(c.end)) << run.err;
        EXPECT_EQ(run.out, "");
        EXPECT_FALSE(std::filesystem::exists(picture));
        EXPECT_FALSE(std::filesystem::exists(dir + "/max.txt"));
    }
}

} // namespace

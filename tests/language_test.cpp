// The two languages of veltrane-cli: the texts filled in as written, the
// locale that picks English, and the program's own words in each language —
// English with no Russian left in it, Russian byte for byte as before.

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "tests/cli_run.h"
#include "text/text.h"
#include "translations/language.h"

namespace {

// Whether text holds a Cyrillic letter (U+0400..U+04FF, lead bytes D0..D3 in UTF-8).
bool HasCyrillic(const std::string& text)
{
    for (std::size_t i = 0; i + 1 < text.size(); ++i) {
        const auto byte = static_cast<unsigned char>(text[i]);
        if (byte >= 0xD0 && byte <= 0xD3)
            return true;
    }
    return false;
}

std::string Upper(const char*, const char* source)
{
    return std::string(source) == "нет столбца %1" ? "no column %1" : "";
}

TEST(Text, FillsItsArgumentsInOnePassAndTakesATranslationWhereThereIsOne)
{
    struct Case {
        std::string text;
        std::string expected;
    };
    const Case cases[] = {
        {Tr("t", "без аргументов"), "без аргументов"},
        {Tr("t", "%1 из %2").Arg("3").Arg(7), "3 из 7"},
        {Tr("t", "%2, затем %1").Arg("a").Arg("b"), "b, затем a"},
        {Tr("t", "%1: [[%1]]").Arg("source"), "source: [[source]]"},
        // An argument's own "%1" is not filled in again.
        {Tr("t", "%1 и %2").Arg("%2").Arg("x"), "%2 и x"},
        // A number with no argument stays as it is, and so does a lone "%".
        {Tr("t", "%1 и %3, 100%").Arg("a"), "a и %3, 100%"},
        {Tr("t", "не число: %1").Arg(Tr("t", "«%1»").Arg("x")), "не число: «x»"},
        {"файл: " + Tr("t", "нет значения"), "файл: нет значения"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.text, c.expected);

    Text::Translate(&Upper);
    EXPECT_EQ(Tr("t", "нет столбца %1").Arg("date").str(), "no column date");
    // A text that has no translation keeps its source.
    EXPECT_EQ(Tr("t", "нет значения").str(), "нет значения");
    Text::Translate(nullptr);
    EXPECT_EQ(Tr("t", "нет столбца %1").Arg("date").str(), "нет столбца date");
}

// Sets or unsets the three variables for one case and restores them after.
class Locale {
public:
    Locale(std::optional<std::string> all, std::optional<std::string> messages,
           std::optional<std::string> lang)
    {
        const std::optional<std::string> values[] = {all, messages, lang};
        for (std::size_t i = 0; i < 3; ++i) {
            const char* old = std::getenv(kNames[i]);
            saved_[i] = old ? std::optional<std::string>(old) : std::nullopt;
            Set(kNames[i], values[i]);
        }
    }
    ~Locale()
    {
        for (std::size_t i = 0; i < 3; ++i)
            Set(kNames[i], saved_[i]);
    }

private:
    static void Set(const char* name, const std::optional<std::string>& value)
    {
        if (value)
            setenv(name, value->c_str(), 1);
        else
            unsetenv(name);
    }

    static constexpr const char* kNames[] = {"LC_ALL", "LC_MESSAGES", "LANG"};
    std::optional<std::string> saved_[3];
};

TEST(Language, EnglishOnlyWhenTheFirstVariableSetNamesEnglish)
{
    using V = std::optional<std::string>;
    const V none;
    struct Case {
        V all, messages, lang;
        bool english;
    };
    const Case cases[] = {
        {none, none, none, false},
        {none, none, V("en_US.UTF-8"), true},
        {none, none, V("en_GB"), true},
        {none, none, V("en"), true},
        {none, none, V("en.UTF-8"), true},
        {none, none, V("ru_RU.UTF-8"), false},
        {none, none, V("C"), false},
        {none, none, V("C.UTF-8"), false},
        {none, none, V("POSIX"), false},
        {none, none, V("eng"), false},
        {none, none, V("de_DE.UTF-8"), false},
        // LC_MESSAGES before LANG, LC_ALL before both; an empty one counts as unset.
        {none, V("en_US.UTF-8"), V("ru_RU.UTF-8"), true},
        {none, V("ru_RU.UTF-8"), V("en_US.UTF-8"), false},
        {none, V(""), V("en_US.UTF-8"), true},
        {V("C"), none, V("en_US.UTF-8"), false},
        {V("C.UTF-8"), V("en_US.UTF-8"), none, false},
        {V("en_US.UTF-8"), none, V("ru_RU.UTF-8"), true},
        {V(""), V("en_IE.UTF-8"), V("C"), true},
    };
    for (const Case& c : cases) {
        const Locale locale(c.all, c.messages, c.lang);
        SCOPED_TRACE(std::string("LC_ALL=") + c.all.value_or("(unset)") + " LC_MESSAGES=" +
                     c.messages.value_or("(unset)") + " LANG=" + c.lang.value_or("(unset)"));
        EXPECT_EQ(EnglishLocale(), c.english);
    }
}

// The environments of RunCli for each language (it sets LC_ALL=C.UTF-8 unless
// told otherwise).
const std::vector<std::string> kEnglish = {"LC_ALL=", "LANG=en_US.UTF-8"};
const std::vector<std::vector<std::string>> kRussian = {
    {}, {"LC_ALL=", "LANG=ru_RU.UTF-8"}, {"LC_ALL=C", "LANG=en_US.UTF-8"}, {"LC_ALL=", "LANG=C"}};

// The command's arguments: the reference stack's options, then more.
std::vector<std::string> With(const std::vector<std::string>& options, const std::vector<std::string>& more,
                              const std::string& command)
{
    std::vector<std::string> args = {command};
    args.insert(args.end(), options.begin(), options.end());
    args.insert(args.end(), more.begin(), more.end());
    return args;
}

std::vector<std::string> Replaced(const std::string& command, const std::string& name,
                                  const std::string& value)
{
    std::vector<std::string> args = With(ReferenceOptions(), {}, command);
    for (std::size_t i = 0; i + 1 < args.size(); ++i) {
        if (args[i] == name)
            args[i + 1] = value;
    }
    return args;
}

const std::vector<std::string> kCommands = {"point", "profile", "max",  "worst",
                                            "grid",  "batch",   "site", "weather"};

TEST(CliLanguage, EnglishHelpHasNoRussianLeft)
{
    std::vector<std::vector<std::string>> runs = {{"--help"}};
    for (const std::string& command : kCommands)
        runs.push_back({command, "--help"});
    for (const std::vector<std::string>& args : runs) {
        SCOPED_TRACE(args.front());
        const CliRun english = RunCli(args, kEnglish);
        EXPECT_EQ(english.status, 0);
        EXPECT_FALSE(english.out.empty());
        EXPECT_FALSE(HasCyrillic(english.out)) << english.out;
        // The same help in Russian in every other locale.
        const CliRun russian = RunCli(args);
        EXPECT_TRUE(HasCyrillic(russian.out));
        for (const std::vector<std::string>& environment : kRussian)
            EXPECT_EQ(RunCli(args, environment).out, russian.out);
    }
}

TEST(CliLanguage, MessagesOfEveryLayerInEachLanguage)
{
    const std::string folder = ScratchFolder("language_test");
    const std::string batch = folder + "/stacks.csv";
    const std::string weather = folder + "/hours.csv";
    {
        std::ofstream(batch) << "emission,foo\n";
        std::ofstream(weather) << "date,hour,wind-direction,wind-speed,air-temperature,class\n"
                                  "2024-01-01,25,180,3,10,D\n";
    }
    struct Case {
        std::vector<std::string> args;
        std::string russian; // standard error
        std::string english;
    };
    const Case cases[] = {
        // formats/ and cli/
        {Replaced("max", "--emission", "0"),
         "veltrane-cli: --emission: мощность выброса должна быть больше 0, а не 0\n",
         "veltrane-cli: --emission: the emission rate must be greater than 0, not 0\n"},
        {{"batch", folder + "/none.csv"},
         "veltrane-cli: " + folder + "/none.csv: не удалось прочитать файл: нет такого файла или папки\n",
         "veltrane-cli: " + folder + "/none.csv: could not read the file: no such file or folder\n"},
        {With(ReferenceOptions(), {"--from", "-1"}, "max"),
         "veltrane-cli: --from: начало диапазона не может быть меньше 0, а задано -1\n",
         "veltrane-cli: --from: the start of the range cannot be less than 0, but -1 is given\n"},
        {{"frobnicate"},
         "veltrane-cli: неизвестная команда «frobnicate»: нужна point, profile, max, worst, grid, batch, "
         "site "
         "или weather\n",
         "veltrane-cli: unknown command \"frobnicate\": point, profile, max, worst, grid, batch, site or "
         "weather "
         "is needed\n"},
        // weather/ (the file's place kept as it is)
        {{"weather", weather},
         "veltrane-cli: " + weather + ":2:2: час — целое число от 1 до 24, а не «25»\n",
         "veltrane-cli: " + weather + ":2:2: the hour is a whole number from 1 to 24, not \"25\"\n"},
        // formats/ about a CSV file's header
        {{"batch", batch},
         "veltrane-cli: " + batch +
             ":1:2: неизвестный столбец «foo»; столбцы: emission, stack-height, "
             "stack-diameter, exit-velocity, gas-temperature, wind-speed, wind-height, terrain, class, "
             "air-temperature, downwind, crosswind, receptor-height\n",
         "veltrane-cli: " + batch +
             ":1:2: unknown column \"foo\"; the columns are: emission, stack-height, "
             "stack-diameter, exit-velocity, gas-temperature, wind-speed, wind-height, terrain, class, "
             "air-temperature, downwind, crosswind, receptor-height\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args.front());
        const CliRun english = RunCli(c.args, kEnglish);
        EXPECT_EQ(english.status, 2);
        EXPECT_EQ(english.err, c.english);
        for (const std::vector<std::string>& environment : kRussian) {
            const CliRun russian = RunCli(c.args, environment);
            EXPECT_EQ(russian.status, 2);
            EXPECT_EQ(russian.err, c.russian);
        }
    }
}

// What pdftotext reads in a PDF.
std::string PdfText(const std::string& pdf)
{
    std::string out;
    FILE* pipe = popen(("pdftotext '" + pdf + "' - 2>&1").c_str(), "r");
    if (!pipe)
        return out;
    char buffer[4096];
    for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;)
        out.append(buffer, n);
    EXPECT_EQ(pclose(pipe), 0) << out;
    return out;
}

// The pictures module and the reports translate their own texts: the
// chart's titles, axes and labels in the SVG, and every word of the PDF.
TEST(CliLanguage, PicturesAndReportsInEachLanguage)
{
    const std::string folder = ScratchFolder("language_pictures");
    for (const std::string& command : {std::string("max"), std::string("worst")}) {
        SCOPED_TRACE(command);
        for (const bool english : {true, false}) {
            const std::string svg = folder + "/" + command + (english ? "-en" : "-ru") + ".svg";
            const std::string pdf = folder + "/" + command + (english ? "-en" : "-ru") + ".pdf";
            // worst takes every class and wind speed of its own.
            std::vector<std::string> options;
            const std::vector<std::string> reference = ReferenceOptions();
            for (std::size_t i = 0; i + 1 < reference.size(); i += 2) {
                if (command == "max" || (reference[i] != "--class" && reference[i] != "--wind-speed"))
                    options.insert(options.end(), {reference[i], reference[i + 1]});
            }
            const std::vector<std::string> args =
                With(options, {"--limit", "100", "--plot", svg, "--report", pdf}, command);
            const CliRun run = RunCli(args, english ? kEnglish : std::vector<std::string>{});
            ASSERT_EQ(run.status, 0) << run.err;
            EXPECT_EQ(HasCyrillic(FileText(svg)), !english);
            const std::string text = PdfText(pdf);
            EXPECT_FALSE(text.empty());
            EXPECT_EQ(HasCyrillic(text), !english) << text;
        }
    }
}

} // namespace

// veltrane-cli's files: written whole or not at all, whether the run fails
// late or is stopped by Ctrl+C; pictures that open at their size and show
// something.

#include <gtest/gtest.h>

#include <QColor>
#include <QFile>
#include <QImage>
#include <QSet>
#include <QXmlStreamReader>
#include <algorithm>
#include <chrono>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <thread>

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

std::vector<std::string> Files(const std::string& dir)
{
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(dir))
        names.push_back(entry.path().filename().string());
    std::ranges::sort(names);
    return names;
}

TEST(CliFiles, TheOutputFileHoldsWhatStandardOutputWouldHave)
{
    const std::string dir = ScratchFolder("cli_files_output");
    const std::vector<std::string> max = Reference("max", {"--format", "csv", "--limit", "300"});
    const CliRun printed = RunCli(max);
    ASSERT_EQ(printed.status, 0);
    const CliRun written = RunCli(With(max, {"-o", dir + "/max.csv"}));
    EXPECT_EQ(written.status, 0);
    EXPECT_EQ(written.out, "");
    EXPECT_EQ(FileText(dir + "/max.csv"), printed.out);
    EXPECT_EQ(Files(dir), std::vector<std::string>{"max.csv"});
}

TEST(CliFiles, ARunThatFailsLeavesTheEarlierFilesAsTheyWere)
{
    const std::string dir = ScratchFolder("cli_files_failed");
    std::ofstream(dir + "/map.csv") << "earlier results\n";
    std::ofstream(dir + "/map.asc") << "earlier grid\n";
    // Everything is computed and written, then the picture cannot be saved.
    const CliRun run = RunCli(Reference("grid", {"--x-from", "100", "--x-to", "1000", "--x-step", "100",
                                                 "--y-from", "-100", "--y-to", "100", "--y-step", "100",
                                                 "-o", dir + "/map.csv", "--asc", dir + "/map.asc",
                                                 "--plot", dir + "/no/such/folder/map.png"}));
    EXPECT_EQ(run.status, 2);
    EXPECT_TRUE(run.err.starts_with("veltrane-cli: не удалось записать файл"));
    EXPECT_EQ(FileText(dir + "/map.csv"), "earlier results\n");
    EXPECT_EQ(FileText(dir + "/map.asc"), "earlier grid\n");
    EXPECT_EQ(Files(dir), (std::vector<std::string>{"map.asc", "map.csv"}));
}

// Long work stopped by Ctrl+C half-way: status 130, a message, and neither a
// new file nor a temporary one left.
TEST(CliFiles, CtrlCStopsLongWorkAndWritesNothing)
{
    const std::string dir = ScratchFolder("cli_files_interrupted");
    {
        std::ofstream rows(dir + "/stacks.csv");
        rows << "downwind,crosswind\n";
        for (int i = 0; i < 100000; ++i)
            rows << 100 + i % 5000 << ',' << i % 50 << '\n';
    }
    const struct {
        const char* name;
        std::vector<std::string> args;
    } runs[] = {
        {"batch", Reference("batch", {dir + "/stacks.csv", "--max", "-o", dir + "/results.csv"})},
        {"grid", Reference("grid", {"--x-from", "1", "--x-to", "50000", "--x-step", "1", "--y-from",
                                    "-1000", "--y-to", "1000", "--y-step", "10", "-o",
                                    dir + "/results.csv"})},
    };
    for (const auto& r : runs) {
        SCOPED_TRACE(r.name);
        std::ofstream(dir + "/results.csv") << "earlier results\n";
        const StartedCli started = StartCli(r.args);
        std::this_thread::sleep_for(std::chrono::milliseconds(700));
        kill(started.pid, SIGINT);
        const CliRun run = FinishCli(started);
        EXPECT_EQ(run.status, 130);
        EXPECT_EQ(run.err, "veltrane-cli: прервано\n");
        EXPECT_EQ(FileText(dir + "/results.csv"), "earlier results\n");
        EXPECT_EQ(Files(dir), (std::vector<std::string>{"results.csv", "stacks.csv"}));
    }
}

// Distinct colours of an image: a blank or one-colour picture has a few.
int Colours(const QImage& image)
{
    QSet<QRgb> colours;
    for (int y = 0; y < image.height(); y += 2) {
        for (int x = 0; x < image.width(); x += 2)
            colours.insert(image.pixel(x, y));
    }
    return static_cast<int>(colours.size());
}

TEST(CliFiles, PicturesOpenAtTheirSizeAndShowTheResults)
{
    const std::string dir = ScratchFolder("cli_files_pictures");
    // worst takes neither a class nor a wind speed.
    std::vector<std::string> worst = Reference("worst", {});
    for (const char* name : {"--wind-speed", "--class"}) {
        const auto at = std::find(worst.begin(), worst.end(), name);
        worst.erase(at, at + 2);
    }
    const struct {
        std::string file;
        std::vector<std::string> args;
    } pictures[] = {
        {"max.png", Reference("max", {"--limit", "300"})},
        {"profile.svg", Reference("profile", {})},
        {"worst.PNG", With(worst, {"--limit", "500"})},
        {"map.png", Reference("grid", {"--x-from", "100", "--x-to", "5000", "--x-step", "50", "--y-from",
                                       "-500", "--y-to", "500", "--y-step", "20", "--levels", "10", "100",
                                       "--limit", "200"})},
    };
    for (const auto& p : pictures) {
        SCOPED_TRACE(p.file);
        const std::string path = dir + "/" + p.file;
        const CliRun run = RunCli(With(p.args, {"--plot", path}));
        EXPECT_EQ(run.status, 0);
        EXPECT_EQ(run.err, "");
        if (p.file.ends_with(".svg")) {
            QFile file(QString::fromStdString(path));
            ASSERT_TRUE(file.open(QIODevice::ReadOnly));
            QXmlStreamReader xml(&file);
            ASSERT_TRUE(xml.readNextStartElement());
            EXPECT_EQ(xml.name(), u"svg");
            // Qt SVG writes a label word by word, one <text> each.
            QString text;
            while (!xml.atEnd()) {
                if (xml.readNext() == QXmlStreamReader::StartElement && xml.name() == u"text")
                    text += xml.readElementText();
            }
            EXPECT_FALSE(xml.hasError()) << xml.errorString().toStdString();
            EXPECT_TRUE(text.contains(QStringLiteral("Расстояние x, м")));
            EXPECT_TRUE(text.contains(QStringLiteral("Концентрация, мкг/м3")));
        } else {
            const QImage image(QString::fromStdString(path));
            ASSERT_FALSE(image.isNull());
            EXPECT_EQ(image.size(), QSize(1000, 640));
            EXPECT_GT(Colours(image), 50);
        }
    }
}

} // namespace

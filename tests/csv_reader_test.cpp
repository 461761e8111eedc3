// The CSV reader on what its callers' files seldom show: rows and faults
// across the end of a 64 KiB block, the field cap as given, the fields kept
// of a long row, and a stream that fails.

#include <gtest/gtest.h>

#include <cerrno>
#include <sstream>
#include <stdexcept>
#include <streambuf>
#include <string>
#include <system_error>
#include <vector>

#include "csv/csverror.h"
#include "csv/csvreader.h"

namespace {

constexpr std::size_t kBlock = 1 << 16;
constexpr std::size_t kMiB = 1 << 20;

struct Expected {
    std::vector<std::string> fields;
    std::vector<std::size_t> lines;
    std::size_t count;
};

std::vector<CsvRow> Rows(const std::string& text, std::size_t maxField = kMiB,
                         std::size_t keptFields = 100)
{
    std::istringstream in(text);
    CsvReader reader(in, maxField, keptFields);
    std::vector<CsvRow> rows;
    CsvRow row;
    while (reader.Next(row))
        rows.push_back(row);
    return rows;
}

// "LINE:COLUMN: message" of the text's fault.
std::string FaultOf(const std::string& text, std::size_t maxField = kMiB, std::size_t keptFields = 100)
{
    try {
        Rows(text, maxField, keptFields);
    } catch (const CsvError& error) {
        return std::to_string(error.line()) + ":" + std::to_string(error.column()) + ": " + error.what();
    }
    return "no error";
}

// head, then count times 'x', then tail.
std::string Padded(const std::string& head, std::size_t count, const std::string& tail)
{
    std::string text = head;
    text.append(count, 'x');
    return text.append(tail);
}

void ExpectRows(const std::vector<CsvRow>& rows, const std::vector<Expected>& expected)
{
    ASSERT_EQ(rows.size(), expected.size());
    for (std::size_t i = 0; i < rows.size(); ++i) {
        SCOPED_TRACE("row " + std::to_string(i + 1));
        EXPECT_EQ(rows[i].fields, expected[i].fields);
        EXPECT_EQ(rows[i].lines, expected[i].lines);
        EXPECT_EQ(rows[i].count, expected[i].count);
    }
}

TEST(CsvReader, CountsLinesAcrossTheEndOfABlock)
{
    struct Case {
        const char* what;
        std::string text;
        std::vector<Expected> rows;
    };
    const std::vector<Case> cases = {
        {"a \\r\\n split between the blocks is one line break",
         Padded("", kBlock - 1, "\r\ny\r\nz"),
         {{{Padded("", kBlock - 1, "")}, {1}, 1}, {{"y"}, {2}, 1}, {{"z"}, {3}, 1}}},
        {"the same inside a quoted field",
         Padded("\"", kBlock - 2, "\r\nz\",w\nv"),
         {{{Padded("", kBlock - 2, "\r\nz"), "w"}, {1, 2}, 2}, {{"v"}, {3}, 1}}},
        {"a quoted field with a line break going on in the next block",
         Padded("a,\"b\n", kBlock - 5, "y\",c\nd"),
         {{{"a", Padded("b\n", kBlock - 5, "y"), "c"}, {1, 1, 2}, 3}, {{"d"}, {3}, 1}}},
        {"a field begun in the middle of a line going on in the next block",
         Padded("a\n", kBlock - 2, "y,b\nc"),
         {{{"a"}, {1}, 1}, {{Padded("", kBlock - 2, "y"), "b"}, {2, 2}, 2}, {{"c"}, {3}, 1}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ExpectRows(Rows(c.text), c.rows);
    }
}

TEST(CsvReader, PlacesAFaultBegunInAnEarlierBlock)
{
    EXPECT_EQ(FaultOf(Padded("a\n\"", kBlock - 3, "\nb")), "2:1: неверная запись CSV: кавычка поля не закрыта");
    // Over the cap of 64 KiB only in the second block.
    const std::string longField = Padded("a\n", kBlock + 4000, ",b\n");
    EXPECT_EQ(FaultOf(longField, kBlock), "2:1: неверная запись CSV: поле длиннее 64 КиБ");
    ExpectRows(Rows(longField), {{{"a"}, {1}, 1}, {{Padded("", kBlock + 4000, ""), "b"}, {2, 2}, 2}});
}

TEST(CsvReader, KeepsTheFirstFieldsAndCountsAll)
{
    ExpectRows(Rows("a,b,c,d\ne,f\n\"g\n\",h,i\n", kMiB, 2),
               {{{"a", "b"}, {1, 1}, 4}, {{"e", "f"}, {2, 2}, 2}, {{"g\n", "h"}, {3, 4}, 3}});
    // The column of a fault past the kept fields is its place in the row.
    EXPECT_EQ(FaultOf("a,b,c,d\"e\n", kMiB, 2),
              "1:4: неверная запись CSV: кавычка внутри поля без кавычек или знаки после закрывающей кавычки");
}

// Gives its text, then fails as a disk does.
class FailingBuffer : public std::streambuf {
public:
    explicit FailingBuffer(std::string text) : text_(std::move(text))
    {
        setg(text_.data(), text_.data(), text_.data() + text_.size());
    }

protected:
    int_type underflow() override
    {
        errno = EIO;
        throw std::runtime_error("read error");
    }

private:
    std::string text_;
};

TEST(CsvReader, ThrowsTheSystemErrorOfAFailedRead)
{
    FailingBuffer buffer("a,b\n");
    std::istream in(&buffer);
    CsvReader reader(in, kMiB);
    CsvRow row;
    try {
        reader.Next(row);
        FAIL() << "no error";
    } catch (const std::system_error& error) {
        EXPECT_EQ(error.code().value(), EIO);
    }
}

} // namespace

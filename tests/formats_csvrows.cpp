#include "tests/formats_csvrows.h"

#include <csv.h>
#include <gtest/gtest.h>

namespace {

struct Reading {
    std::vector<std::vector<std::string>> rows;
    std::vector<std::string> row;
};

void OnField(void* text, std::size_t length, void* data)
{
    static_cast<Reading*>(data)->row.emplace_back(text ? static_cast<const char*>(text) : "",
                                                  length);
}

void OnRow(int, void* data)
{
    auto* reading = static_cast<Reading*>(data);
    reading->rows.push_back(std::move(reading->row));
    reading->row.clear();
}

} // namespace

std::vector<std::vector<std::string>> CsvRows(std::string_view text)
{
    csv_parser parser;
    csv_init(&parser, CSV_STRICT | CSV_STRICT_FINI);
    Reading reading;
    const std::size_t parsed = csv_parse(&parser, text.data(), text.size(), &OnField, &OnRow, &reading);
    EXPECT_EQ(parsed, text.size()) << "malformed CSV:\n" << text;
    EXPECT_EQ(csv_fini(&parser, &OnField, &OnRow, &reading), 0) << "malformed CSV:\n" << text;
    csv_free(&parser);
    return reading.rows;
}

#ifndef VELTRANE_FORMATS_TABLEWRITER_H
#define VELTRANE_FORMATS_TABLEWRITER_H

// Tables for people: columns aligned under their titles, two spaces apart,
// numbers to the right and words to the left, in UTF-8.

#include <QString>
#include <cstddef>
#include <ostream>
#include <vector>

class TableWriter {
public:
    struct Column {
        QString title;      // with the unit: "x, м", "Концентрация, мкг/м3"
        bool right = true;  // false for words
    };

    // The widths come from the titles and the first kMeasuredRows rows, held
    // back until then; later rows are written at once, so that a table of a
    // million rows needs no more memory than one of a thousand. A later cell
    // wider than its column shifts the rest of its row.
    static constexpr std::size_t kMeasuredRows = 1000;

    TableWriter(std::ostream& out, std::vector<Column> columns);

    // One cell per column.
    void Row(std::vector<QString> cells);

    // Writes what is held back; a table without rows is its titles.
    void Finish();

private:
    void Write(const std::vector<QString>& cells);
    void Release();

    std::ostream& out_;
    std::vector<Column> columns_;
    std::vector<qsizetype> widths_;
    std::vector<std::vector<QString>> held_;
    bool released_ = false;
};

#endif

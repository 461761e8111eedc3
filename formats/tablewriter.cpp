#include "formats/tablewriter.h"

#include <algorithm>

TableWriter::TableWriter(std::ostream& out, std::vector<Column> columns)
    : out_(out), columns_(std::move(columns))
{
    for (const Column& column : columns_)
        widths_.push_back(column.title.size());
}

void TableWriter::Row(std::vector<QString> cells)
{
    if (released_) {
        Write(cells);
        return;
    }
    for (std::size_t i = 0; i < cells.size(); ++i)
        widths_[i] = std::max(widths_[i], cells[i].size());
    held_.push_back(std::move(cells));
    if (held_.size() == kMeasuredRows)
        Release();
}

void TableWriter::Finish()
{
    if (!released_)
        Release();
}

void TableWriter::Release()
{
    released_ = true;
    std::vector<QString> titles;
    for (const Column& column : columns_)
        titles.push_back(column.title);
    Write(titles);
    for (const std::vector<QString>& cells : held_)
        Write(cells);
    held_.clear();
    held_.shrink_to_fit();
}

void TableWriter::Write(const std::vector<QString>& cells)
{
    QString line;
    for (std::size_t i = 0; i < cells.size(); ++i) {
        if (i > 0)
            line += QStringLiteral("  ");
        line += columns_[i].right ? cells[i].rightJustified(widths_[i])
                                  : cells[i].leftJustified(widths_[i]);
    }
    // An empty last column (no error) leaves no blanks at the end of the line.
    while (line.endsWith(u' '))
        line.chop(1);
    out_ << line.toStdString() << '\n';
}

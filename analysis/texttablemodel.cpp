#include "analysis/texttablemodel.h"

#include <QCoreApplication>
#include <QColor>
#include <QRegularExpression>
#include <QSet>
#include <algorithm>

#include "app/assistant.h"
#include "model/extended.h"
#include "formats/numbertext.h"
#include "formats/sitechecks.h"

namespace {

// What a mark changes in a cell, and what an edit does.
const QList<int> kMarkRoles = {Qt::BackgroundRole, Qt::ForegroundRole, Qt::ToolTipRole,
                               Qt::AccessibleDescriptionRole};
const QList<int> kTextRoles = {Qt::DisplayRole, Qt::EditRole};

} // namespace

TextTableModel::TextTableModel(QList<Column> columns, QString rowName, QObject* parent)
    : QAbstractTableModel(parent), columns_(std::move(columns)), rowName_(std::move(rowName))
{
}

int TextTableModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : static_cast<int>(rows_.size());
}

int TextTableModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : static_cast<int>(columns_.size());
}

QVariant TextTableModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid())
        return {};
    const Row& row = rows_[index.row()];
    const QString& reason = row.marks[index.column()];
    switch (role) {
    case Qt::DisplayRole:
    case Qt::EditRole:
        return row.cells[index.column()];
    case Qt::BackgroundRole:
        if (!reason.isEmpty())
            return QColor(0xff, 0xc8, 0xc8);
        return {};
    case Qt::ForegroundRole:
        // Dark on the light red whatever the palette's text colour.
        if (!reason.isEmpty())
            return QColor(Qt::black);
        return {};
    case Qt::ToolTipRole:
        return reason.isEmpty() ? columns_[index.column()].toolTip : reason;
    case Qt::AccessibleDescriptionRole:
        return reason;
    default:
        return {};
    }
}

bool TextTableModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    if (!index.isValid() || role != Qt::EditRole)
        return false;
    QString& cell = rows_[index.row()].cells[index.column()];
    if (cell == value.toString())
        return true;
    cell = value.toString();
    emit dataChanged(index, index, kTextRoles);
    return true;
}

Qt::ItemFlags TextTableModel::flags(const QModelIndex& index) const
{
    return QAbstractTableModel::flags(index) | Qt::ItemIsEditable;
}

QVariant TextTableModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation == Qt::Vertical)
        return role == Qt::DisplayRole ? QVariant(section + 1) : QVariant();
    if (section < 0 || section >= columns_.size())
        return {};
    if (role == Qt::DisplayRole)
        return columns_[section].header;
    if (role == Qt::ToolTipRole)
        return columns_[section].toolTip;
    return {};
}

TextTableModel::Row TextTableModel::emptyRow() const
{
    const auto n = columns_.size();
    return {QStringList(n), QStringList(n)};
}

bool TextTableModel::insertRows(int row, int count, const QModelIndex& parent)
{
    if (parent.isValid() || row < 0 || row > rows_.size() || count < 1)
        return false;
    beginInsertRows({}, row, row + count - 1);
    rows_.insert(row, count, emptyRow());
    endInsertRows();
    return true;
}

bool TextTableModel::removeRows(int row, int count, const QModelIndex& parent)
{
    if (parent.isValid() || row < 0 || count < 1 || row + count > rows_.size())
        return false;
    beginRemoveRows({}, row, row + count - 1);
    rows_.remove(row, count);
    endRemoveRows();
    return true;
}

void TextTableModel::setRows(const QList<QStringList>& rows)
{
    beginResetModel();
    rows_.clear();
    for (const QStringList& cells : rows) {
        Row row = emptyRow();
        for (qsizetype i = 0; i < std::min(cells.size(), columns_.size()); ++i)
            row.cells[i] = cells[i];
        rows_.append(row);
    }
    endResetModel();
}

bool TextTableModel::hasName(const QString& name) const
{
    return std::ranges::any_of(rows_, [&](const Row& row) { return row.cells[0] == name; });
}

void TextTableModel::appendRow()
{
    int n = 1;
    while (hasName(QStringLiteral("%1 %2").arg(rowName_).arg(n)))
        ++n;
    Row row = emptyRow();
    row.cells[0] = QStringLiteral("%1 %2").arg(rowName_).arg(n);
    beginInsertRows({}, rowCount(), rowCount());
    rows_.append(row);
    endInsertRows();
}

void TextTableModel::removeRowList(QList<int> rows)
{
    std::ranges::sort(rows, std::greater<>());
    for (const int row : rows)
        removeRows(row, 1);
}

void TextTableModel::duplicateRows(QList<int> rows)
{
    if (rows.isEmpty())
        return;
    std::ranges::sort(rows);
    // "котёл (2)" copied is "котёл (3)", not "котёл (2) (2)".
    static const QRegularExpression numbered(QStringLiteral("^(.*) \\((\\d+)\\)$"));
    QList<Row> copies;
    QSet<QString> taken;
    for (const Row& row : rows_)
        taken.insert(row.cells[0]);
    for (const int index : rows) {
        Row copy = rows_[index];
        copy.marks = emptyRow().marks;
        QString base = copy.cells[0];
        if (const QRegularExpressionMatch match = numbered.match(base); match.hasMatch())
            base = match.captured(1);
        int n = 2;
        while (taken.contains(QStringLiteral("%1 (%2)").arg(base).arg(n)))
            ++n;
        copy.cells[0] = QStringLiteral("%1 (%2)").arg(base).arg(n);
        taken.insert(copy.cells[0]);
        copies.append(copy);
    }
    const int at = rows.last() + 1;
    beginInsertRows({}, at, at + static_cast<int>(copies.size()) - 1);
    for (qsizetype i = 0; i < copies.size(); ++i)
        rows_.insert(at + i, copies[i]);
    endInsertRows();
}

bool TextTableModel::isHeader(const QStringList& cells) const
{
    const auto names = [](const Column& c) {
        return QStringList{c.key, c.header, c.header.section(u',', 0, 0)};
    };
    return std::ranges::all_of(cells, [&](const QString& cell) {
        const QString word = cell.trimmed();
        return std::ranges::any_of(columns_, [&](const Column& c) {
            return names(c).contains(word, Qt::CaseInsensitive);
        });
    });
}

int TextTableModel::paste(const QString& text, int row, int column)
{
    QStringList lines = text.split(QRegularExpression(QStringLiteral("\r?\n")));
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    if (!lines.isEmpty() && isHeader(lines.first().split(u'\t')))
        lines.removeFirst();
    if (lines.isEmpty() || column < 0 || column >= columns_.size())
        return 0;
    row = std::clamp(row, 0, rowCount());
    const int needed = row + static_cast<int>(lines.size()) - rowCount();
    if (needed > 0)
        insertRows(rowCount(), needed);
    int set = 0;
    int lastColumn = column;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const QStringList cells = lines[i].split(u'\t');
        for (qsizetype j = 0; j < cells.size() && column + j < columns_.size(); ++j) {
            rows_[row + i].cells[column + j] = cells[j];
            lastColumn = std::max(lastColumn, static_cast<int>(column + j));
            ++set;
        }
    }
    emit dataChanged(index(row, column), index(row + static_cast<int>(lines.size()) - 1, lastColumn),
                     kTextRoles);
    return set;
}

QString TextTableModel::copy(const QModelIndexList& indexes) const
{
    if (indexes.isEmpty())
        return {};
    int top = indexes.first().row(), bottom = top;
    int left = indexes.first().column(), right = left;
    for (const QModelIndex& i : indexes) {
        top = std::min(top, i.row());
        bottom = std::max(bottom, i.row());
        left = std::min(left, i.column());
        right = std::max(right, i.column());
    }
    QList<QStringList> cells(bottom - top + 1, QStringList(right - left + 1));
    for (const QModelIndex& i : indexes)
        cells[i.row() - top][i.column() - left] = rows_[i.row()].cells[i.column()];
    QString text;
    for (const QStringList& line : cells)
        text += line.join(u'\t') + u'\n';
    return text;
}

void TextTableModel::mark(int row, int column, const QString& reason)
{
    QString& mark = rows_[row].marks[column];
    if (!mark.isEmpty())
        return;
    mark = reason;
    emit dataChanged(index(row, column), index(row, column), kMarkRoles);
}

void TextTableModel::clearMarks()
{
    for (int r = 0; r < rowCount(); ++r) {
        for (int c = 0; c < columnCount(); ++c) {
            if (!rows_[r].marks[c].isEmpty()) {
                rows_[r].marks[c].clear();
                emit dataChanged(index(r, c), index(r, c), kMarkRoles);
            }
        }
    }
}

QStringList TextTableModel::marks(const QString& table) const
{
    QStringList list;
    for (int r = 0; r < rowCount(); ++r) {
        for (int c = 0; c < columnCount(); ++c) {
            if (!rows_[r].marks[c].isEmpty())
                list.append(QCoreApplication::translate("SiteEditor", "%1, строка %2, «%3»: %4")
                                .arg(table)
                                .arg(r + 1)
                                .arg(columns_[c].header, rows_[r].marks[c]));
        }
    }
    return list;
}

bool TextTableModel::marked() const
{
    return std::ranges::any_of(rows_, [](const Row& row) {
        return std::ranges::any_of(row.marks, [](const QString& m) { return !m.isEmpty(); });
    });
}

std::optional<double> TextTableModel::number(int row, int column, QChar separator)
{
    double value = 0;
    try {
        value = ReadNumber(text(row, column), separator);
    } catch (const ConversionError& error) {
        mark(row, column, error.message());
        return std::nullopt;
    } catch (const FloatingPointError& error) {
        mark(row, column, QString::fromUtf8(error.what()));
        return std::nullopt;
    }
    const std::string key = columns_[column].key.toStdString();
    if (const std::string fault = SiteValueFault(key, value); !fault.empty()) {
        mark(row, column, QString::fromStdString(key + ": " + fault));
        return std::nullopt;
    }
    return value;
}

std::optional<std::string> TextTableModel::name(int row, const char* table)
{
    const QString name = text(row, 0);
    if (name.isEmpty()) {
        mark(row, 0, QString::fromStdString("name: " + EmptyNameFault(table)));
        return std::nullopt;
    }
    return name.toStdString();
}

QStringList TextTableModel::cells(const std::string& name, std::initializer_list<double> numbers,
                                  QChar separator)
{
    QStringList cells{QString::fromStdString(name)};
    for (const double value : numbers)
        cells.append(ShortestText(value, separator));
    return cells;
}

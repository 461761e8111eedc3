#ifndef VELTRANE_ANALYSIS_TEXTTABLEMODEL_H
#define VELTRANE_ANALYSIS_TEXTTABLEMODEL_H

// A table of texts as the user typed them, with a name in its first column:
// the site editor's sources and named points. The texts are read into
// numbers only when the site is read, so that a half-typed "1," stays as
// typed; what was wrong with a cell is marked on it (a red background and
// the reason as its tooltip) until the next reading.
//
// Rows come and go as in a spreadsheet: added, removed, duplicated (the
// copy's name made unique) and pasted as tab-separated lines from one, which
// a copy gives back in the same form.

#include <QAbstractTableModel>
#include <QList>
#include <QString>
#include <QStringList>
#include <initializer_list>
#include <optional>
#include <string>

class TextTableModel : public QAbstractTableModel {
    Q_OBJECT

public:
    // One column: the key of the site file's table ("emission"), the
    // header with its unit ("Выброс, г/с") and a tooltip for the header.
    struct Column {
        QString key;
        QString header;
        QString toolTip;
    };

    TextTableModel(QList<Column> columns, QString rowName, QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role) override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    bool insertRows(int row, int count, const QModelIndex& parent = {}) override;
    bool removeRows(int row, int count, const QModelIndex& parent = {}) override;

    const QList<Column>& columns() const { return columns_; }
    QString text(int row, int column) const { return rows_[row].cells[column]; }

    // Every row anew, each a text per column (missing ones empty).
    void setRows(const QList<QStringList>& rows);
    // A row at the end named "<rowName> N", the first N not yet a name.
    void appendRow();
    // Removes the rows, given in any order, each once.
    void removeRowList(QList<int> rows);
    // A copy of each of the rows after the last of them, in their order,
    // named "name (2)" or the next number not yet a name.
    void duplicateRows(QList<int> rows);

    // Puts the tab-separated lines of text (LF or CR LF) into the cells from
    // (row, column) on, rows added at the end as needed, cells beyond the
    // last column dropped. A first line whose every cell names a column
    // (its key, its header, or the header before its unit) is a header and
    // is skipped. Returns the cells set.
    int paste(const QString& text, int row, int column);
    // The cells of the rectangle around indexes as paste() takes them:
    // tab-separated, each line ended by LF; cells in the rectangle but not
    // in indexes are empty.
    QString copy(const QModelIndexList& indexes) const;

    // Marks a cell with what is wrong with it; a cell keeps its first mark.
    void mark(int row, int column, const QString& reason);
    void clearMarks();
    // "Источники, строка 2, «Выброс, г/с»: reason" for each marked cell, row
    // by row, where table is "Источники".
    QStringList marks(const QString& table) const;
    bool marked() const;

protected:
    // The cell's number as the calculator reads it (either decimal mark, an
    // empty cell reads 0), checked by the site file's check of the column's
    // key; none, with the cell marked, when it is no number or fails its
    // check.
    std::optional<double> number(int row, int column, QChar separator);
    // The first column's text; none, marked, when empty. table is the site
    // file's table ("source") for its message.
    std::optional<std::string> name(int row, const char* table);
    // The row's cells as setRows takes them: the name, then the numbers in
    // the shortest text with separator.
    static QStringList cells(const std::string& name, std::initializer_list<double> numbers,
                             QChar separator);

private:
    struct Row {
        QStringList cells;
        QStringList marks; // empty where the cell holds
    };

    Row emptyRow() const;
    bool hasName(const QString& name) const;
    bool isHeader(const QStringList& cells) const;

    QList<Column> columns_;
    QString rowName_;
    QList<Row> rows_;
};

#endif

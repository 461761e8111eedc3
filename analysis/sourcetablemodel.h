#ifndef VELTRANE_ANALYSIS_SOURCETABLEMODEL_H
#define VELTRANE_ANALYSIS_SOURCETABLEMODEL_H

// The site editor's stacks: one row per source, the columns of the site
// file's [[source]] table with Russian headers and units.

#include <QChar>
#include <optional>
#include <vector>

#include "site/site.h"
#include "analysis/texttablemodel.h"

class SourceTableModel : public TextTableModel {
    Q_OBJECT

public:
    explicit SourceTableModel(QObject* parent = nullptr);

    void setSources(const std::vector<Source>& sources, QChar separator);

    // Every row as a source, read and checked as the site file reads its
    // [[source]] tables, a name given twice marked at the second as
    // "источник «boiler» уже есть (строка 3 таблицы)". Clears the marks
    // first; none when any cell is marked.
    std::optional<std::vector<Source>> sources(QChar separator);
};

#endif

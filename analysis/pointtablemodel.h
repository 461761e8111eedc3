#ifndef VELTRANE_ANALYSIS_POINTTABLEMODEL_H
#define VELTRANE_ANALYSIS_POINTTABLEMODEL_H

// The site editor's named receptors: name, x and y, as in the site file's
// [[receptor]] tables.

#include <QChar>
#include <optional>
#include <vector>

#include "site/site.h"
#include "analysis/texttablemodel.h"

class PointTableModel : public TextTableModel {
    Q_OBJECT

public:
    explicit PointTableModel(QObject* parent = nullptr);

    void setPoints(const std::vector<NamedReceptor>& points, QChar separator);

    // Every row as a receptor, read and checked as the site file reads its
    // [[receptor]] tables (names may repeat). Clears the marks first; none
    // when any cell is marked.
    std::optional<std::vector<NamedReceptor>> points(QChar separator);
};

#endif

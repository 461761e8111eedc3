#include "analysis/pointtablemodel.h"

#include <QCoreApplication>

PointTableModel::PointTableModel(QObject* parent)
    : TextTableModel(
          {{"name", QCoreApplication::translate("SiteEditor", "Название"),
            QCoreApplication::translate("SiteEditor", "Имя точки, под которым она стоит в результатах")},
           {"x", QCoreApplication::translate("SiteEditor", "x, м"),
            QCoreApplication::translate("SiteEditor", "Координата точки на восток от начала площадки, м")},
           {"y", QCoreApplication::translate("SiteEditor", "y, м"),
            QCoreApplication::translate("SiteEditor", "Координата точки на север от начала площадки, м")}},
          QCoreApplication::translate("SiteEditor", "точка"), parent)
{
}

void PointTableModel::setPoints(const std::vector<NamedReceptor>& points, QChar separator)
{
    QList<QStringList> rows;
    for (const NamedReceptor& p : points)
        rows.append(cells(p.name, {p.x, p.y}, separator));
    setRows(rows);
}

std::optional<std::vector<NamedReceptor>> PointTableModel::points(QChar separator)
{
    clearMarks();
    std::vector<NamedReceptor> points;
    for (int r = 0; r < rowCount(); ++r) {
        const std::optional<std::string> name = this->name(r, "receptor");
        const double x = number(r, 1, separator).value_or(0);
        const double y = number(r, 2, separator).value_or(0);
        points.push_back({name.value_or(""), x, y});
    }
    if (marked())
        return std::nullopt;
    return points;
}

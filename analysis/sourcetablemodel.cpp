#include "analysis/sourcetablemodel.h"

#include <QCoreApplication>
#include <QHash>

#include "formats/sitechecks.h"

SourceTableModel::SourceTableModel(QObject* parent)
    : TextTableModel(
          {{"name", QCoreApplication::translate("SiteEditor", "Название"),
            QCoreApplication::translate("SiteEditor", "Имя источника, одно на каждый источник")},
           {"x", QCoreApplication::translate("SiteEditor", "x, м"),
            QCoreApplication::translate("SiteEditor",
                                        "Координата источника на восток от начала площадки, м")},
           {"y", QCoreApplication::translate("SiteEditor", "y, м"),
            QCoreApplication::translate("SiteEditor", "Координата источника на север от начала площадки, м")},
           {"emission", QCoreApplication::translate("SiteEditor", "Выброс, г/с"),
            QCoreApplication::translate("SiteEditor",
                                        "Мощность выброса загрязняющего вещества, г/с, больше 0")},
           {"stack-height", QCoreApplication::translate("SiteEditor", "Высота, м"),
            QCoreApplication::translate("SiteEditor", "Высота устья трубы над землёй, м")},
           {"stack-diameter", QCoreApplication::translate("SiteEditor", "Диаметр, м"),
            QCoreApplication::translate("SiteEditor", "Внутренний диаметр устья трубы, м")},
           {"exit-velocity", QCoreApplication::translate("SiteEditor", "Скорость газа, м/с"),
            QCoreApplication::translate("SiteEditor", "Скорость выхода газов из устья трубы, м/с")},
           {"gas-temperature", QCoreApplication::translate("SiteEditor", "Температура газов, °С"),
            QCoreApplication::translate("SiteEditor", "Температура газов в устье трубы, °С, выше -273")}},
          QCoreApplication::translate("SiteEditor", "источник"), parent)
{
}

void SourceTableModel::setSources(const std::vector<Source>& sources, QChar separator)
{
    QList<QStringList> rows;
    for (const Source& s : sources)
        rows.append(cells(s.name,
                          {s.x, s.y, s.emission, s.stackHeight, s.stackDiameter, s.exitVelocity,
                           s.gasTemperature},
                          separator));
    setRows(rows);
}

std::optional<std::vector<Source>> SourceTableModel::sources(QChar separator)
{
    clearMarks();
    std::vector<Source> sources;
    QHash<QString, int> rows; // name -> its row
    for (int r = 0; r < rowCount(); ++r) {
        const std::optional<std::string> name = this->name(r, "source");
        if (name) {
            if (const auto at = rows.constFind(text(r, 0)); at != rows.constEnd())
                mark(r, 0,
                     QString::fromStdString(DuplicateSourceFault(
                         *name, QCoreApplication::translate("SiteEditor", "строка %1 таблицы")
                                    .arg(at.value() + 1)
                                    .toStdString())));
            else
                rows.insert(text(r, 0), r);
        }
        double values[7] = {};
        for (int c = 1; c < 8; ++c)
            values[c - 1] = number(r, c, separator).value_or(0);
        sources.push_back({name.value_or(""), values[0], values[1], values[2], values[3],
                           values[4], values[5], values[6]});
    }
    if (marked())
        return std::nullopt;
    return sources;
}

#ifndef VELTRANE_ANALYSIS_SITEEDITOR_H
#define VELTRANE_ANALYSIS_SITEEDITOR_H

// The analysis program's editor of a site: its sources in a table, its
// receptors (a grid, a polar network and named points, with their count as
// the user types), its terrain, wind height, receptor height and place.
// What the user typed stays as typed until readSite() reads it all the way
// the site file is read, with the same texts for the same faults, and marks
// every fault where it is: a cell red with the reason as its tooltip, a
// field in the red frame of the analysis window's fields.
//
// The tables take rows pasted from a spreadsheet (Ctrl+V, at the current
// cell, rows added as needed, a header row skipped) and copy their
// selection the same way (Ctrl+C).

#include <QChar>
#include <QStringList>
#include <QWidget>
#include <memory>
#include <optional>

#include "site/site.h"

class FieldReader;
class PointTableModel;
class QLineEdit;
class QTableView;
class SourceTableModel;
class TextTableModel;

namespace Ui {
class SiteEditor;
}

class SiteEditor : public QWidget {
    Q_OBJECT

public:
    explicit SiteEditor(QWidget* parent = nullptr);
    ~SiteEditor() override;

    // Fills every table and field from site, the numbers in their shortest
    // text with separator as the decimal mark; the marks are cleared.
    // siteChanged() is not emitted.
    void setSite(const Site& site, QChar separator);

    // The site as typed, read with separator as the decimal mark in the
    // messages (either mark is read). Clears the marks and marks every fault
    // anew; none when there is one. A source name given twice is marked at
    // the second: "источник «boiler» уже есть (строка 3 таблицы)".
    std::optional<Site> readSite(QChar separator);

    // The keys the weather is read with (terrain, latitude, longitude, time
    // zone) as typed; none while one of them cannot be read. Marks nothing.
    std::optional<WeatherSite> weatherSite() const;

    // Every mark of the last reading, in the editor's order, each with its
    // place: "Источники, строка 2, «Выброс, г/с»: emission: мощность выброса
    // должна быть больше 0, а не 0", "Широта: latitude: широта должна быть
    // от -90 до 90, а не 91".
    QStringList marks() const;

    // The receptor count's text as shown: "Приёмников: 3 831" (digits
    // grouped by a no-break space), "Приёмников: — (ошибка в сетке)".
    QString receptorCountText() const;

    SourceTableModel* sourceModel() const { return sources_; }
    PointTableModel* pointModel() const { return points_; }

signals:
    // Anything edited by the user.
    void siteChanged();

private:
    void connectTable(QTableView* view, TextTableModel* model);
    void updateReceptorCount();
    void edited();

    void readKeys(Site& site, FieldReader& reader) const;
    void readGrid(Site& site, FieldReader& reader) const;
    void readPolar(Site& site, FieldReader& reader) const;
    void clearMarks();
    QList<QWidget*> markableFields() const;

    std::unique_ptr<Ui::SiteEditor> ui;
    SourceTableModel* sources_;
    PointTableModel* points_;
    bool filling_ = false;
};

#endif

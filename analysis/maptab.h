#ifndef VELTRANE_ANALYSIS_MAPTAB_H
#define VELTRANE_ANALYSIS_MAPTAB_H

#include <memory>

#include "analysis/analyses.h"
#include "analysis/analysistab.h"

class QLineEdit;

namespace Ui {
class MapTab;
}

// A map of the single-stack fields' concentration on a receptor grid of
// the tab's own fields, at the receptor height of the fields, with isolines
// at the levels typed and the cells at or above the limit counted. The work
// reports its progress and stops when cancelled.
struct PreparedMap;

class MapTab : public AnalysisTab {
    Q_OBJECT

public:
    explicit MapTab(QWidget* parent = nullptr);
    ~MapTab() override;

    std::optional<AnalysisRun> prepareRun(FieldReader& reader, const StackFields& stack,
                                          QChar separator) override;
    bool hasResults() const override { return map_ != nullptr; }
    QString fileName() const override { return QStringLiteral("map"); }
    QStringList resultFilters() const override;
    void saveResults(const QString& path, const QString& filter) const override;
    void saveChart(const QString& path) const override;
    void restoreSettings(QSettings& settings) override;
    void storeSettings(QSettings& settings) const override;
    QList<QWidget*> markableFields() const override;

private:
    void show(std::shared_ptr<MapAnalysis> analysis, const PreparedMap& map);
    QList<QLineEdit*> numberFields() const;

    std::unique_ptr<Ui::MapTab> ui;
    QChar separator_; // the decimal mark of the last run's labels
    std::shared_ptr<const MapAnalysis> map_;
};

#endif

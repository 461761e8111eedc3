#ifndef VELTRANE_ANALYSIS_WORSTTAB_H
#define VELTRANE_ANALYSIS_WORSTTAB_H

#include <memory>
#include <optional>

#include "analysis/analyses.h"
#include "analysis/analysistab.h"

class QTableWidgetItem;
struct ProfilePlotData;

namespace Ui {
class WorstTab;
}

// The worst weather of the single-stack fields over the classes chosen and
// the screening wind speeds: a table of the maxima with the worst case
// highlighted, each class's curve at its worst wind, the worst maximum
// scaled to longer periods and the stretches above the limit.
class WorstTab : public AnalysisTab {
    Q_OBJECT

public:
    explicit WorstTab(QWidget* parent = nullptr);
    ~WorstTab() override;

    std::optional<AnalysisRun> prepareRun(FieldReader& reader, const StackFields& stack,
                                          QChar separator) override;
    bool hasResults() const override { return worst_.has_value(); }
    QString fileName() const override { return QStringLiteral("worst"); }
    void saveResults(const QString& path, const QString& filter) const override;
    void saveChart(const QString& path) const override;
    bool offersReport() const override { return true; }
    void saveReport(const QString& path) const override;
    void restoreSettings(QSettings&) override {}
    void storeSettings(QSettings&) const override {}

private:
    void show(WorstAnalysis analysis);
    void showCases(const WorstAnalysis& shown);
    void showWorstCase(const WorstAnalysis& shown, const std::vector<double>& winds,
                       const std::vector<StabilityClass>& classes);
    QTableWidgetItem* caseItem(const WeatherCase& entry, std::size_t i, bool worst) const;
    void fillUnmetCases(const QStringList& rowNames, const QStringList& columnNames);
    void showAverages(const WorstAnalysis& shown);
    QString casesNote(const std::vector<WeatherCase>& cases) const;
    ProfilePlotData worstPlot(const WorstAnalysis& shown) const;

    std::unique_ptr<Ui::WorstTab> ui;
    QChar separator_; // the decimal mark of the last run's labels
    std::optional<WorstAnalysis> worst_;
};

#endif

#ifndef VELTRANE_ANALYSIS_PROFILETAB_H
#define VELTRANE_ANALYSIS_PROFILETAB_H

#include <memory>
#include <optional>

#include "analysis/analyses.h"
#include "analysis/analysistab.h"

namespace Ui {
class ProfileTab;
}

// The profile along the plume axis of the single-stack fields: the curve
// with its maximum marked, the stretches above the limit and the faults of
// the model, on a logarithmic scale of distances when the range spans a
// factor of 10 and the user keeps it.
class ProfileTab : public AnalysisTab {
    Q_OBJECT

public:
    explicit ProfileTab(QWidget* parent = nullptr);
    ~ProfileTab() override;

    std::optional<AnalysisRun> prepareRun(FieldReader& reader, const StackFields& stack,
                                          QChar separator) override;
    bool hasResults() const override { return profile_.has_value(); }
    QString fileName() const override { return QStringLiteral("profile"); }
    void saveResults(const QString& path, const QString& filter) const override;
    void saveChart(const QString& path) const override;
    // The report of the maximum, once there is one.
    bool offersReport() const override { return true; }
    void saveReport(const QString& path) const override;
    void restoreSettings(QSettings& settings) override;
    void storeSettings(QSettings& settings) const override;

private:
    void show(ProfileAnalysis analysis);
    void draw();

    std::unique_ptr<Ui::ProfileTab> ui;
    QChar separator_; // the decimal mark of the last run's labels
    std::optional<ProfileAnalysis> profile_;
};

#endif

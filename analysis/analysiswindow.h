#ifndef VELTRANE_ANALYSIS_ANALYSISWINDOW_H
#define VELTRANE_ANALYSIS_ANALYSISWINDOW_H

#include <QMainWindow>
#include <QString>
#include <memory>
#include <optional>

#include "analyses.h"
#include "backgroundjob.h"

class FieldReader;
class QChart;
class QCloseEvent;
class QLineEdit;
class QTableWidgetItem;
class PlotView;

namespace Ui {
class AnalysisWindow;
}

// The analysis program's window: the calculator's source and weather fields
// with the points to compute at, and three tabs, each with a chart: the
// profile along the plume axis with its maximum, the worst weather over the
// classes and wind speeds, and a map of a receptor grid.
//
// "Рассчитать" computes the tab on show, off the window's thread: a progress
// bar runs and "Отмена" stops the work. A field that is no number, or whose
// value the analysis cannot take, is marked where it is (a red frame, the
// message in its tooltip and under the fields) and nothing is computed.
// Results are saved as CSV or JSON in veltrane-cli's formats, charts as PNG
// or SVG, and the fields as a scenario file that veltrane-cli reads. The
// texts of the fields are kept in the user's settings when the window closes
// and come back at the next start.
class AnalysisWindow : public QMainWindow {
    Q_OBJECT

public:
    explicit AnalysisWindow(QWidget* parent = nullptr);
    ~AnalysisWindow() override;

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    enum class Tab { Profile, Worst, Map };

    void run();
    void runProfile();
    void runWorst();
    void runMap();
    void start(const QString& what, bool measured, BackgroundJob::Work work);
    void finished(bool cancelled, const QString& message);

    // The scenario of the fields. Without weather the class and the wind
    // speed are neither read nor set: the worst-weather search supplies both.
    Scenario readScenario(FieldReader& reader, bool weather);
    AxisRange readRange(FieldReader& reader);
    std::optional<double> readLimit(FieldReader& reader);
    // Marks every field the reader refused; true when there was none.
    bool acceptFields(const FieldReader& reader);
    void markField(QWidget* field, const QString& message);
    void clearMark(QWidget* field);
    void clearMarks();
    // Lists the marked fields with their messages under the fields.
    void listMarks();

    void showProfile(ProfileAnalysis analysis);
    void showWorst(WorstAnalysis analysis);
    void showMap(std::shared_ptr<MapAnalysis> analysis);
    void drawProfile();
    void setChart(PlotView* view, QChart* chart);

    void saveResults();
    void saveChart();
    void openScenario();
    void saveScenario();
    void writeResults(const QString& path, const QString& filter);
    void updateCommands();

    void restoreFields();
    void storeFields() const;

    Tab currentTab() const;
    QList<QLineEdit*> numberFields() const;
    // The number fields and the class, in the order of the window.
    QList<QWidget*> markableFields() const;

    std::unique_ptr<Ui::AnalysisWindow> ui;
    QChar separator_; // the decimal mark of the last run's labels
    std::optional<ProfileAnalysis> profile_;
    std::optional<WorstAnalysis> worst_;
    std::shared_ptr<const MapAnalysis> map_;
    BackgroundJob job_;
};

#endif

#ifndef VELTRANE_ANALYSIS_ANALYSISWINDOW_H
#define VELTRANE_ANALYSIS_ANALYSISWINDOW_H

#include <QList>
#include <QMainWindow>
#include <QString>
#include <memory>

#include "analysis/analysistab.h"
#include "analysis/backgroundjob.h"

class FieldReader;
class QCloseEvent;
class QLineEdit;

namespace Ui {
class AnalysisWindow;
}

// The analysis program's window: the calculator's source and weather fields
// with the points to compute at, and a tab for each analysis, each with a
// chart: the profile along the plume axis with its maximum, the worst
// weather over the classes and wind speeds, and a map of a receptor grid.
//
// "Рассчитать" computes the tab on show, off the window's thread: a progress
// bar runs and "Отмена" stops the work. A field that is no number, or whose
// value the analysis cannot take, is marked where it is (a red frame, the
// message in its tooltip and under the fields) and nothing is computed.
// Results are saved as CSV or JSON in veltrane-cli's formats, charts as PNG
// or SVG, and the fields as a scenario file that veltrane-cli reads. The
// texts of the fields are kept in the user's settings when the window closes
// and come back at the next start.
//
// The window drives every tab through AnalysisTab (see there); the fields of
// the single stack are hidden on a tab that does not use them.
class AnalysisWindow : public QMainWindow, private StackFields {
    Q_OBJECT

public:
    explicit AnalysisWindow(QWidget* parent = nullptr);
    ~AnalysisWindow() override;

    // Adds tab after the others under title, the window taking it over; its
    // settings are restored at once and stored when the window closes.
    void addTab(AnalysisTab* tab, const QString& title);

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    Scenario scenario(FieldReader& reader, bool weather) const override;
    AxisRange range(FieldReader& reader) const override;
    double receptorHeight(FieldReader& reader) const override;
    std::optional<double> limit(FieldReader& reader) const override;
    std::vector<StabilityClass> classes() const override;

    void run();
    void start(const AnalysisRun& run);
    void finished(bool cancelled, const QString& message);

    // Marks every field the reader refused; true when there was none.
    bool acceptFields(const FieldReader& reader);
    void clearMarks();
    // Lists the marked fields with their messages under the fields.
    void listMarks();

    void saveResults();
    void saveChart();
    void saveReport();
    void openScenario();
    void saveScenario();
    void showTab();
    void updateCommands();

    void restoreFields();
    void storeFields() const;

    AnalysisTab* currentTab() const;
    QList<QLineEdit*> numberFields() const;
    // The number fields and the class, in the order of the window, then the
    // fields of every tab.
    QList<QWidget*> markableFields() const;

    std::unique_ptr<Ui::AnalysisWindow> ui;
    QList<AnalysisTab*> tabs_;
    // The last of the tabs' controls in the focus chain, which the next
    // tab's follow.
    QWidget* lastFocus_;
    BackgroundJob job_;
};

#endif

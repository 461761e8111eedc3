#ifndef VELTRANE_ANALYSIS_ANALYSISTAB_H
#define VELTRANE_ANALYSIS_ANALYSISTAB_H

// One tab of the analysis window. The window (the shell) owns the run and
// cancel buttons, the progress bar, the message label, the menus, the file
// dialogs, the settings and the one BackgroundJob; a tab owns its widgets,
// its inputs and its results, and the shell drives it through this class:
//
// - "Рассчитать": the shell clears every mark, makes a FieldReader and calls
//   prepareRun(). The tab reads its inputs through the reader (and the
//   single-stack fields through StackFields when usesStackFields()), records
//   what is wrong with reader.reject(field, message) and returns the run, or
//   none when the reader holds an error. The shell marks every field the
//   reader refused (a red frame, the message in its tooltip, listed in the
//   message label) and starts nothing then; else it shows run.title while the
//   job runs, with a measured progress bar when run.measured.
// - run.work runs on the job's thread: it must touch no widget and read only
//   what prepareRun() copied into it. It returns the delivery, which runs on
//   the window's thread, shows the result on the tab and emits
//   commandsChanged(). A cancelled or failed run delivers nothing (the shell
//   says so in its message label). The shell's job outlives every tab's
//   delivery, so a delivery may capture the tab.
// - usesStackFields(): when the shown tab does not use them, the shell hides
//   the single-stack field boxes (source, weather, points).
// - Files: when hasResults() the shell offers "Сохранить результаты…" with
//   resultFilters() and calls saveResults(path, filter), and "Сохранить
//   рисунок…" (PNG or SVG) when hasChart() and calls saveChart(path). The
//   dialogs offer fileName() plus the extension. A failure is thrown (saving
//   results: any std::exception, whose what() the shell shows; a chart:
//   ChartError); a file is written whole or not at all.
// - offersReport(): the shell's "Отчёт…" entry is shown only on a tab that
//   offers one; it then calls saveReport(path) with a PDF path.
// - Settings: at the start the shell calls restoreSettings() and at the close
//   storeSettings(), both within the window's group of fields; a tab names
//   its keys after its widgets' object names, which are unique in the window.
// - Marks: markableFields() lists, in the tab's order, every field of the tab
//   that prepareRun() may mark; the shell clears them before a run and lists
//   their marks after those of the single-stack fields. ClearMark() a field
//   when the user changes it and emit marksChanged() so that the list follows.
// - Signals: commandsChanged() when hasResults(), hasChart() or their like
//   change; runRequested() to run as "Рассчитать" does (Return in a field);
//   hovered() with the read-out under the pointer for the status bar.
//
// A worked example, a tab that computes one number from one field of its own
// and the stack's emission:
//
//   class TwiceTab : public AnalysisTab {
//   public:
//       explicit TwiceTab(QWidget* parent = nullptr) : AnalysisTab(parent)
//       {
//           factorEdit_ = new QLineEdit(this);
//           factorEdit_->setObjectName(QStringLiteral("twiceFactorEdit"));
//           connect(factorEdit_, &QLineEdit::textChanged, this, [this] {
//               if (ClearMark(factorEdit_))
//                   emit marksChanged();
//           });
//           connect(factorEdit_, &QLineEdit::returnPressed, this, &AnalysisTab::runRequested);
//       }
//       std::optional<AnalysisRun> prepareRun(FieldReader& reader, const StackFields& stack,
//                                             QChar) override
//       {
//           const double emission = stack.scenario(reader, true).emission;
//           const double factor = reader.number(factorEdit_);
//           if (reader.ok() && !(factor > 0))
//               reader.reject(factorEdit_, QStringLiteral("Множитель должен быть больше 0."));
//           if (!reader.ok())
//               return std::nullopt;
//           return AnalysisRun{QStringLiteral("Расчёт…"), false,
//                              [this, emission, factor](std::stop_token, const auto&) {
//                                  const double value = emission * factor;
//                                  return [this, value] {
//                                      value_ = value;
//                                      emit commandsChanged();
//                                  };
//                              }};
//       }
//       bool hasResults() const override { return value_.has_value(); }
//       bool hasChart() const override { return false; }
//       QString fileName() const override { return QStringLiteral("twice"); }
//       void saveResults(const QString& path, const QString&) const override
//       {
//           OutputFile file(path);
//           file.stream() << *value_ << '\n';
//           file.Commit();
//       }
//       void saveChart(const QString&) const override {}
//       void restoreSettings(QSettings& settings) override
//       {
//           factorEdit_->setText(settings.value(factorEdit_->objectName(), "2").toString());
//       }
//       void storeSettings(QSettings& settings) const override
//       {
//           settings.setValue(factorEdit_->objectName(), factorEdit_->text());
//       }
//       QList<QWidget*> markableFields() const override { return {factorEdit_}; }
//
//   private:
//       QLineEdit* factorEdit_;
//       std::optional<double> value_;
//   };
//
//   window.addTab(new TwiceTab, QStringLiteral("Дважды"));

#include <QList>
#include <QString>
#include <QStringList>
#include <QWidget>
#include <optional>
#include <vector>

#include "analysis/analyses.h"
#include "analysis/backgroundjob.h"
#include "analysis/fieldmarks.h"

class FieldReader;
class PlotView;
class QChart;
class QSettings;

// What "Рассчитать" starts.
struct AnalysisRun {
    QString title;      // in the message label while the work runs: "Расчёт карты…"
    bool measured;      // the work reports its progress; else the bar just runs
    BackgroundJob::Work work;
};

// The window's single-stack fields, read for a tab's run. Each read records
// the faults of the fields it reads in the reader, as the window marks them.
class StackFields {
public:
    // The source, the terrain and the weather. Without weather the class and
    // the wind speed are neither read nor set (the worst-weather search
    // supplies both); with it "Все классы" is refused.
    virtual Scenario scenario(FieldReader& reader, bool weather) const = 0;
    // The crosswind offset, the receptor height and the distances from..to.
    virtual AxisRange range(FieldReader& reader) const = 0;
    // The receptor height alone.
    virtual double receptorHeight(FieldReader& reader) const = 0;
    // The limit, none when its field is empty; refused unless above 0.
    virtual std::optional<double> limit(FieldReader& reader) const = 0;
    // The class chosen, or A to F for "Все классы".
    virtual std::vector<StabilityClass> classes() const = 0;

protected:
    ~StackFields() = default;
};

class AnalysisTab : public QWidget {
    Q_OBJECT

public:
    using QWidget::QWidget;

    // Whether the tab computes from the single-stack fields.
    virtual bool usesStackFields() const { return true; }

    // Reads the inputs for "Рассчитать", as described above. separator is the
    // decimal mark the tab's labels are to use for this run's results.
    virtual std::optional<AnalysisRun> prepareRun(FieldReader& reader, const StackFields& stack,
                                                  QChar separator) = 0;

    virtual bool hasResults() const = 0;
    virtual bool hasChart() const { return hasResults(); }
    // The name the save dialogs offer, without extension: "profile".
    virtual QString fileName() const = 0;
    // The save dialog's filters; the first is the default.
    virtual QStringList resultFilters() const;
    // Writes the results shown to path; filter is the one chosen in the
    // dialog, for a path without a known extension.
    virtual void saveResults(const QString& path, const QString& filter) const = 0;
    // Writes the chart shown to path, PNG or SVG by its extension.
    virtual void saveChart(const QString& path) const = 0;

    virtual bool offersReport() const { return false; }
    // Writes the report of the results shown to path, a PDF file.
    virtual void saveReport(const QString& path) const;

    virtual void restoreSettings(QSettings& settings) = 0;
    virtual void storeSettings(QSettings& settings) const = 0;

    virtual QList<QWidget*> markableFields() const { return {}; }

signals:
    void commandsChanged();
    void marksChanged();
    void runRequested();
    void hovered(const QString& text);

protected:
    // A chart view of the tab: "Нажмите «Рассчитать»" until its first result,
    // its read-out passed on by hovered().
    void setUpChartView(PlotView* view);
    // Shows chart in view (which takes it over) and deletes the one it showed.
    static void SetChart(PlotView* view, QChart* chart);
    // The kind of results file asked for: "csv", "json" or "asc" as the
    // path's extension says, else as the filter chosen does.
    static QString ResultKind(const QString& path, const QString& filter);
};

#endif

#ifndef VELTRANE_ANALYSIS_SITETAB_H
#define VELTRANE_ANALYSIS_SITETAB_H

#include <QString>
#include <memory>
#include <optional>
#include <thread>

#include "analysis/analysistab.h"
#include "analysis/backgroundjob.h"
#include "analysis/siteanalysis.h"

namespace Ui {
class SiteTab;
}

class QChart;
struct PreparedMap;

// A whole plant: its stacks, receptors and keys (a SiteEditor), a weather
// file of hours with its summary and wind rose shown as soon as it is
// opened, the statistics asked for, and after "Рассчитать" (the site engine,
// as veltrane-cli site runs it) a map of the chosen statistic with the
// stacks, the greatest value and the isolines, the statistics of a receptor
// clicked on the map, the 10 greatest values of each period and the
// sources' shares of each period's greatest value.
//
// The weather is read and every map is built on a worker of the tab's own,
// so that the window answers while a year of hours is read or a map of a
// million cells is laid out. Results are saved as veltrane-cli site writes
// them (CSV, JSON; the map's statistic as an ESRI grid), the site as the
// TOML that veltrane-cli reads; the last site and weather file come back at
// the next start.
class SiteTab : public AnalysisTab {
    Q_OBJECT

public:
    explicit SiteTab(QWidget* parent = nullptr);
    ~SiteTab() override;

    bool usesStackFields() const override { return false; }
    std::optional<AnalysisRun> prepareRun(FieldReader& reader, const StackFields& stack,
                                          QChar separator) override;
    bool hasResults() const override { return analysis_ != nullptr; }
    bool hasChart() const override;
    QString fileName() const override { return QStringLiteral("site"); }
    QStringList resultFilters() const override;
    void saveResults(const QString& path, const QString& filter) const override;
    void saveChart(const QString& path) const override;
    bool offersReport() const override { return hasResults(); }
    void saveReport(const QString& path) const override;
    void restoreSettings(QSettings& settings) override;
    void storeSettings(QSettings& settings) const override;
    QList<QWidget*> markableFields() const override;

    // The site file at path into the editor; throws InputError.
    void openSite(const QString& path);
    // The editor's site to path as TOML; false (the faults marked) when the
    // site cannot be read; throws for a file that cannot be written.
    bool saveSite(const QString& path);
    // Reads the weather file at path on the tab's worker and shows it.
    void openWeather(const QString& path);

    // Whether the tab is reading weather or building a map.
    bool busy() const { return worker_.running() || mapPending_; }

signals:
    // The tab's worker finished; for tests.
    void settled();

private:
    struct MapRequest;

    void chooseSite();
    void keepSite();
    void chooseWeather();
    void loadWeather();
    void showWeather(std::shared_ptr<const SiteWeather> weather);
    void showRun(const MapRequest& request, std::shared_ptr<const Grid> grid,
                 std::shared_ptr<const PreparedMap> map);
    void showRunMap(const MapRequest& request, std::shared_ptr<const Grid> grid,
                    std::shared_ptr<const PreparedMap> map, std::shared_ptr<const SiteAnalysis> shown);
    void show(std::shared_ptr<const SiteAnalysis> analysis);
    void requestMap();
    void startNext();
    void showMap(std::size_t statistic, QChart* chart);
    void showReceptor(std::size_t receptor);
    void showTop();
    void showShares();
    std::optional<WeatherSite> currentWeatherSite() const;

    std::unique_ptr<Ui::SiteTab> ui;
    QChar separator_;
    QString weatherPath_;
    std::optional<WeatherSite> weatherSite_;   // the keys the shown weather was read with
    std::shared_ptr<const SiteWeather> weather_;
    std::shared_ptr<const SiteAnalysis> analysis_;
    std::optional<std::size_t> shownStatistic_; // of the map shown
    std::shared_ptr<const Grid> shownGrid_;
    // The tab's own worker reads the weather and builds maps; what is asked
    // for while it works waits here, the latest request of each kind.
    BackgroundJob worker_;
    bool weatherWanted_ = false;
    bool mapWanted_ = false;
    bool mapPending_ = false; // a run's map is yet to be shown
    // Frees the run shown before.
    std::jthread disposer_;
};

#endif

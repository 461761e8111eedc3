#include "analysis/maptab.h"

#include <QCoreApplication>
#include <QLineEdit>
#include <QSettings>
#include <algorithm>
#include <utility>

#include "app/assistant.h"
#include "charts/chartformat.h"
#include "charts/charts.h"
#include "analysis/fieldreader.h"
#include "formats/gridresults.h"
#include "formats/numbertext.h"
#include "formats/outputfile.h"
#include "analysis/resulttexts.h"
#include "ui_maptab.h"

namespace {

// The greatest grid the window takes: its cells, which the chart shares,
// come to some 170 MB. veltrane-cli computes larger ones.
constexpr std::size_t kMaxWindowCells = 10'000'000;

// The chart's data of a computed map.
MapPlotData MapPlot(const MapAnalysis& shown, QChar separator)
{
    MapPlotData data;
    data.title = QCoreApplication::translate("MapTab", "Концентрация на высоте %1 м: класс %2, u = %3 м/с")
                     .arg(ShortestText(shown.layout.z, separator), QString::fromStdString(shown.scenario.cls),
                          ShortestText(shown.scenario.windSpeed, separator));
    data.sharedGrid = shown.grid;
    data.levels = shown.levels;
    data.limit = shown.limit;
    data.separator = separator;
    return data;
}

} // namespace

MapTab::MapTab(QWidget* parent) : AnalysisTab(parent), ui(std::make_unique<Ui::MapTab>())
{
    ui->setupUi(this);
    setUpChartView(ui->mapView);
    for (QLineEdit* field : numberFields()) {
        connect(field, &QLineEdit::textChanged, this, [this, field] {
            if (ClearMark(field))
                emit marksChanged();
        });
        connect(field, &QLineEdit::returnPressed, this, &AnalysisTab::runRequested);
    }
}

MapTab::~MapTab() = default;

QList<QLineEdit*> MapTab::numberFields() const
{
    return {ui->mapXFromEdit, ui->mapXToEdit,  ui->mapXStepEdit, ui->mapYFromEdit,
            ui->mapYToEdit,   ui->mapYStepEdit, ui->mapLevelsEdit};
}

QList<QWidget*> MapTab::markableFields() const
{
    QList<QWidget*> fields;
    for (QLineEdit* field : numberFields())
        fields << field;
    return fields;
}

std::optional<AnalysisRun> MapTab::prepareRun(FieldReader& reader, const StackFields& stack,
                                              QChar separator)
{
    const Scenario scenario = stack.scenario(reader, true);
    GridLayout layout;
    layout.xFrom = reader.number(ui->mapXFromEdit);
    layout.xTo = reader.number(ui->mapXToEdit);
    layout.xStep = reader.number(ui->mapXStepEdit);
    layout.yFrom = reader.number(ui->mapYFromEdit);
    layout.yTo = reader.number(ui->mapYToEdit);
    layout.yStep = reader.number(ui->mapYStepEdit);
    layout.z = stack.receptorHeight(reader);
    std::vector<double> levels = reader.numbers(ui->mapLevelsEdit);
    if (std::any_of(levels.begin(), levels.end(), [](double level) { return !(level > 0); }))
        reader.reject(ui->mapLevelsEdit,
                      QCoreApplication::translate("MapTab", "Уровни изолиний должны быть больше 0."));
    const std::optional<double> limit = stack.limit(reader);
    if (reader.ok()) {
        // The axes as ComputeGrid will lay them, to refuse a grid before any work.
        std::size_t columns = 0;
        std::size_t rows = 0;
        try {
            columns = GridAxis(layout.xFrom, layout.xTo, layout.xStep, "x").size();
        } catch (const GridLayoutError& error) {
            reader.reject(layout.xStep > 0 ? ui->mapXToEdit : ui->mapXStepEdit,
                          QString::fromUtf8(error.what()) + u'.');
        }
        try {
            rows = GridAxis(layout.yFrom, layout.yTo, layout.yStep, "y").size();
        } catch (const GridLayoutError& error) {
            reader.reject(layout.yStep > 0 ? ui->mapYToEdit : ui->mapYStepEdit,
                          QString::fromUtf8(error.what()) + u'.');
        }
        if (columns > 0 && rows > 0 && columns > kMaxWindowCells / rows)
            reader.reject(ui->mapXStepEdit,
                          QCoreApplication::translate(
                              "MapTab", "В сетке %1 × %2 узлов, а окно строит карту не больше чем "
                                        "из %3: увеличьте шаг.")
                              .arg(columns)
                              .arg(rows)
                              .arg(kMaxWindowCells));
    }
    if (!reader.ok())
        return std::nullopt;
    separator_ = separator;
    return AnalysisRun{QCoreApplication::translate("MapTab", "Расчёт карты…"), true,
                       [this, scenario, layout, levels, limit,
                        separator](std::stop_token stop, const BackgroundJob::Progress& progress) {
                           auto analysis = std::make_shared<MapAnalysis>(AnalyseMap(
                               scenario, layout, levels, limit, progress, std::move(stop)));
                           // The map's picture and isolines take tens of
                           // milliseconds on a large grid: not on the
                           // window's thread.
                           std::shared_ptr<const PreparedMap> map;
                           if (!analysis->grid->cancelled)
                               map = std::make_shared<const PreparedMap>(
                                   PrepareMap(MapPlot(*analysis, separator)));
                           return [this, analysis, map] {
                               if (map)
                                   show(analysis, *map);
                           };
                       }};
}

void MapTab::show(std::shared_ptr<MapAnalysis> analysis, const PreparedMap& map)
{
    map_ = std::move(analysis);
    const MapAnalysis& shown = *map_;
    const QChar separator = separator_;
    const Grid& grid = *shown.grid;

    QStringList summary;
    summary << QCoreApplication::translate("MapTab", "Сетка %1 × %2 узлов.")
                   .arg(grid.x.size())
                   .arg(grid.y.size());
    if (shown.peak) {
        const std::size_t columns = grid.x.size();
        summary << QCoreApplication::translate(
                       "MapTab", "Наибольшая концентрация %1 мкг/м3 в точке x = %2 м, y = %3 м.")
                       .arg(FormatResult(grid.concentration[*shown.peak], separator),
                            FormatDistance(grid.x[*shown.peak % columns], separator),
                            FormatDistance(grid.y[*shown.peak / columns], separator));
    }
    if (shown.limit && shown.above)
        summary << QCoreApplication::translate(
                       "MapTab", "Предельное значение %1 мкг/м3 достигается или превышается в %2 узлах, "
                                 "на площади %3 м2.")
                       .arg(FormatLevel(*shown.limit, separator))
                       .arg(shown.above->cells)
                       .arg(ShortestText(shown.above->area, separator));
    ui->mapSummaryLabel->setText(summary.join(u'\n'));
    if (shown.faulted > 0)
        ui->mapNoteLabel->setText(
            QCoreApplication::translate("MapTab",
                                        "В %1 узлах модель дала ошибку %2: на карте они не закрашены.")
                .arg(shown.faulted)
                .arg(FaultsText(shown.faults)));
    else
        ui->mapNoteLabel->clear();

    SetChart(ui->mapView, CreateMapChart(map));
    emit commandsChanged();
}

QStringList MapTab::resultFilters() const
{
    return AnalysisTab::resultFilters() << QStringLiteral("ESRI ASCII grid (*.asc)");
}

void MapTab::saveResults(const QString& path, const QString& filter) const
{
    const QString kind = ResultKind(path, filter);
    OutputFile file(path);
    if (kind == u"asc") {
        WriteEsriGrid(file.stream(), *map_->grid, map_->layout.xStep, map_->layout.yStep);
    } else {
        std::optional<GridLimit> limit;
        if (map_->limit)
            limit = GridLimit{*map_->limit, *map_->above};
        WriteGrid(file.stream(),
                  {kind == u"json" ? OutputFormat::Json : OutputFormat::Csv, u'.'}, *map_->grid,
                  limit);
    }
    file.Commit();
}

void MapTab::saveChart(const QString& path) const
{
    SaveChart(ui->mapView->chart(), path);
}

void MapTab::restoreSettings(QSettings& settings)
{
    for (QLineEdit* field : numberFields())
        if (settings.contains(field->objectName()))
            field->setText(settings.value(field->objectName()).toString());
}

void MapTab::storeSettings(QSettings& settings) const
{
    for (QLineEdit* field : numberFields())
        settings.setValue(field->objectName(), field->text());
}

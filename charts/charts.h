#ifndef VELTRANE_CHARTS_CHARTS_H
#define VELTRANE_CHARTS_CHARTS_H

// Charts of screening results, shared by veltrane-cli's pictures and the
// analysis program's tabs: concentration against distance (one stack, or one
// curve per stability class) and a map of a receptor grid. Built on Qt
// Charts; a QApplication must exist before a chart is created (the charts
// are QGraphicsWidgets). Everything works on the "offscreen" platform, with
// no display.
//
// Labels are Russian: the distance axis "Расстояние x, м", the
// concentration axis "Концентрация, мкг/м3", the map's axes "x, м" and
// "y, м". Numbers in labels use the decimal mark given in the data.
//
// A point or cell where the model faulted is never drawn as a value: a curve
// is broken there, a map cell is shown as "no data" (hatched).

#include <QChart>
#include <QChar>
#include <QImage>
#include <QPolygonF>
#include <QSize>
#include <QString>
#include <array>
#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <utility>
#include <stdexcept>
#include <vector>

#include "charts/colourramp.h"
#include "charts/plotview.h"
#include "screening/screening.h"
#include "weather/weatherhour.h"

// The error of a chart that cannot be saved. message() is the Russian text,
// what() the same in UTF-8:
//   "не удалось записать файл «/no/such/dir/a.png»"
//   "неизвестный формат рисунка «.jpg» (файл «map.jpg»): нужен .svg или .png"
//   "у файла «map» нет расширения: нужен .svg или .png"
class ChartError : public std::runtime_error {
public:
    explicit ChartError(const QString& message);
    const QString& message() const { return message_; }

private:
    QString message_;
};

// --- Concentration against distance ------------------------------------------

// One curve of concentration against distance. A point whose outcome has a
// fault is a gap in the curve (the line is broken there), never a zero.
struct CurveData {
    QString label;                     // legend text, e.g. "D, 5 м/с"
    std::vector<ProfilePoint> points;  // increasing x
};

// The maximum (or the overall worst) marked on the chart with a point and a
// label beside it.
struct MarkData {
    double x;                     // m
    long double concentration;    // µg/m³
    QString label;                // e.g. MaximumLabel(): "Максимум 288,7827800 мкг/м3 на 640 м"
};

struct ProfilePlotData {
    QString title;                       // empty: no title
    std::vector<CurveData> curves;       // profile/max: one; worst: one per class at its worst wind
    std::optional<MarkData> mark;
    std::optional<double> limit;         // µg/m³: a horizontal line labelled
                                         // "Предельное значение 500 мкг/м3"
    std::vector<Stretch> exceeded;       // shaded along the distance axis
    QChar separator = u'.';              // decimal mark of the labels
};

// The label of a maximum: "Максимум ", the concentration in the calculator's
// result format, " мкг/м3 на ", the distance in whole metres when it is one
// (else with up to 3 decimals) and " м".
//   MaximumLabel(640, 288.78278L, u',') == "Максимум 288,7827800 мкг/м3 на 640 м"
//   MaximumLabel(12.5, 1, u'.') == "Максимум 1.0000000 мкг/м3 на 12.5 м"
// concentration must be finite.
QString MaximumLabel(double x, long double concentration, QChar separator);

// A chart of the curves with a legend (distinct colours, one entry per
// curve), the mark, the limit and the shaded stretches. The distance axis
// is logarithmic (ticks 100, 1000, 10000 ...) when logX is true and linear
// otherwise; DistanceSpansDecade() tells which one suits the data. The
// concentration axis is linear from 0 and reaches above the mark and the
// limit. logX with a distance at or below 0 draws a linear axis. Curves with no computed point at all are in the legend only.
// The returned chart has no parent: the caller owns it (a QChartView that
// shows it takes it over).
QChart* CreateProfileChart(const ProfilePlotData& data, bool logX);

// True when the distances of the curves span at least a factor of 10 (and
// all are above 0), where a logarithmic distance axis reads best.
//   curves over 100 ... 50000 m -> true; over 100 ... 900 m -> false
bool DistanceSpansDecade(const ProfilePlotData& data);

// --- Maps of receptor grids ---------------------------------------------------

// A named point on a map: a stack of a site, or the receptor of the
// greatest value.
struct MapMark {
    double x = 0; // m
    double y = 0; // m
    QString name;
};

struct MapPlotData {
    QString title;                       // empty: no title
    const Grid* grid = nullptr;          // from ComputeGrid; copied for the chart's read-out
    std::shared_ptr<const Grid> sharedGrid;  // or this one, kept by the chart as it is
                                             // (no copy); used instead of grid when set
    std::vector<double> levels;          // µg/m³, isolines (labelled with their level)
    std::optional<double> limit;         // µg/m³, the isoline at the limit, red and thicker
    // The stacks of a site, each marked and named on the map; empty: the one
    // stack at (0, 0) of a screening grid.
    std::vector<MapMark> sources;
    // The receptor of the greatest value, marked, with its name (say
    // "Наибольшее 48,2 мкг/м3") in the legend; it may lie off the grid.
    std::optional<MapMark> greatest;
    QChar separator = u'.';
    // What the read-out of cell (i, j), x[i] and y[j], adds after its value
    // (say "блок до 1964-03-02 24"), called on the chart's thread while the
    // pointer is over the cell; none, or an empty text: nothing added.
    std::function<QString(std::size_t i, std::size_t j)> cellNote;
    // The cells hold counts of blocks (a site's exceedances), not µg/m³:
    // the colour scale's unit is "число блоков" and the read-out gives
    // "превышений: 7".
    bool counts = false;
};

// A map's data with the work that grows with its cells done, so that a
// window can do it on a worker thread and only put the chart together on its
// own: the grid (copied into sharedGrid when only grid was given), the
// picture of the cells, every isoline, the colour scale's range and ticks
// and the greatest cell. It holds no graphics item; it may be made on one
// thread and used on another, and by several charts.
struct PreparedMap {
    MapPlotData data;        // as given, the grid in sharedGrid and grid null
    // A pixel per cell (one in so many above 4096 a side), the top row the
    // grid's last y; a faulted cell is transparent.
    QImage image;
    bool noData = false;     // some cell faulted
    ColourRamp ramp{0, 1, false};
    std::vector<double> ticks;  // the colour scale's, ramp.ticks(6)
    struct Level {
        double level;        // µg/m³
        bool limit;          // the isoline at the limit
        std::vector<QPolygonF> lines;
    };
    // The limit's first (when there is one), then each level once, from the
    // lowest, the limit's value left out.
    std::vector<Level> isolines;
    // The index of the computed cell of the greatest finite value (the first
    // of equal ones); none when no cell has one.
    std::optional<std::size_t> greatestCell;
};

// Everything of a map that takes time on many cells: on a grid of 10^6
// cells some tens of milliseconds, and about as much again to copy the grid
// when only grid is given. Safe on any thread. Throws std::invalid_argument
// when there is no grid, it has no cells or it was cancelled (its remaining
// cells are zeros that were never computed).
PreparedMap PrepareMap(const MapPlotData& data);

// A colour map of the grid drawn in the plot area (one rectangle per cell,
// centred on its x and y), a colour scale beside it with ticks and the unit
// мкг/м3 (logarithmic when the concentrations span more than two decades),
// the isolines at the levels and at the limit, and the stack marked at
// (0, 0), which the axes always include. Faulted cells are hatched grey
// ("нет данных" under the colour scale). The legend names the limit's
// isoline ("Предельное значение 150 мкг/м3", with " не достигается" when no
// cell reaches it) and the stack; the levels are written on their lines.
// A site's map marks each of its sources instead (white triangles, each
// named beside it and so not in the legend) and the greatest value
// (a red star); its axes include them all instead of (0, 0).
// From a prepared map the chart only puts together what PrepareMap made:
// for 10^6 cells a few milliseconds, for a window's thread. The chart shares
// the grid with prepared, which may go once this returns. Throws
// std::invalid_argument for a map that PrepareMap did not make (no grid).
QChart* CreateMapChart(const PreparedMap& prepared);

// The same from the data: PrepareMap(data), then the chart, on the calling
// thread. The chart keeps a copy of grid (or sharedGrid itself), so grid may
// go once this returns. Throws as PrepareMap does.
QChart* CreateMapChart(const MapPlotData& data);

// --- Sources' shares -------------------------------------------------------------

// What each source of a site gives to one value (say the greatest of a
// period): its name and its share, µg/m³, in the site's source order.
struct ContributionPlotData {
    QString title;                                   // empty: no title
    std::vector<std::pair<QString, double>> shares;
    QChar separator = u'.';
};

// A bar per source, the first at the top, labelled on the left with its
// name (an empty one "Источник 3" by its place, a repeated one numbered
// "Труба (2)"), and at the bar's end its share and its percent of all the
// shares with one decimal: "48,2 мкг/м3 (62,5 %)" (the share as
// FormatLevel writes it). The value axis is "Концентрация, мкг/м3" from 0
// (or the most negative share). A share that is not finite is a bar of 0
// written "нет данных" and left out of the total. No sources, or shares
// that add up to 0 or less: a chart with only "нет вклада источников" in
// it. The chart has no parent: the caller owns it.
QChart* CreateContributionChart(const ContributionPlotData& data);

// --- Wind roses -------------------------------------------------------------------

// How often the wind blew from each of 16 sectors (22.5° wide, the first
// centred on north, clockwise) in each speed band, and how often it was
// calm, in percent of the hours with a wind observation (ok and calm hours;
// missing hours are left out).
struct WindRose {
    static constexpr int kSectors = 16;
    // Lower ends of the speed bands, m/s: up to 2, 2 to 4, ..., 10 and more.
    static constexpr std::array<double, 6> kBandFrom = {0, 2, 4, 6, 8, 10};
    std::array<std::array<double, kBandFrom.size()>, kSectors> percent{};
    double calm = 0;            // percent
    std::size_t hours = 0;      // ok and calm hours
    std::size_t missing = 0;
};

// The wind rose of hours. An ok hour counts in the sector of its direction
// (from 348.75° to below 11.25° is north; 360 is north) and the band of its
// speed as observed (2 m/s is in the band 2 to 4); a calm hour as calm.
//   hours: 3 ok from 90° at 3 m/s, 1 calm, 1 missing -> percent[4][1] == 75,
//   calm == 25, hours == 4, missing == 1
WindRose CountWindRose(const std::vector<WeatherHour>& hours);

struct WindRosePlotData {
    QString title;                       // empty: no title
    WindRose rose;
    QChar separator = u'.';
};

// The wind rose drawn: for each sector a bar outward from the calm circle,
// its speed bands stacked from the slowest (the map's colour ramp, a legend
// "Скорость ветра, м/с" beside it), rings at round percentages labelled
// "5 %", the directions С, В, Ю, З (north up) around it, and the calms'
// percentage in the centre ("штиль 12,5 %"). The chart has no parent: the
// caller owns it. A rose of no hours shows "нет часов с ветром".
QChart* CreateWindRoseChart(const WindRosePlotData& data);

// The isolines of grid at level by marching squares: each polyline runs
// through the points where the concentration, interpolated linearly along
// the edges between neighbouring cell centres, equals level. A closed line
// ends with its first point repeated. Squares with a faulted corner carry no
// line, so lines stop at faulted cells. A corner at exactly level counts as
// above it. Example: on a grid of 1000 - r (r the distance from (0, 0)),
// level 500 gives one closed line of points at r = 500 (within a fraction
// of the step).
std::vector<QPolygonF> Isolines(const Grid& grid, double level);

// --- Files ----------------------------------------------------------------------

// Renders chart to path: ".svg" (Qt SVG, vector, with that size as its
// viewBox) or ".png" (raster) chosen by the extension, case-insensitively,
// laid out at size (in device-independent pixels). A PNG has size *
// pixelRatio pixels: pixelRatio 2 gives the same picture twice as sharp. The
// file is written whole or not at all (a temporary file beside it, renamed).
// A chart shown in a view is drawn with its current zoom and given back its
// size. Throws ChartError for an unknown extension or a file that cannot
// be written; the error leaves an earlier file of that name as it was.
void SaveChart(QChart* chart, const QString& path, QSize size = QSize(1000, 640),
               qreal pixelRatio = 1);

#endif

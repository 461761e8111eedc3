#ifndef VELTRANE_PICTURES_PICTURES_H
#define VELTRANE_PICTURES_PICTURES_H

// The pictures of veltrane-cli's --plot, drawn by the module veltrane-pictures
// that veltrane-cli loads only when a picture is asked for: the module holds
// Qt Widgets, Charts and SVG, which a run that draws nothing never loads, so
// that such a run starts as fast as a program of Qt Core alone. This header
// is all that veltrane-cli and the module share: what each picture is drawn
// from (standard C++ and Qt Core types, as the commands computed them) and
// the one function the module exports.
//
// Adding a picture:
//   1. a struct below with what the command computed (no chart types: the
//      labels and the chart are made in the module), added to Picture;
//   2. in pictures.cpp, a Chart(const NewPicture&, QChar separator) overload
//      that returns the chart (from charts/);
//   3. in the command, give the PlotOption's Save the struct (through
//      Results::Finish) after PlotOption::Check before any work.
// Nothing else changes: the module's one entry point draws every Picture.

#include <QChar>
#include <QString>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "screening/screening.h"
#include "report/sitereport.h"
#include "report/stackreport.h"
#include "weather/weatherhour.h"

// profile: the concentration at the computed distances, one curve, the
// greatest computed value marked.
struct ProfilePicture {
    Scenario scenario;
    std::vector<ProfilePoint> points;  // in the order given
    std::optional<double> limit;       // µg/m³
    std::vector<Stretch> exceeded;     // stretches at or above the limit
};

// max: a smooth curve over from..to through the maximum, marked.
struct MaximumPicture {
    Scenario scenario;
    double from = 0;  // m
    double to = 0;    // m
    double y = 0;     // m
    double z = 0;     // m
    Maximum maximum;
    std::optional<double> limit;
    std::vector<Stretch> exceeded;
};

// worst: one curve per class at its worst wind, the overall worst marked.
struct WorstWeatherPicture {
    Scenario scenario;  // the weather of each curve is its case's
    WorstWeather weather;
    double from = 0;
    double to = 0;
    double y = 0;
    double z = 0;
    std::optional<double> limit;
    std::vector<Stretch> exceeded;  // of the worst case
};

// grid: the map of a receptor grid with isolines.
struct GridPicture {
    Scenario scenario;  // its class and wind speed name the map
    const Grid* grid = nullptr;  // not owned; must outlive the call
    double z = 0;                // m, the grid's height
    std::vector<double> levels;  // µg/m³
    std::optional<double> limit;
};

// A named place on a site's map: a stack, or the receptor of the greatest
// value (grid and polar receptors have no name).
struct PicturePlace {
    std::string name;
    double x = 0; // m east
    double y = 0; // m north
};

// site: the map of one statistic on the site's grid, the stacks named, the
// greatest value over every receptor of the run marked.
struct SiteMapPicture {
    const Grid* grid = nullptr;  // the statistic at the grid's receptors; not owned
    std::string statistic;       // its name: "24-hour-rank1"
    std::vector<PicturePlace> sources;
    std::vector<double> levels;  // µg/m³
    std::optional<double> limit; // µg/m³, of the statistic's averaging period
    std::optional<PicturePlace> greatest;
    double greatestValue = 0;    // µg/m³
};

// weather: the wind rose of a weather file's hours.
struct WindRosePicture {
    const std::vector<WeatherHour>* hours = nullptr;  // not owned
    QString file;                                     // its name, for the title
};

// The PDF reports of --report (report/): a site run, or max and worst of one
// stack. Their own separator is replaced by the one given to the module.
using Picture = std::variant<ProfilePicture, MaximumPicture, WorstWeatherPicture, GridPicture,
                             SiteMapPicture, WindRosePicture, SiteReport, StackReport>;

// The module's entry point, exported under the name kSavePictureSymbol:
// draws picture (numbers in its labels with the decimal mark separator) and
// saves it to path, SVG or PNG by the extension, whole or not at all; a
// report is written as a PDF whatever the extension. It
// makes the QApplication that charts need, on the "offscreen" platform
// unless QT_QPA_PLATFORM names another, and passes only Qt's critical
// messages on to standard error ("veltrane-cli: ..."). Returns true, or
// false with the Russian text of the error in *error:
//   "не удалось записать файл «/no/such/dir/a.png»"
// It throws nothing but std::bad_alloc.
using SavePictureFunction = bool (*)(const Picture* picture, const QString* path, QChar separator,
                                     QString* error);
inline constexpr const char* kSavePictureSymbol = "VeltraneSavePicture";

#endif

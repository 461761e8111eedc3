#ifndef VELTRANE_FORMATS_GRIDRESULTS_H
#define VELTRANE_FORMATS_GRIDRESULTS_H

// Receptor grids as results: CSV, JSON and table rows, and the ESRI ASCII
// grid that GIS programs (QGIS, Surfer, anything on GDAL) read as a raster.

#include <functional>
#include <optional>
#include <ostream>

#include "formats/outputformat.h"
#include "screening/screening.h"

// The cells at or above a limit value and their area.
struct GridLimit {
    double limit;            // µg/m³
    GridExceedance exceeded;
};

// CSV rows x,y,concentration,error, x varying fastest, a faulted cell with
// an empty concentration and its fault's message; JSON
//   {"x": [...], "y": [...], "concentration": [[c(x0,y0), c(x1,y0), ...], ...]}
// with one inner list per y, in the order of "y", and null for a faulted
// cell. With limit, JSON adds "exceeded": {"cells": n, "area": m²}, CSV adds
// "cells,area" and the values after an empty line and the table a sentence.
// Written row by row: nothing but the grid itself is held in memory. Before
// each row proceed, when given, is asked whether to go on; when it says no,
// the output stops there, incomplete (a file of many millions of cells takes
// a while to write, and its user may stop it).
void WriteGrid(std::ostream& out, const OutputStyle& style, const Grid& grid,
               const std::optional<GridLimit>& limit, const std::function<bool()>& proceed = {});

// The value an ESRI grid gives a faulted cell.
inline constexpr double kEsriNoData = -9999;

// The ESRI ASCII grid of a grid of steps xStep and yStep: the header
//   ncols, nrows, xllcenter and yllcenter (the first x and the first y: each
//   value stands at the centre of its cell), cellsize, NODATA_value -9999,
// then one line per y from the largest (north) to the smallest, each value
// in the shortest text that reads back to the same double; a faulted cell is
// NODATA_value. The format has square cells: when the steps differ, dx and dy
// take the place of cellsize, as GDAL (and so QGIS) reads them; programs that
// know only cellsize need equal steps. proceed as for WriteGrid.
void WriteEsriGrid(std::ostream& out, const Grid& grid, double xStep, double yStep,
                   const std::function<bool()>& proceed = {});

#endif

#ifndef VELTRANE_FORMATS_SITERESULTS_H
#define VELTRANE_FORMATS_SITERESULTS_H

// The results of a site run in their three forms, and the map of one
// statistic on the site's grid. The names of the CSV columns and JSON keys
// are fixed: scripts rely on them.

#include <optional>
#include <ostream>
#include <string>

#include "formats/outputformat.h"
#include "screening/screening.h"
#include "site/siterun.h"

// The hour that ends a block as the results write it: "YYYY-MM-DD HH",
// for example "1964-01-02 24" for a day's block that ends at its midnight.
std::string BlockEndText(const BlockEnd& end);

// The results of a run of site with options.
//
// CSV: the header
//   receptor,x,y,<for each statistic of SiteStatistics(options) its name,
//   and after each rank "<name>-end">,faults
// for example "receptor,x,y,1-hour-rank1,1-hour-rank1-end,1-hour-exceedances,
// period-mean,faults", then one row per receptor of results, in order: its
// name (empty for grid and polar receptors), x, y, the values (numbers in
// the shortest text that reads back to the same double, ends as
// BlockEndText, counts as integers; a rank that the weather has no block for
// has both cells empty), the receptor's faults. The header and rows depend
// on nothing but the options and the receptors' own values, so that the
// rows of the parts of a run, concatenated in order under one header, are
// byte for byte the CSV of the whole run.
//
// JSON:
//   {"weather": {"hours": 8760, "calm": 12, "missing": 3,
//                "first": "1964-01-01 01", "last": "1964-12-31 24"},
//    "receptors": [{"receptor": "", "x": -100, "y": -100, "1-hour-rank1": 12.5,
//                   "1-hour-rank1-end": "1964-03-02 14", ..., "faults": 0}, ...],
//    "maxima": {"1-hour-rank1": {"receptor": "", "x": 0, "y": 200,
//                                "concentration": 480.2}, ...,
//               "1-hour-exceedances": {"receptor", "x", "y", "exceedances": 7}},
//    "top": {"1-hour": [{"receptor", "x", "y", "end", "concentration"}, ...], ...},
//    "contributions": {"1-hour": {"boiler": 400.1, "dryer": 80.1}, ...}}
// with the CSV's keys and values in "receptors" (null for a rank without a
// block and its end); "first" and "last" null when the weather has no
// hours; in "maxima" the first receptor of the greatest value of each
// statistic (null when no receptor has a value: a rank without blocks);
// "top" for each period its greatest block values over the receptors,
// greatest first, the whole period's "end" null (its values are means);
// "contributions" for each period each source's share of its greatest
// value, in the order of the site's sources (null for a period without
// one). Counts are integers. Laid out as json.dump(2) lays it out, but
// written receptor by receptor: the receptors are never one JSON value.
//
// Table: the weather's hours, the maxima, the top values of each period
// and the sources' contributions, then the receptors with the statistics
// in columns under their CSV names; concentrations in the calculator's
// result format with style's decimal mark.
//
// Requires results of a run of site with options: one statistics entry per
// receptor, top and contributions one per period.
void WriteSiteResults(std::ostream& out, const OutputStyle& style, const Site& site,
                      const SiteRunOptions& options, const SiteResults& results);

// The values of statistic at the receptors of the site's grid as a screening
// Grid (x and y its axes, cell (i, j) the receptor at x[i], y[j]), for the
// ESRI file (WriteEsriGrid with the grid's steps) and the map. None when the
// site has no grid, the results' slice does not hold all of its receptors
// (the grid's receptors come first in the run's order: a part from the
// first on holds them when it is long enough), or statistic has no value
// there (a rank beyond the weather's blocks). An exceedance count is given
// as a number like the concentrations.
std::optional<Grid> StatisticGrid(const Site& site, const SiteResults& results,
                                  const Statistic& statistic);

#endif

#ifndef VELTRANE_FORMATS_SITEFILETEXT_H
#define VELTRANE_FORMATS_SITEFILETEXT_H

// A site written back as a site file (sitefile.h), for the analysis program
// to save the site it edits and for scripts that make sites.

#include <string>

#include "site/site.h"

// The text of a site file that ParseSiteFile reads back to site exactly:
// every double to the bit, in the shortest text that reads back the same (a
// TOML integer where that text is one, else a float: 100, 0.1, 1e+22, -0.0);
// names as TOML strings with their escapes ("котёл \"№1\"\n" stays
// Cyrillic). The keys are in the order and layout of the example in
// sitefile.h: terrain, wind-height, receptor-height and time-zone always,
// latitude and longitude when known, then [[source]], [grid], [polar] and
// [[receptor]], each when there is one, a blank line between tables.
//
// What the file does not hold is not kept: the weather site's urban is the
// terrain and the grid's z the receptor height, as ParseSiteFile sets them.
// The numbers must be finite. A site without a source or a receptor is
// written too, and ParseSiteFile refuses it as it does any such file.
std::string SiteFileText(const Site& site);

#endif

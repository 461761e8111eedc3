#ifndef VELTRANE_REPORT_SITEREPORT_H
#define VELTRANE_REPORT_SITEREPORT_H

// The PDF report of a site run, for veltrane-cli site --report and the
// analysis program's site tab. This header holds standard C++ and Qt Core
// types only, so that veltrane-cli (Qt Core alone) can fill the struct in
// and hand it to the pictures module, which writes it.

#include <QChar>
#include <QString>
#include <vector>

#include "site/site.h"
#include "site/siterun.h"
#include "weather/weatherhour.h"

// What a site report is written from; nothing is owned, and everything must
// outlive the call.
struct SiteReport {
    const Site* site = nullptr;
    const SiteRunOptions* options = nullptr;
    QString weatherFile;                              // its name as given, for the text
    const std::vector<WeatherHour>* hours = nullptr;  // the run's hours, for the wind rose
    const SiteResults* results = nullptr;             // of RunSite(site, hours, options, ...)
    QChar separator = u'.';                           // the decimal mark of every number
};

// Writes the report to path as a PDF: A4, Russian, its fonts embedded, every
// page numbered "Страница 2 из 7" at its foot. The title gives the date and
// Veltrane's version; then the site's keys, its sources and receptors, the
// weather's counts and its wind rose, the greatest value of each statistic
// with where and when, the ten greatest values of each period, the
// exceedances of the limits, the maps of each period's highest value and of
// the period mean on the site's grid (when the site has one and the results
// hold it), the sources' shares of each period's greatest value and the
// methods of the model. Concentrations in the calculator's result format,
// coordinates in their shortest text, both with report.separator. A
// QApplication must exist (the charts are drawn with Qt Charts). The file
// is written whole or not at all: a failure leaves an earlier file as it
// was. Throws OutputError "не удалось записать файл «/no/such/dir/r.pdf»".
void WriteSiteReport(const SiteReport& report, const QString& path);

#endif

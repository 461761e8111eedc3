#ifndef VELTRANE_ANALYSIS_SITERUNFIELDS_H
#define VELTRANE_ANALYSIS_SITERUNFIELDS_H

// The site tab's fields of statistics read as veltrane-cli site reads its
// options, the words of a field separated by blanks or ";", and each field
// that fails marked with the reader's message, named by the field's caption.

#include "formats/siterunoptions.h"

class FieldReader;
class QLineEdit;

// The averaging periods, ranks, percentiles and limits typed into the four
// fields; the defaults stand for periods or ranks that read none.
SiteRunOptions ReadSiteRunOptions(FieldReader& reader, QLineEdit* periodsField, QLineEdit* ranksField,
                                  QLineEdit* percentilesField, QLineEdit* limitsField);

#endif

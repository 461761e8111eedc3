#ifndef VELTRANE_FORMATS_RUNSTREAMRECORDS_H
#define VELTRANE_FORMATS_RUNSTREAMRECORDS_H

// The records of a runstream as its pathways' readers see them, and what
// those readers share: the reading of a parameter as a number, an integer, a
// list with repeats or a source range, each refused at its place. For the
// runstream's own sources (runstream.cpp, runstreamsources.cpp,
// runstreamreceptors.cpp, runstreamweather.cpp, runstreamoutputs.cpp).

#include <array>
#include <cstddef>
#include <map>
#include <string>
#include <vector>

#include "formats/origin.h"
#include "formats/runstream.h"

struct RunstreamField {
    std::string text;  // as written
    std::string upper; // in upper case
    std::size_t column = 0;
};

// One record: its keyword (upper case; the keyword continued when the
// record has none of its own) and its parameters.
struct RunstreamRecord {
    std::string file; // the runstream's name or the included file's path
    std::size_t line = 0;
    std::string pathway;
    std::string keyword;
    std::size_t keywordColumn = 0;
    bool continued = false;
    std::vector<RunstreamField> fields;
    std::string rest; // the text after the keyword, as written, trimmed (titles)

    Origin At(const RunstreamField& field) const { return {file, line, field.column}; }
    Origin AtKeyword() const { return {file, line, keywordColumn}; }
    // The column after the last field, for a parameter that is missing.
    Origin AtEnd() const;

    // Refuses records with fewer than min or more than max fields.
    void Count(std::size_t min, std::size_t max) const;
};

double Number(const RunstreamRecord& record, const RunstreamField& field);
int Integer(const RunstreamRecord& record, const RunstreamField& field);

// The numbers of fields from, with "n*value" taken as n values.
std::vector<double> Numbers(const RunstreamRecord& record, std::size_t from);

// "METERS" 1 or "FEET" 0.3048; refused otherwise.
double LengthUnit(const RunstreamRecord& record, const RunstreamField& field);

// A place kept past its record, for a check made later.
struct RunstreamPlace {
    std::string file;
    std::size_t line = 0, column = 0;

    Origin origin() const { return {file, line, column}; }
};

// A GRIDCART or GRIDPOLR network from its STA to its END.
struct RunstreamNetwork {
    std::string id;
    bool polar = false;
    RunstreamPlace start; // its STA
    bool ended = false;
    // Cartesian: x and y of the nodes (XYINC, or XPNTS and YPNTS).
    bool increments = false;
    std::vector<double> xs, ys;
    // Polar: the centre, DIST's distances and GDIR's or DDIR's directions.
    double x = 0, y = 0;
    std::vector<double> distances, directions;
    bool generated = false; // GDIR given
    // FLAG's heights by row (y) or direction, counted from 1.
    std::map<int, std::vector<double>> flags;
};

// The state of one runstream's reading across its pathways.
struct RunstreamReading {
    Runstream run;
    std::map<std::string, std::size_t> sourceIndex; // id -> index into run.sources
    std::vector<RunstreamPlace> locations;          // each source's LOCATION
    std::vector<bool> parameters;                   // SRCPARAM given, per source
    // BUILDHGT (0) and BUILDWID (1): values given so far and the first record.
    std::vector<std::array<std::size_t, 2>> buildingCounts;
    std::vector<std::array<RunstreamPlace, 2>> buildingPlaces;
    // EMISFACT: values given so far and the first record.
    std::vector<std::size_t> factorCounts;
    std::vector<RunstreamPlace> factorPlaces;
    double sourceElevationUnit = 1;
    std::vector<RunstreamNetwork> networks;
    std::vector<RunstreamPlace> plotPlaces; // each PLOTFILE, for its rank's check at OU FINISHED
};

// The source a field names by its id; refused when it is not there.
std::size_t SourceNamed(const RunstreamReading& reading, const RunstreamRecord& record,
                        const RunstreamField& field);

// The source indices a field names: one id, or a range of them. Refuses an
// id that is not there and a range that holds none.
std::vector<std::size_t> SourcesNamed(const RunstreamReading& reading, const RunstreamRecord& record,
                                      const RunstreamField& field);

void ReadSourceRecord(RunstreamReading& reading, const RunstreamRecord& record);
void FinishSources(RunstreamReading& reading);

void ReadWeatherRecord(RunstreamReading& reading, const RunstreamRecord& record, const std::string& directory);

void ReadReceptorRecord(RunstreamReading& reading, const RunstreamRecord& record);
void FinishReceptors(RunstreamReading& reading, const RunstreamRecord& finished);

void ReadOutputRecord(RunstreamReading& reading, const RunstreamRecord& record);
void FinishOutputs(const RunstreamReading& reading);

#endif

#ifndef VELTRANE_FORMATS_RUNSTREAM_H
#define VELTRANE_FORMATS_RUNSTREAM_H

// EPA ISCST3 runstreams (the ISC3 user's guide, volume I): the input files of
// ISCST3 read into a plain description of the run, every value checked, so
// that the ISC3 model computes from it without looking at the file again.
// For example
//
//   ** A comment: "**" starts it.
//   CO STARTING
//      TITLEONE  A Simple Example Problem
//      MODELOPT  DFAULT  RURAL  CONC
//      AVERTIME  3  24  PERIOD
//      POLLUTID  SO2
//      RUNORNOT  RUN
//   CO FINISHED
//   SO STARTING
//      LOCATION  STACK1  POINT  0.0  0.0  0.0
//      SRCPARAM  STACK1  1.00  35.0  432.  11.7  2.4
//      BUILDHGT  STACK1  36*34.
//      BUILDWID  STACK1  35.43 36.45 ...              (18 values)
//                STACK1  ...                          (18 more)
//      SRCGROUP  ALL
//   SO FINISHED
//   RE STARTING
//      GRIDPOLR  POL1  STA
//                POL1  DIST  100.  200.
//                POL1  GDIR  36  10.  10.
//                POL1  END
//   RE FINISHED
//   ME STARTING
//      INPUTFIL  PREPIT.ASC
//      ANEMHGHT  20 FEET
//      SURFDATA  94823  1964
//      UAIRDATA  94823  1964
//   ME FINISHED
//   OU STARTING
//      RECTABLE  ALLAVE  FIRST-SECOND
//   OU FINISHED
//
// reads as a run of one stack, 72 receptors (36 directions from 10° with
// 100 m then 200 m on each), 3- and 24-hour and period averages, ranks 1 and
// 2 of each short-term average, the wind measured at 6.096 m.
//
// Records: columns 1-2 hold the pathway (CO, SO, RE, ME, OU, in this order,
// each from STARTING to FINISHED; blank: the pathway goes on), the keyword
// starts before column 12 (none there: the record continues the keyword
// before it), then the parameters, separated by blanks or tabs. Pathways, keywords
// and ids are read in either case, file names and titles as written. A list
// of numbers takes the repeat form "36*34." (36 times 34); a list of sources
// takes ranges "STACK1-STACK10": every source whose id is the same text
// before a number within the two ends' numbers (STACK1 to STACK10, not
// STACK1A), or, for ids without such numbers, between the two ends in
// alphabetical order. "XX INCLUDED file" reads the records of file, a path
// relative to the runstream's folder, in its place (no INCLUDED within).
//
// Read: CO TITLEONE, TITLETWO, MODELOPT (DFAULT, CONC, RURAL or URBAN,
// GRDRIS, NOSTD, NOBID, NOCALM, MSGPRO), AVERTIME (1, 2, 3, 4, 6, 8, 12, 24,
// PERIOD), POLLUTID, HALFLIFE, DCAYCOEF, FLAGPOLE, TERRHGTS FLAT, ELEVUNIT,
// RUNORNOT, ERRORFIL, EVENTFIL; SO LOCATION (POINT), SRCPARAM, BUILDHGT,
// BUILDWID, EMISFACT, EMISUNIT, ELEVUNIT, SRCGROUP; RE GRIDCART, GRIDPOLR,
// DISCCART, DISCPOLR, ELEVUNIT; ME INPUTFIL, ANEMHGHT, SURFDATA, UAIRDATA,
// STARTEND, DAYRANGE, WINDPROF, WINDCATS, DTHETADZ, WDROTATE; OU RECTABLE,
// MAXTABLE, DAYTABLE, MAXIFILE, POSTFILE (PLOT), PLOTFILE. Terrain is flat:
// elevations are read and checked but not kept, apart from a source's base.
// A FLAG row is the row of y (GRIDCART) or the direction (GRIDPOLR) counted
// from 1. Options are kept as given: what DFAULT overrides (GRDRIS, NOSTD,
// WINDPROF, DTHETADZ...) is for the model to leave aside.
//
// Refused, as InputError "FILE:LINE:COLUMN: ..." at the field at fault (FILE
// the runstream's name, or the included file's path), before anything is
// computed:
//   any other pathway, keyword, source type, option or form: "ключевое
//     слово «AREAVERT» на пути SO не поддерживается", "тип источника «AREA»
//     не поддерживается: только POINT", "MODELOPT: параметр «DDEP» не
//     поддерживается; можно: DFAULT, ...", "TERRHGTS: поддерживается только
//     FLAT, а не «ELEV»", "POSTFILE: формат UNFORM (двоичный файл) не
//     поддерживается: только PLOT", "INPUTFIL: форма UNFORM не
//     поддерживается: только файл ISC ASCII в столбцах", a Fortran format
//     that is none or does not read the ISC record's ten values;
//   a record out of place: "ожидается «SO STARTING», а не «RE»", "нет «CO
//     FINISHED»: путь RE начался раньше", a continuation with no keyword
//     before it or of a keyword that takes one record;
//   a keyword given twice that ISCST3 takes once: "ключевое слово «MODELOPT»
//     уже было (строка 3)";
//   a missing keyword, at its pathway's FINISHED: "на пути CO нет
//     ключевого слова «AVERTIME»"; a missing pathway or FINISHED, at the
//     file's end (FILE alone);
//   too few or too many parameters, a number that is none, an integer that
//     is not whole, a value out of its range, at the parameter;
//   a source named before its LOCATION or twice, or a group naming a source
//     (or a range holding none) that is not there; a source without SRCPARAM
//     or with fewer than 36 building values, at its LOCATION or its first
//     BUILDHGT/BUILDWID;
//   a network without END, at its STA; an output naming an averaging time
//     the run lacks or a group that is not there; a PLOTFILE rank above the
//     RECTABLE ranks of its time;
//   an INCLUDED file that cannot be read, or a device, at its name.
//
// A negative emission rate (a source taken away) is read as any other.

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// An averaging time: its hours, 1 to 24, or kPeriod for the whole run.
constexpr int kPeriod = 0;

// EMISFACT's forms and the number of factors each takes: SEASON 4, MONTH 12,
// HROFDY 24, STAR 36 (6 speed categories by 6 classes), SEASHR 96 (24 hours
// of each season).
enum class EmissionFactorKind { None, Season, Month, HourOfDay, SpeedClass, SeasonHour };

struct RunstreamSource {
    std::string id;                      // upper case, as "STACK1"
    double x = 0, y = 0, elevation = 0;  // m (ELEVUNIT FEET converted)
    double emission = 0;                 // Q in the run's emission units (g/s)
    double height = 0;                   // Hs, m
    double temperature = 0;              // Ts, K (below 0: above the air's by |Ts|)
    double velocity = 0;                 // Vs, m/s
    double diameter = 0;                 // Ds, m
    // BUILDHGT, BUILDWID by flow-vector sector, 10° to 360°; false: none
    // given, all 0.
    bool building = false;
    std::array<double, 36> buildingHeights{};
    std::array<double, 36> buildingWidths{};
    EmissionFactorKind factorKind = EmissionFactorKind::None;
    std::vector<double> factors;
};

struct RunstreamGroup {
    std::string id;                   // "ALL"
    std::vector<std::size_t> sources; // indices into Runstream::sources, in their order
};

struct RunstreamReceptor {
    double x = 0, y = 0;
    double flagpole = 0; // m above ground, 0 in runs without FLAGPOLE
    std::string network; // "POL1"; empty for a discrete receptor
};

// A month and day (DAYRANGE "3/15") or a day of the year (month 0: "74").
struct RunstreamDay {
    int month = 0;
    int day = 0;
};
struct RunstreamDayRange {
    RunstreamDay from, to; // to == from for a single day
};

// STARTEND: years as given (64 or 1964), hours 1 to 24 (the whole days when
// not given: 1 and 24).
struct RunstreamPeriod {
    int startYear = 0, startMonth = 0, startDay = 0, startHour = 1;
    int endYear = 0, endMonth = 0, endDay = 0, endHour = 24;
};

struct RunstreamStation {
    std::string id; // "94823"
    int year = 0;   // 1964 or 64, as given
};

// The highest values of an averaging time asked for per receptor (RECTABLE),
// ranks 1-based, ascending.
struct RunstreamRanks {
    int hours = 0;
    std::vector<int> ranks;
};

// MAXTABLE: the top count values of an averaging time over all receptors.
struct RunstreamMaxTable {
    int hours = 0;
    int count = 0;
};

// MAXIFILE, POSTFILE (PLOT) and PLOTFILE: the file as written in the
// runstream, for the averaging time and group (an index into
// Runstream::groups); MAXIFILE's threshold, PLOTFILE's rank (0 for PERIOD).
struct RunstreamFile {
    int hours = 0;
    std::size_t group = 0;
    double threshold = 0;
    int rank = 0;
    std::string path;
};

// A column of the weather file's records: its first column (from 1), its
// width and, for a real, the digits implied after the point where the field
// has none written (Fortran's F editing); 0 for an integer.
struct RunstreamColumn {
    std::size_t column = 0;
    std::size_t width = 0;
    int decimals = 0;
};

struct Runstream {
    std::string title1, title2;

    // MODELOPT: exactly one of rural and urban; CONC is the only output.
    bool dfault = false, rural = false, urban = false;
    bool grdris = false, nostd = false, nobid = false, nocalm = false, msgpro = false;

    std::vector<int> averagingTimes; // AVERTIME in order; kPeriod for PERIOD
    std::string pollutant;           // upper case, "SO2"
    std::optional<double> halfLife;  // s
    std::optional<double> decayCoefficient; // 1/s
    std::optional<double> flagpoleDefault;  // m; set in runs with FLAGPOLE
    bool runNot = false;                    // RUNORNOT NOT: check only
    bool listingFiles = false;              // ERRORFIL or EVENTFIL given

    std::vector<RunstreamSource> sources;
    double emissionFactor = 1e6; // EMISUNIT: the factor from Q to the output's unit
    std::string emissionLabel = "GRAMS/SEC";
    std::string outputLabel = "MICROGRAMS/M**3";
    std::vector<RunstreamGroup> groups; // in order

    std::vector<RunstreamReceptor> receptors; // in ISCST3's order

    std::string weatherPath;                 // INPUTFIL, relative to the runstream's folder
    std::optional<std::string> weatherFormat; // its Fortran format as given, upper case
    // The columns of year, month, day, hour, flow vector, speed,
    // temperature, class, rural and urban mixing height: by weatherFormat, or
    // by ISC ASCII's (4I2,2F9.4,F6.1,I2,2F7.1) without one.
    std::array<RunstreamColumn, 10> weatherColumns{};
    double anemometerHeight = 0;             // m
    RunstreamStation surface, upperAir;
    std::optional<RunstreamPeriod> period;   // STARTEND
    std::vector<RunstreamDayRange> days;     // DAYRANGE, in order
    // WINDPROF and DTHETADZ by class (A to F) and wind speed category (1 to
    // 6); nullopt where the class was not given.
    std::array<std::optional<std::array<double, 6>>, 6> windProfile;
    std::array<std::optional<std::array<double, 6>>, 6> thetaGradient;
    std::optional<std::array<double, 5>> windCategories; // upper bounds, m/s
    double rotation = 0;                                 // WDROTATE, degrees

    std::vector<RunstreamRanks> rankTables;    // in AVERTIME's order
    std::vector<RunstreamMaxTable> maxTables;  // in AVERTIME's order
    std::vector<int> dayTables;                // DAYTABLE's averaging times
    std::vector<RunstreamFile> maxiFiles, postFiles, plotFiles; // in order
};

// Whether text, the start of a file (its first few lines are enough), is a
// runstream: its first line that is neither blank nor a "**" comment (after
// a UTF-8 byte order mark) starts with CO STARTING, in either case.
//   IsRunstream("** test\n\n   co starting\n") == true
//   IsRunstream("terrain = \"rural\"\n") == false
bool IsRunstream(std::string_view text);

// The run of a runstream's text, named name in messages; directory is the
// runstream's folder, that INCLUDED files and INPUTFIL are relative to.
// Throws InputError as above.
Runstream ParseRunstream(std::string_view text, std::string_view name, const std::string& directory);

// ParseRunstream on the file at path, named by path. Throws InputError
// "path: не удалось прочитать файл: нет такого файла или папки" when it
// cannot be read.
Runstream ReadRunstream(const std::string& path);

#endif

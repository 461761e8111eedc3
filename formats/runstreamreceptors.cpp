// The RE pathway: Cartesian and polar networks and discrete receptors, laid
// out in the order ISCST3 numbers them: a network's receptors at its END, a
// discrete receptor at its record.

#include <algorithm>
#include <cmath>
#include <numbers>

#include "formats/runstreamrecords.h"
#include "text/messages.h"
#include "screening/receptorgrid.h"

namespace {

// Nodes along one axis of a network, as many as a repeat may give.
constexpr int kMaxAxis = 100000;

// A flagpole height given in the runstream: kept in runs with FLAGPOLE,
// where a receptor without one takes the run's default.
double Flagpole(const Runstream& run, const RunstreamRecord& r, const RunstreamField* field)
{
    if (!field)
        return run.flagpoleDefault.value_or(0);
    const double height = Number(r, *field);
    if (!(height >= 0))
        Refuse(r.At(*field), r.keyword + ": высота приёмника над землёй не может быть меньше 0, а не " +
                                 field->text);
    return run.flagpoleDefault ? height : 0;
}

// x, y of a point at distance from (x, y) toward direction, degrees
// clockwise from north.
std::pair<double, double> Polar(double x, double y, double distance, double direction)
{
    const double angle = direction * std::numbers::pi / 180;
    return {x + distance * std::sin(angle), y + distance * std::cos(angle)};
}

RunstreamNetwork& OpenNetwork(RunstreamReading& reading, const RunstreamRecord& r)
{
    const RunstreamField& id = r.fields[0];
    const auto network = std::ranges::find(reading.networks, id.upper, &RunstreamNetwork::id);
    if (network == reading.networks.end())
        Refuse(r.At(id), r.keyword + ": сеть " + Quoted(id.upper) + " не начата: нужна запись «" + id.upper +
                             " STA»");
    if (network->polar != (r.keyword == "GRIDPOLR"))
        Refuse(r.At(id), r.keyword + ": сеть " + Quoted(id.upper) + " задана другим ключевым словом");
    if (network->ended)
        Refuse(r.At(id), r.keyword + ": сеть " + Quoted(id.upper) + " уже закончена (END)");
    return *network;
}

// A FLAG or ELEV row: its number (a row of y, or a direction), 1 to count,
// and its values. rows is 0 while the rows are not given yet: END then
// checks FLAG's rows.
std::pair<int, std::vector<double>> Row(const RunstreamRecord& r, std::size_t rows)
{
    r.Count(4, r.fields.size());
    const int row = Integer(r, r.fields[2]);
    const std::size_t count = rows == 0 ? static_cast<std::size_t>(kMaxAxis) : rows;
    if (row < 1 || static_cast<std::size_t>(row) > count)
        Refuse(r.At(r.fields[2]), r.keyword + ": номер ряда должен быть от 1 до " + std::to_string(count) +
                                      ", а не " + r.fields[2].text);
    return {row, Numbers(r, 3)};
}

// The flagpole heights of a network's END, by row: each row given has one
// per node of the row.
std::vector<double> RowFlags(const Runstream& run, const RunstreamRecord& r, const RunstreamNetwork& n,
                             int row, std::size_t length)
{
    const auto given = n.flags.find(row);
    if (given == n.flags.end())
        return std::vector<double>(length, run.flagpoleDefault.value_or(0));
    if (given->second.size() != length)
        Refuse(r.At(r.fields[0]), r.keyword + ": в сети " + Quoted(n.id) + " в ряду FLAG " +
                                      std::to_string(row) + " " + std::to_string(given->second.size()) +
                                      " высот, а узлов " + std::to_string(length));
    std::vector<double> heights = given->second;
    for (double& height : heights) {
        if (!(height >= 0))
            Refuse(r.At(r.fields[0]), r.keyword + ": в сети " + Quoted(n.id) + " высота FLAG меньше 0");
        if (!run.flagpoleDefault)
            height = 0;
    }
    return heights;
}

void EndNetwork(Runstream& run, const RunstreamRecord& r, RunstreamNetwork& n)
{
    r.Count(2, 2);
    const std::vector<double>& rows = n.polar ? n.directions : n.ys;
    const std::vector<double>& columns = n.polar ? n.distances : n.xs;
    if (columns.empty() || rows.empty())
        Refuse(r.At(r.fields[1]),
               r.keyword + ": в сети " + Quoted(n.id) + " нет " +
                   (n.polar ? (n.distances.empty() ? "расстояний (DIST)" : "направлений (GDIR или DDIR)")
                            : (n.xs.empty() ? "узлов по x (XYINC или XPNTS)" : "узлов по y (YPNTS)")));
    if (!n.flags.empty() && n.flags.rbegin()->first > static_cast<int>(rows.size()))
        Refuse(r.At(r.fields[1]), r.keyword + ": в сети " + Quoted(n.id) + " ряд FLAG " +
                                      std::to_string(n.flags.rbegin()->first) + " за пределами сети");
    if (rows.size() > kMaxGridCells / columns.size() ||
        run.receptors.size() + rows.size() * columns.size() > kMaxGridCells)
        Refuse(r.At(r.fields[1]), r.keyword + ": приёмников больше " + std::to_string(kMaxGridCells));
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const std::vector<double> flags = RowFlags(run, r, n, static_cast<int>(i) + 1, columns.size());
        for (std::size_t j = 0; j < columns.size(); ++j) {
            const auto [x, y] = n.polar ? Polar(n.x, n.y, columns[j], rows[i])
                                        : std::pair<double, double>{columns[j], rows[i]};
            run.receptors.push_back({x, y, flags[j], n.id});
        }
    }
    n.ended = true;
}

// The records both kinds of network take alike: a row of ELEV (read and
// checked, the terrain being flat) or of FLAG heights among rows, and END.
// False for any other record.
bool ReadRowOrEnd(RunstreamReading& reading, const RunstreamRecord& r, RunstreamNetwork& n,
                  std::size_t rows)
{
    const std::string& word = r.fields[1].upper;
    if (word == "END") {
        EndNetwork(reading.run, r, n);
        return true;
    }
    if (word != "ELEV" && word != "FLAG")
        return false;
    auto [row, values] = Row(r, rows);
    if (word == "FLAG") {
        std::vector<double>& flags = n.flags[row];
        flags.insert(flags.end(), values.begin(), values.end());
    }
    return true;
}

void ReadCartesian(RunstreamReading& reading, const RunstreamRecord& r, RunstreamNetwork& n)
{
    const auto& f = r.fields;
    const std::string& word = f[1].upper;
    if (word == "XYINC") {
        r.Count(8, 8);
        if (!n.xs.empty() || !n.ys.empty())
            Refuse(r.At(f[1]), "GRIDCART: узлы сети " + Quoted(n.id) + " уже заданы");
        n.increments = true;
        for (std::size_t axis = 0; axis < 2; ++axis) {
            const std::size_t at = 2 + axis * 3;
            const double from = Number(r, f[at]);
            const int count = Integer(r, f[at + 1]);
            const double step = Number(r, f[at + 2]);
            if (count < 1 || count > kMaxAxis)
                Refuse(r.At(f[at + 1]), "GRIDCART: число узлов должно быть от 1 до " + std::to_string(kMaxAxis) +
                                            ", а не " + f[at + 1].text);
            std::vector<double>& nodes = axis == 0 ? n.xs : n.ys;
            for (int i = 0; i < count; ++i)
                nodes.push_back(from + i * step);
        }
    } else if (word == "XPNTS" || word == "YPNTS") {
        r.Count(3, f.size());
        if (n.increments)
            Refuse(r.At(f[1]), "GRIDCART: узлы сети " + Quoted(n.id) + " уже заданы XYINC");
        const std::vector<double> values = Numbers(r, 2);
        std::vector<double>& nodes = word == "XPNTS" ? n.xs : n.ys;
        nodes.insert(nodes.end(), values.begin(), values.end());
    } else if (!ReadRowOrEnd(reading, r, n, n.ys.size())) {
        Refuse(r.At(f[1]), "GRIDCART: " + Quoted(f[1].text) +
                               " не поддерживается; можно: STA, XYINC, XPNTS, YPNTS, ELEV, FLAG, END");
    }
}

void ReadPolar(RunstreamReading& reading, const RunstreamRecord& r, RunstreamNetwork& n)
{
    const auto& f = r.fields;
    const std::string& word = f[1].upper;
    if (word == "ORIG") {
        r.Count(3, 4);
        if (f.size() == 3) {
            const RunstreamSource& s = reading.run.sources[SourceNamed(reading, r, f[2])];
            n.x = s.x;
            n.y = s.y;
        } else {
            n.x = Number(r, f[2]);
            n.y = Number(r, f[3]);
        }
    } else if (word == "DIST") {
        r.Count(3, f.size());
        for (const double distance : Numbers(r, 2)) {
            if (!(distance >= 0))
                Refuse(r.At(f[2]), "GRIDPOLR: расстояние не может быть меньше 0");
            n.distances.push_back(distance);
        }
    } else if (word == "GDIR" || word == "DDIR") {
        if (!n.directions.empty() && (n.generated || word == "GDIR"))
            Refuse(r.At(f[1]), "GRIDPOLR: направления сети " + Quoted(n.id) + " уже заданы");
        if (word == "GDIR") {
            r.Count(5, 5);
            const int count = Integer(r, f[2]);
            if (count < 1 || count > kMaxAxis)
                Refuse(r.At(f[2]), "GRIDPOLR: число направлений должно быть от 1 до " + std::to_string(kMaxAxis) +
                                       ", а не " + f[2].text);
            const double first = Number(r, f[3]), step = Number(r, f[4]);
            for (int i = 0; i < count; ++i)
                n.directions.push_back(first + i * step);
            n.generated = true;
        } else {
            r.Count(3, f.size());
            const std::vector<double> values = Numbers(r, 2);
            n.directions.insert(n.directions.end(), values.begin(), values.end());
        }
    } else if (!ReadRowOrEnd(reading, r, n, n.directions.size())) {
        Refuse(r.At(f[1]), "GRIDPOLR: " + Quoted(f[1].text) +
                               " не поддерживается; можно: STA, ORIG, DIST, GDIR, DDIR, ELEV, FLAG, END");
    }
}

void ReadNetwork(RunstreamReading& reading, const RunstreamRecord& r)
{
    r.Count(2, r.fields.size());
    const RunstreamField& id = r.fields[0];
    if (r.fields[1].upper == "STA") {
        r.Count(2, 2);
        if (id.upper.size() > 8)
            Refuse(r.At(id), r.keyword + ": имя сети " + Quoted(id.text) + " длиннее 8 знаков");
        const auto network = std::ranges::find(reading.networks, id.upper, &RunstreamNetwork::id);
        if (network != reading.networks.end())
            Refuse(r.At(id), r.keyword + ": сеть " + Quoted(id.upper) + " уже есть (строка " +
                                 std::to_string(network->start.line) + ")");
        RunstreamNetwork n;
        n.id = id.upper;
        n.polar = r.keyword == "GRIDPOLR";
        n.start = {r.file, r.line, id.column};
        reading.networks.push_back(n);
        return;
    }
    RunstreamNetwork& n = OpenNetwork(reading, r);
    if (n.polar)
        ReadPolar(reading, r, n);
    else
        ReadCartesian(reading, r, n);
}

} // namespace

void ReadReceptorRecord(RunstreamReading& reading, const RunstreamRecord& r)
{
    Runstream& run = reading.run;
    const auto& f = r.fields;
    if (r.keyword == "GRIDCART" || r.keyword == "GRIDPOLR") {
        ReadNetwork(reading, r);
    } else if (r.keyword == "DISCCART") {
        r.Count(2, 4);
        const double x = Number(r, f[0]), y = Number(r, f[1]);
        if (f.size() > 2)
            Number(r, f[2]);
        run.receptors.push_back({x, y, Flagpole(run, r, f.size() > 3 ? &f[3] : nullptr), ""});
    } else if (r.keyword == "DISCPOLR") {
        r.Count(3, 5);
        const RunstreamSource& s = run.sources[SourceNamed(reading, r, f[0])];
        const double distance = Number(r, f[1]), direction = Number(r, f[2]);
        if (f.size() > 3)
            Number(r, f[3]);
        const auto [x, y] = Polar(s.x, s.y, distance, direction);
        run.receptors.push_back({x, y, Flagpole(run, r, f.size() > 4 ? &f[4] : nullptr), ""});
    } else { // ELEVUNIT
        r.Count(1, 1);
        LengthUnit(r, f[0]); // for elevations, which flat terrain does not keep
    }
}

void FinishReceptors(RunstreamReading& reading, const RunstreamRecord& finished)
{
    for (const RunstreamNetwork& n : reading.networks) {
        if (!n.ended)
            Refuse(n.start.origin(), "сеть " + Quoted(n.id) + " не закончена: нет записи «" + n.id + " END»");
    }
    if (reading.run.receptors.empty())
        Refuse(finished.AtKeyword(), "на пути RE нет ни одного приёмника");
}

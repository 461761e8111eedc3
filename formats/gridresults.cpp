#include "formats/gridresults.h"

#include <nlohmann/json.hpp>

#include "formats/numbertext.h"
#include "formats/tablewriter.h"
#include "text/text.h"

namespace {

std::string FaultText(const Outcome& outcome)
{
    return FaultMessage(*outcome.fault);
}

bool Stopped(const std::function<bool()>& proceed)
{
    return proceed && !proceed();
}

void WriteJsonGrid(std::ostream& out, const Grid& grid, const std::optional<GridLimit>& limit,
                   const std::function<bool()>& proceed)
{
    const std::size_t nx = grid.x.size();
    out << "{\n  \"x\": " << nlohmann::json(grid.x).dump() << ",\n  \"y\": "
        << nlohmann::json(grid.y).dump() << ",\n  \"concentration\": [";
    for (std::size_t j = 0; j < grid.y.size(); ++j) {
        if (Stopped(proceed))
            return;
        nlohmann::json row = nlohmann::json::array();
        for (std::size_t i = 0; i < nx; ++i) {
            const Outcome cell = grid.at(i, j);
            row.push_back(cell.ok() ? nlohmann::json(static_cast<double>(cell.concentration))
                                    : nlohmann::json());
        }
        out << (j == 0 ? "\n    " : ",\n    ") << row.dump();
    }
    out << "\n  ]";
    if (limit) {
        const nlohmann::ordered_json exceeded = {{"cells", limit->exceeded.cells},
                                                 {"area", limit->exceeded.area}};
        out << ",\n  \"exceeded\": " << exceeded.dump();
    }
    out << "\n}\n";
}

} // namespace

void WriteGrid(std::ostream& out, const OutputStyle& style, const Grid& grid,
               const std::optional<GridLimit>& limit, const std::function<bool()>& proceed)
{
    if (style.format == OutputFormat::Json) {
        WriteJsonGrid(out, grid, limit, proceed);
        return;
    }
    const QChar sep = style.separator;
    if (style.format == OutputFormat::Csv) {
        out << "x,y,concentration,error\n";
        for (std::size_t j = 0; j < grid.y.size(); ++j) {
            if (Stopped(proceed))
                return;
            const std::string y = ShortestText(grid.y[j]);
            for (std::size_t i = 0; i < grid.x.size(); ++i) {
                const Outcome cell = grid.at(i, j);
                out << ShortestText(grid.x[i]) << ',' << y << ',';
                if (cell.ok())
                    out << CsvConcentration(cell.concentration) << ",\n";
                else
                    out << ',' << CsvField(FaultText(cell)) << '\n';
            }
        }
        if (limit)
            out << "\ncells,area\n"
                << limit->exceeded.cells << ',' << ShortestText(limit->exceeded.area) << '\n';
        return;
    }
    TableWriter table(out, {{QString::fromStdString(Tr("formats", "x, м"))},
                            {QString::fromStdString(Tr("formats", "y, м"))},
                            {QString::fromStdString(Tr("formats", "Концентрация, мкг/м3"))},
                            {QString::fromStdString(Tr("formats", "Ошибка")), false}});
    for (std::size_t j = 0; j < grid.y.size(); ++j) {
        if (Stopped(proceed))
            return;
        const QString y = ShortestText(grid.y[j], sep);
        for (std::size_t i = 0; i < grid.x.size(); ++i) {
            const Outcome cell = grid.at(i, j);
            const QString x = ShortestText(grid.x[i], sep);
            if (cell.ok())
                table.Row({x, y, TableConcentration(cell.concentration, sep), {}});
            else
                table.Row({x, y, {}, QString::fromStdString(FaultText(cell))});
        }
    }
    table.Finish();
    if (limit) {
        out << '\n'
            << QString::fromStdString(
                   Tr("formats", "Концентрация не ниже %1 мкг/м3 в %2 узлах сетки, на площади %3 м2"))
                   .arg(ShortestText(limit->limit, sep))
                   .arg(limit->exceeded.cells)
                   .arg(ShortestText(limit->exceeded.area, sep))
                   .toStdString()
            << '\n';
    }
}

void WriteEsriGrid(std::ostream& out, const Grid& grid, double xStep, double yStep,
                   const std::function<bool()>& proceed)
{
    out << "ncols " << grid.x.size() << "\nnrows " << grid.y.size() << "\nxllcenter "
        << ShortestText(grid.x.front()) << "\nyllcenter " << ShortestText(grid.y.front()) << '\n';
    if (xStep == yStep)
        out << "cellsize " << ShortestText(xStep) << '\n';
    else
        out << "dx " << ShortestText(xStep) << "\ndy " << ShortestText(yStep) << '\n';
    out << "NODATA_value " << ShortestText(kEsriNoData) << '\n';
    for (std::size_t j = grid.y.size(); j-- > 0;) {
        if (Stopped(proceed))
            return;
        for (std::size_t i = 0; i < grid.x.size(); ++i) {
            const Outcome cell = grid.at(i, j);
            if (i > 0)
                out << ' ';
            out << (cell.ok() ? CsvConcentration(cell.concentration) : ShortestText(kEsriNoData));
        }
        out << '\n';
    }
}

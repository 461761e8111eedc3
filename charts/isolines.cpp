#include <array>
#include <cstdint>
#include <unordered_map>

#include "charts/charts.h"

namespace {

// Where an isoline crosses an edge between two cell centres, and the (at
// most two) segments of the squares on either side that end there.
struct Crossing {
    QPointF point;
    std::array<std::int64_t, 2> segments = {-1, -1};

    int degree() const { return (segments[0] >= 0) + (segments[1] >= 0); }
};

class Tracer {
public:
    Tracer(const Grid& grid, double level) : grid_(grid), level_(level) {}

    std::vector<QPolygonF> trace()
    {
        const std::size_t nx = grid_.x.size();
        const std::size_t ny = grid_.y.size();
        // Each cell once: above the level, below it or faulted. A square
        // is looked at closer only where its corners differ, which on a
        // map of a million cells is a few thousand squares.
        state_.resize(grid_.cells());
        for (std::size_t k = 0; k < grid_.cells(); ++k)
            state_[k] = grid_.fault[k] ? kFaulted : grid_.concentration[k] >= level_ ? kAbove : kBelow;
        for (std::size_t j = 0; j + 1 < ny; ++j) {
            const std::uint8_t* low = &state_[index(0, j)];
            const std::uint8_t* high = &state_[index(0, j + 1)];
            for (std::size_t i = 0; i + 1 < nx; ++i) {
                const int corners = low[i] | low[i + 1] | high[i] | high[i + 1];
                if (corners == (kAbove | kBelow))
                    square(i, j);
            }
        }
        return chains();
    }

private:
    std::size_t index(std::size_t i, std::size_t j) const { return j * grid_.x.size() + i; }

    // Edge ids: the edge from (i, j) to (i + 1, j) and the one from (i, j)
    // to (i, j + 1).
    std::uint64_t across(std::size_t i, std::size_t j) const { return 2 * index(i, j); }
    std::uint64_t upward(std::size_t i, std::size_t j) const { return 2 * index(i, j) + 1; }

    // A square with corners both above and below the level, none faulted.
    void square(std::size_t i, std::size_t j)
    {
        // Corners anticlockwise from the lower left.
        const std::array<std::pair<std::size_t, std::size_t>, 4> corners = {
            std::pair{i, j}, {i + 1, j}, {i + 1, j + 1}, {i, j + 1}};
        std::array<long double, 4> value{};
        int above = 0;
        for (int k = 0; k < 4; ++k) {
            const std::size_t at = index(corners[k].first, corners[k].second);
            value[k] = grid_.concentration[at];
            if (state_[at] == kAbove)
                above |= 1 << k;
        }
        // The edges below, right, above and left of the square, each with
        // its two corners.
        const std::array<std::uint64_t, 4> edge = {across(i, j), upward(i + 1, j), across(i, j + 1),
                                                   upward(i, j)};
        const std::array<std::pair<int, int>, 4> ends = {std::pair{0, 1}, {1, 2}, {3, 2}, {0, 3}};
        auto cut = [&](int e) {
            const auto [a, b] = ends[e];
            const bool aAbove = above >> a & 1;
            const bool bAbove = above >> b & 1;
            return aAbove != bAbove;
        };
        auto point = [&](int e) {
            const auto [a, b] = ends[e];
            const long double t = (level_ - value[a]) / (value[b] - value[a]);
            const QPointF pa(grid_.x[corners[a].first], grid_.y[corners[a].second]);
            const QPointF pb(grid_.x[corners[b].first], grid_.y[corners[b].second]);
            return pa + double(t) * (pb - pa);
        };
        auto segment = [&](int e1, int e2) { addSegment(edge[e1], point(e1), edge[e2], point(e2)); };

        if (above == 5 || above == 10) {
            // A saddle: the mean of the corners says which pair of opposite
            // corners the region above joins.
            const bool centreAbove = (value[0] + value[1] + value[2] + value[3]) / 4 >= level_;
            if ((above == 5) == centreAbove) {
                segment(0, 1);  // around corner 1
                segment(2, 3);  // around corner 3
            } else {
                segment(3, 0);  // around corner 0
                segment(1, 2);  // around corner 2
            }
            return;
        }
        std::array<int, 2> cuts{};
        int found = 0;
        for (int e = 0; e < 4; ++e)
            if (cut(e))
                cuts[found++] = e;
        segment(cuts[0], cuts[1]);
    }

    void addSegment(std::uint64_t e1, QPointF p1, std::uint64_t e2, QPointF p2)
    {
        const auto id = std::int64_t(segments_.size());
        segments_.push_back({e1, e2});
        for (auto [e, p] : {std::pair{e1, p1}, std::pair{e2, p2}}) {
            auto [it, fresh] = crossings_.try_emplace(e);
            if (fresh)
                it->second.point = p;
            it->second.segments[it->second.segments[0] < 0 ? 0 : 1] = id;
        }
    }

    // Joins the segments at their shared crossings: first the lines that
    // start and end at the grid's border or at faulted cells, then the
    // closed ones.
    std::vector<QPolygonF> chains()
    {
        std::vector<QPolygonF> lines;
        used_.assign(segments_.size(), false);
        for (std::size_t s = 0; s < segments_.size(); ++s)
            for (std::uint64_t end : segments_[s])
                if (!used_[s] && crossings_.at(end).degree() == 1)
                    lines.push_back(walk(end, std::int64_t(s)));
        for (std::size_t s = 0; s < segments_.size(); ++s)
            if (!used_[s])
                lines.push_back(walk(segments_[s][0], std::int64_t(s)));
        return lines;
    }

    QPolygonF walk(std::uint64_t edge, std::int64_t segment)
    {
        QPolygonF line;
        line.append(crossings_.at(edge).point);
        while (segment >= 0 && !used_[segment]) {
            used_[segment] = true;
            const auto& ends = segments_[segment];
            edge = ends[0] == edge ? ends[1] : ends[0];
            const Crossing& crossing = crossings_.at(edge);
            line.append(crossing.point);
            segment = crossing.segments[0] == segment ? crossing.segments[1] : crossing.segments[0];
        }
        return line;
    }

    static constexpr std::uint8_t kBelow = 1;
    static constexpr std::uint8_t kAbove = 2;
    static constexpr std::uint8_t kFaulted = 4;

    const Grid& grid_;
    const long double level_;
    std::vector<std::uint8_t> state_;
    std::vector<std::array<std::uint64_t, 2>> segments_;
    std::unordered_map<std::uint64_t, Crossing> crossings_;
    std::vector<bool> used_;
};

} // namespace

std::vector<QPolygonF> Isolines(const Grid& grid, double level)
{
    return Tracer(grid, level).trace();
}

/*
 * Turns a finished two-input sweep into a coloured picture and into the lines that part safe from
 * unsafe. The picture colours each point by its factor against its required factor, while the
 * boundary takes its sign from the recorded verdict. Both read the points with x varying fastest
 * and need data.y to be set. The boundary is first cut into one or two segments a cell, then
 * chained through the grid edges the segments share.
 */
#include "plots/factor_map.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <optional>

namespace bolt::plots {

namespace {

const std::array<std::pair<double, QColor>, 5> kStops = {{
    {0.0, QColor(165, 0, 38)},
    {0.25, QColor(244, 109, 67)},
    {0.5, QColor(255, 255, 191)},
    {0.75, QColor(120, 198, 121)},
    {1.0, QColor(0, 104, 55)},
}};

// Where on the scale a factor lies: log2(k / K) from -2 to 2.
double scale_position(double factor, double required) {
    double octaves = 0;
    if (required > 0) {
        octaves = factor > 0 ? std::log2(factor / required) : -2;
    } else {
        // With a required factor of zero or less there is no usable ratio, so the plain difference
        // stands in for the octaves; equal factors still land in the middle of the scale.
        octaves = factor - required;
    }
    // A factor of 3 against a required 1.5 is one octave up: (1 + 2) / 4 = 0.75.
    return (std::clamp(octaves, -2.0, 2.0) + 2) / 4;
}

QColor colour_at(double position) {
    for (std::size_t i = 1; i < kStops.size(); ++i) {
        if (position <= kStops[i].first) {
            const auto& [a, from] = kStops[i - 1];
            const auto& [b, to] = kStops[i];
            // Position 0.6 lies between the stops 0.5 and 0.75, so t is 0.4 and red goes from 255
            // towards 120, to 201.
            const double t = (position - a) / (b - a);
            const auto mix = [t](int p, int q) {
                return static_cast<int>(std::lround(p + (q - p) * t));
            };
            return QColor(mix(from.red(), to.red()), mix(from.green(), to.green()),
                          mix(from.blue(), to.blue()));
        }
    }
    return kStops.back().second;
}

// An axis swept from large to small is mirrored, so that the picture's values always grow the same
// way.
std::size_t column_of(const PlotAxis& axis, std::size_t i) {
    return axis.from <= axis.to ? i : axis.steps - 1 - i;
}

// The margin k - K, positive exactly where the check said safe; none where
// the run has no verdict.
std::optional<double> signed_margin(const PlotPoint& point) {
    if (!std::isfinite(point.factor) || !std::isfinite(point.required) ||
        (point.outcome != "safe" && point.outcome != "unsafe")) {
        return std::nullopt;
    }
    const double margin = std::fabs(point.factor - point.required);
    const double smallest = std::numeric_limits<double>::denorm_min();
    // A safe point with k equal to K would have margin 0 and count as unsafe in the tests for > 0,
    // so it gets the smallest positive double instead.
    return point.outcome == "safe" ? std::max(margin, smallest) : -margin;
}

} // namespace

QImage factor_picture(const SweepData& data) {
    const std::size_t nx = data.x.steps;
    const std::size_t ny = data.y->steps;
    QImage picture(static_cast<int>(nx), static_cast<int>(ny), QImage::Format_RGB32);
    for (std::size_t j = 0; j < ny; ++j) {
        for (std::size_t i = 0; i < nx; ++i) {
            const PlotPoint& point = data.points[j * nx + i];
            const QColor colour = std::isfinite(point.factor) && std::isfinite(point.required)
                                      ? colour_at(scale_position(point.factor, point.required))
                                      : QColor(200, 200, 200);
            // Image rows count downwards from the top, hence the flip that puts the largest y in
            // row 0.
            const std::size_t row = ny - 1 - column_of(*data.y, j);
            picture.setPixelColor(static_cast<int>(column_of(data.x, i)), static_cast<int>(row),
                                  colour);
        }
    }
    return picture;
}

std::vector<std::pair<double, QColor>> factor_scale_stops() {
    return {kStops.begin(), kStops.end()};
}

std::vector<std::pair<double, const char*>> factor_scale_labels() {
    return {{0.0, "k ≤ K/4"}, {0.25, "K/2"}, {0.5, "k = K"}, {0.75, "2K"}, {1.0, "k ≥ 4K"}};
}

std::vector<std::vector<QPointF>> safe_boundary(const SweepData& data) {
    const std::size_t nx = data.x.steps;
    const std::size_t ny = data.y->steps;
    const auto at = [&](std::size_t i, std::size_t j) -> const PlotPoint& {
        return data.points[j * nx + i];
    };
    // A crossing on the edge between two grid points, named by the edge.
    struct Crossing {
        std::size_t edge;
        QPointF place;
    };
    const auto crossing = [&](std::size_t i0, std::size_t j0, std::size_t i1, std::size_t j1,
                              double m0, double m1) {
        // Linear interpolation to where the margin is zero: margins 1 and -3 give t = 0.25. The
        // callers pass only pairs with one margin above zero and one not, so the divisor is not
        // zero.
        const double t = m0 / (m0 - m1);
        const PlotPoint& p = at(i0, j0);
        const PlotPoint& q = at(i1, j1);
        // Each grid point owns two edges, an even number for the one along x and an odd one for
        // the one along y. The point with the lower indices must come first, so that both cells
        // beside an edge compute the same number and the same place.
        const std::size_t edge = (j0 * nx + i0) * 2 + (j1 != j0 ? 1 : 0);
        return Crossing{edge, QPointF(p.x + (q.x - p.x) * t, p.y + (q.y - p.y) * t)};
    };

    std::vector<std::pair<Crossing, Crossing>> segments;
    for (std::size_t j = 0; j + 1 < ny; ++j) {
        for (std::size_t i = 0; i + 1 < nx; ++i) {
            const auto m00 = signed_margin(at(i, j));
            const auto m10 = signed_margin(at(i + 1, j));
            const auto m11 = signed_margin(at(i + 1, j + 1));
            const auto m01 = signed_margin(at(i, j + 1));
            // A corner without a verdict leaves the whole cell out, so the boundary stops there.
            if (!m00 || !m10 || !m11 || !m01) {
                continue;
            }
            // The cell's edges in order round it, with the crossings they hold.
            std::vector<Crossing> found;
            // The edges are tested in the order low y, high x, high y, low x; the saddle pairing
            // below depends on it.
            if ((*m00 > 0) != (*m10 > 0)) {
                found.push_back(crossing(i, j, i + 1, j, *m00, *m10));
            }
            if ((*m10 > 0) != (*m11 > 0)) {
                found.push_back(crossing(i + 1, j, i + 1, j + 1, *m10, *m11));
            }
            if ((*m01 > 0) != (*m11 > 0)) {
                found.push_back(crossing(i, j + 1, i + 1, j + 1, *m01, *m11));
            }
            if ((*m00 > 0) != (*m01 > 0)) {
                found.push_back(crossing(i, j, i, j + 1, *m00, *m01));
            }
            // Going round the four corners the sign changes an even number of times, so a cell
            // holds 0, 2 or 4 crossings.
            if (found.size() == 2) {
                segments.emplace_back(found[0], found[1]);
            } else if (found.size() == 4) {
                // A saddle: the centre's mean decides which corners connect.
                const bool centre_safe = (*m00 + *m10 + *m11 + *m01) > 0;
                const bool corner_safe = *m00 > 0;
                // With margins 3, -1, 3, -1 round the cell the sum is 4, so the centre is safe
                // like corner (i, j), and the segments cut off the two unsafe corners. Otherwise
                // they cut off (i, j) and the corner opposite.
                if (centre_safe == corner_safe) {
                    segments.emplace_back(found[0], found[1]);
                    segments.emplace_back(found[2], found[3]);
                } else {
                    segments.emplace_back(found[0], found[3]);
                    segments.emplace_back(found[1], found[2]);
                }
            }
        }
    }

    // Join the segments that share a crossing into polylines.
    std::multimap<std::size_t, std::size_t> by_edge;
    for (std::size_t s = 0; s < segments.size(); ++s) {
        // An edge borders at most two cells and each uses its crossing once, so at most two
        // segments share a key and a line cannot branch.
        by_edge.emplace(segments[s].first.edge, s);
        by_edge.emplace(segments[s].second.edge, s);
    }
    std::vector<bool> used(segments.size(), false);
    const auto next_from = [&](std::size_t edge) -> std::optional<std::size_t> {
        const auto [first, last] = by_edge.equal_range(edge);
        for (auto it = first; it != last; ++it) {
            if (!used[it->second]) {
                return it->second;
            }
        }
        return std::nullopt;
    };
    std::vector<std::vector<QPointF>> polylines;
    for (std::size_t s = 0; s < segments.size(); ++s) {
        if (used[s]) {
            continue;
        }
        // Marked before the walk starts, so that a closed loop stops on coming back to this
        // segment, with its first point repeated at the end.
        used[s] = true;
        std::vector<QPointF> forward{segments[s].first.place, segments[s].second.place};
        std::vector<QPointF> backward;
        // The walk goes on from the second end, then from the first. The backward list starts
        // empty because forward already holds both ends of the starting segment.
        for (auto [edge, out] : {std::pair{segments[s].second.edge, &forward},
                                 std::pair{segments[s].first.edge, &backward}}) {
            while (const std::optional<std::size_t> next = next_from(edge)) {
                used[*next] = true;
                // Segments have no common direction, so the far end is whichever one is not on the
                // shared edge.
                const bool from_first = segments[*next].first.edge == edge;
                const Crossing& far = from_first ? segments[*next].second : segments[*next].first;
                out->push_back(far.place);
                edge = far.edge;
            }
        }
        // Backward was collected moving away from the start; reversed, it leads up to forward's
        // first point.
        std::reverse(backward.begin(), backward.end());
        backward.insert(backward.end(), forward.begin(), forward.end());
        polylines.push_back(std::move(backward));
    }
    return polylines;
}

} // namespace bolt::plots

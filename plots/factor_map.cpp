/*
 * Turns a sweep of two inputs into the parts of a map: a picture with one pixel for each grid
 * point, a colour scale with labels, and the lines between safe and unsafe points. factor_scale
 * fixes the range, and both the pixels and the labels go through scale_position, so they agree.
 * safe_boundary does not use that scale; it works from the sign of the margins, cell by cell, and
 * joins the pieces. The picture and the boundary read data.y without a check, so they need a
 * second axis.
 */
#include "plots/factor_map.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <optional>

namespace bolt::plots {

namespace {

// Viridis: even steps in lightness, and no red against green.
const std::array<std::pair<double, QColor>, 9> kStops = {{
    {0.0, QColor(68, 1, 84)},
    {0.125, QColor(71, 45, 123)},
    {0.25, QColor(59, 82, 139)},
    {0.375, QColor(44, 114, 142)},
    {0.5, QColor(33, 145, 140)},
    {0.625, QColor(40, 174, 128)},
    {0.75, QColor(94, 201, 98)},
    {0.875, QColor(173, 220, 48)},
    {1.0, QColor(253, 231, 37)},
}};

// About this many labels on the colour scale.
constexpr int kScaleLabels = 5;

// Mixes the two stops around the position. 0.0625 is halfway between the first two, so red 68 and
// 71 give 69.5, rounded to 70. Callers pass positions clamped to 0 to 1.
QColor colour_at(double position) {
    for (std::size_t i = 1; i < kStops.size(); ++i) {
        if (position <= kStops[i].first) {
            const auto& [a, from] = kStops[i - 1];
            const auto& [b, to] = kStops[i];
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

// Mirrors the index of a falling axis so that the picture still runs from the smaller value to the
// larger: with 5 steps, index 0 goes to 4.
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
    // Only the size comes from the numbers; the sign follows the outcome, so the boundary agrees
    // with the verdicts.
    const double margin = std::fabs(point.factor - point.required);
    const double smallest = std::numeric_limits<double>::denorm_min();
    // A safe point whose factor equals the required one has margin 0, which the tests for > 0
    // would take as unsafe; the smallest positive double keeps it on the safe side.
    return point.outcome == "safe" ? std::max(margin, smallest) : -margin;
}

} // namespace

FactorScale factor_scale(const SweepData& data) {
    FactorScale scale;
    double low = INFINITY;
    double high = -INFINITY;
    double reference = 1;
    bool one_required = true;
    for (const PlotPoint& point : data.points) {
        if (std::isfinite(point.factor)) {
            low = std::min(low, point.factor);
            high = std::max(high, point.factor);
        }
        if (std::isfinite(point.required)) {
            reference = std::max(reference, std::fabs(point.required));
            if (std::isnan(scale.required)) {
                scale.required = point.required;
            }
            one_required = one_required && point.required == scale.required;
        }
    }
    // Points with different required factors leave no single value for the whole map.
    if (!one_required) {
        scale.required = NAN;
    }
    // Without a finite factor, low is still +infinity and high -infinity.
    if (!(low <= high)) {
        return scale;
    }
    // Keeps a few huge factors, as near a pole, from squeezing the others into one colour. With
    // 1.5 required and factors from 0.2 to 900, the scale runs from 0.2 to 6.
    const double cap = 4 * reference;
    scale.low = std::max(low, -cap);
    scale.high = std::min(high, cap);
    // Equal factors, or a range wholly beyond the cap, would leave no width for scale_position to
    // divide by.
    if (!(scale.high > scale.low)) {
        scale.high = scale.low + 1;
    }
    return scale;
}

double scale_position(const FactorScale& scale, double factor) {
    // Factors beyond the cap take the colour at that end of the scale.
    return std::clamp((factor - scale.low) / (scale.high - scale.low), 0.0, 1.0);
}

QImage factor_picture(const SweepData& data) {
    const FactorScale scale = factor_scale(data);
    const std::size_t nx = data.x.steps;
    const std::size_t ny = data.y->steps;
    QImage picture(static_cast<int>(nx), static_cast<int>(ny), QImage::Format_RGB32);
    for (std::size_t j = 0; j < ny; ++j) {
        for (std::size_t i = 0; i < nx; ++i) {
            const PlotPoint& point = data.points[j * nx + i];
            const QColor colour = std::isfinite(point.factor) && std::isfinite(point.required)
                                      ? colour_at(scale_position(scale, point.factor))
                                      : QColor(200, 200, 200);
            // Image rows count from the top, so the smallest y goes to the bottom row: with 3
            // rows, index 0 of a rising axis lands in row 2.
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

std::vector<std::pair<double, AxisTick>> factor_scale_labels(const FactorScale& scale,
                                                             DecimalSeparator separator) {
    std::vector<std::pair<double, AxisTick>> labels;
    for (AxisTick& tick :
         round_ticks(scale.low, scale.high, nice_interval(scale.high - scale.low, kScaleLabels),
                     separator)) {
        // round_ticks lets in a tick a hair past either end, which the clamp brings back onto the
        // scale.
        const double at = scale_position(scale, tick.value);
        labels.emplace_back(at, std::move(tick));
    }
    return labels;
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
        // One margin is above zero and the other is not, so the divisor is positive and t lies
        // from 0 to 1: margins 0.3 and -0.1 give 0.75.
        const double t = m0 / (m0 - m1);
        const PlotPoint& p = at(i0, j0);
        const PlotPoint& q = at(i1, j1);
        // Numbers the edge by its lower grid point, with the last bit telling the y direction from
        // the x direction. Callers must pass the lower point first, or the two cells sharing an
        // edge would number it differently and their segments would not join. With nx = 10, the
        // edge from (3, 2) to (3, 3) is 23 * 2 + 1 = 47.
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
            // A corner without a verdict drops the whole cell, so the boundary stops there instead
            // of being guessed.
            if (!m00 || !m10 || !m11 || !m01) {
                continue;
            }
            // The cell's edges in order round it, with the crossings they hold.
            std::vector<Crossing> found;
            // The order of these four tests matters: the saddle case below picks its pairs by
            // position.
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
            // Going round four corners, the sign changes an even number of times, so a cell holds
            // 0, 2 or 4 crossings.
            if (found.size() == 2) {
                segments.emplace_back(found[0], found[1]);
            } else if (found.size() == 4) {
                // A saddle: the centre's mean decides which corners connect.
                const bool centre_safe = (*m00 + *m10 + *m11 + *m01) > 0;
                const bool corner_safe = *m00 > 0;
                // If the centre agrees with corner 00, the segments cut off corners 10 and 01;
                // otherwise they cut off 00 and 11. Margins 1, -2, 1, -1 round the cell sum to -1,
                // so the two safe corners are separated.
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
        by_edge.emplace(segments[s].first.edge, s);
        by_edge.emplace(segments[s].second.edge, s);
    }
    std::vector<bool> used(segments.size(), false);
    // An edge borders at most two cells and each uses it in one segment, so once the segment just
    // walked is marked used, at most one can follow.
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
        used[s] = true;
        std::vector<QPointF> forward{segments[s].first.place, segments[s].second.place};
        std::vector<QPointF> backward;
        // Walks outward from both ends of the starting segment. On a closed loop the first walk
        // uses up every segment and ends on the starting crossing, so the second finds nothing.
        for (auto [edge, out] : {std::pair{segments[s].second.edge, &forward},
                                 std::pair{segments[s].first.edge, &backward}}) {
            while (const std::optional<std::size_t> next = next_from(edge)) {
                used[*next] = true;
                const bool from_first = segments[*next].first.edge == edge;
                const Crossing& far = from_first ? segments[*next].second : segments[*next].first;
                out->push_back(far.place);
                edge = far.edge;
            }
        }
        // These points were collected moving away from the start, so they are reversed to lead
        // into the forward half.
        std::reverse(backward.begin(), backward.end());
        backward.insert(backward.end(), forward.begin(), forward.end());
        polylines.push_back(std::move(backward));
    }
    return polylines;
}

} // namespace bolt::plots

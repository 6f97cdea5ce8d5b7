/*
 * Cuts a sweep of one input down to the points a picture of a given width can show, and works out
 * that width in columns for pixel and vector files. thinned_to_columns marks points in two passes,
 * first the ends and extremes of each column, then breaks, poles and whole bolt counts. The marked
 * points are copied at the end in their old order, so one marked twice still appears once.
 */
#include "plots/column_thinning.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace bolt::plots {
namespace {

// NaN differs from itself, so a plain comparison would report a change between two points that
// both have no required factor.
bool same_value(double a, double b) {
    return a == b || (std::isnan(a) && std::isnan(b));
}

// Whether the line, the shading or the required factor changes between two
// neighbouring points.
bool breaks_between(const PlotPoint& a, const PlotPoint& b) {
    const bool a_has = std::isfinite(a.factor);
    const bool b_has = std::isfinite(b.factor);
    return a_has != b_has || (a_has && std::signbit(a.factor) != std::signbit(b.factor)) ||
           a.outcome != b.outcome || !same_value(a.required, b.required);
}

} // namespace

std::size_t pixel_columns(double pixels) {
    return static_cast<std::size_t>(std::ceil(pixels));
}

std::size_t vector_columns(double width, double dots_per_inch) {
    constexpr double kMillimetresPerInch = 25.4;
    const double millimetres = width / dots_per_inch * kMillimetresPerInch;
    return static_cast<std::size_t>(std::ceil(millimetres / kColumnMillimetres));
}

std::size_t plot_file_columns(PlotFormat format) {
    return format == PlotFormat::Png ? pixel_columns(kPlotWidth * kPngPixelsPerDot)
                                     : vector_columns(kPlotWidth, kChartDotsPerInch);
}

SweepData thinned_to_columns(const SweepData& data, std::size_t columns) {
    const std::vector<PlotPoint>& points = data.points;
    const std::size_t n = points.size();
    const double low = std::fmin(data.x.from, data.x.to);
    const double span = std::fmax(data.x.from, data.x.to) - low;
    // The negated test also turns away a zero or NaN span, which column_of could not divide by.
    if (data.y || columns == 0 || n <= columns || !(span > 0)) {
        return data;
    }
    const auto column_of = [&](const PlotPoint& point) {
        // The point at the upper end comes out as `columns` itself, so the clamp moves it into the
        // last column: 1000 becomes 999.
        const double at = std::floor((point.x - low) / span * static_cast<double>(columns));
        return static_cast<std::size_t>(std::clamp(at, 0.0, static_cast<double>(columns - 1)));
    };
    // A bolt count's whole counts are each drawn: none is thinned away.
    const bool counts = counts_bolts(data.x);
    std::vector<bool> kept(n, false);
    for (std::size_t first = 0; first < n;) {
        const std::size_t column = column_of(points[first]);
        std::size_t last = first;
        // The index n stands for "no finite factor in this column yet".
        std::size_t least = n;
        std::size_t greatest = n;
        for (std::size_t i = first; i < n && column_of(points[i]) == column; ++i) {
            last = i;
            if (std::isfinite(points[i].factor)) {
                if (least == n || points[i].factor < points[least].factor) {
                    least = i;
                }
                if (greatest == n || points[i].factor > points[greatest].factor) {
                    greatest = i;
                }
            }
        }
        kept[first] = kept[last] = true;
        if (least != n) {
            kept[least] = kept[greatest] = true;
        }
        // The inner loop accepts at least the point at `first`, so this moves on each time.
        first = last + 1;
    }
    const auto pole_between = [&data](const PlotPoint& a, const PlotPoint& b) {
        // Open below and closed above, so a pole exactly on a point shared by two pairs counts for
        // one of them only.
        return std::any_of(data.poles.begin(), data.poles.end(), [&](double pole) {
            return std::fmin(a.x, b.x) < pole && pole <= std::fmax(a.x, b.x);
        });
    };
    for (std::size_t i = 0; i < n; ++i) {
        if (i > 0 &&
            (breaks_between(points[i - 1], points[i]) || pole_between(points[i - 1], points[i]))) {
            kept[i - 1] = kept[i] = true;
        }
        if (counts && points[i].x == std::round(points[i].x)) {
            kept[i] = true;
        }
    }
    SweepData shown = data;
    shown.thinned_to = columns;
    shown.points.clear();
    for (std::size_t i = 0; i < n; ++i) {
        if (kept[i]) {
            shown.points.push_back(points[i]);
        }
    }
    return shown;
}

} // namespace bolt::plots

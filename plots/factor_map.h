// The two-input map's own parts, which the chart library has no series for:
// the picture of the factor and the safe boundary traced through the grid.
#pragma once

#include "plots/axis_ticks.h"
#include "plots/sweep_data.h"

#include <QColor>
#include <QImage>
#include <QPointF>
#include <cmath>
#include <utility>
#include <vector>

namespace bolt::plots {

// The range of the factor that the map's colours span: every factor on the
// map, but no further than four times the required factor (or 4), so that a
// pole does not wash out the rest; `low` < `high`.
struct FactorScale {
    double low = 0;
    double high = 1;
    double required = NAN; // K, when it is one value over the whole map
};
FactorScale factor_scale(const SweepData& data);

// Where on the colour scale (0 to 1) a factor lies, clamped to its ends.
double scale_position(const FactorScale& scale, double factor);

// One pixel a grid point, the largest values of y at the top: the factor k
// itself, on the viridis scale from dark violet (the scale's lowest k)
// through teal to yellow (its highest), which a reader who cannot tell red
// from green reads as well as anyone; grey where a run held no factor. The
// safe boundary k = K is drawn over it.
QImage factor_picture(const SweepData& data);

// The colour scale's stops from 0 to 1, and its labels: round values of k in
// the run's separator, at their positions.
std::vector<std::pair<double, QColor>> factor_scale_stops();
std::vector<std::pair<double, AxisTick>> factor_scale_labels(const FactorScale& scale,
                                                             DecimalSeparator separator);

// The lines between safe and unsafe grid points, in the axes' values, found
// cell by cell (marching squares, placed by the factor's margin k - K) and
// joined into polylines.
std::vector<std::vector<QPointF>> safe_boundary(const SweepData& data);

} // namespace bolt::plots

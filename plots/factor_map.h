// The two-input map's own parts, which the chart library has no series for:
// the picture of the factor and the safe boundary traced through the grid.
#pragma once

#include "plots/sweep_data.h"

#include <QColor>
#include <QImage>
#include <QPointF>
#include <utility>
#include <vector>

namespace bolt::plots {

// One pixel a grid point, the largest values of y at the top: the factor
// against the required factor, on a scale from a quarter (deep red, unsafe)
// through equal (pale) to four times (deep green, safe); grey where a run
// held no factor.
QImage factor_picture(const SweepData& data);

// The colour scale: stops from 0 (k ≤ K/4) to 1 (k ≥ 4K), and their labels.
std::vector<std::pair<double, QColor>> factor_scale_stops();
std::vector<std::pair<double, const char*>> factor_scale_labels();

// The lines between safe and unsafe grid points, in the axes' values, found
// cell by cell (marching squares, placed by the factor's margin k - K) and
// joined into polylines.
std::vector<std::vector<QPointF>> safe_boundary(const SweepData& data);

} // namespace bolt::plots

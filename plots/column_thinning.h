// A line plot of many more points than its picture has columns draws every
// column many times over, and its layout grows with the points: only the
// points a column can show are drawn, so that a plot of 100,001 steps takes
// about as long as one of 1,001 and looks the same.
#pragma once

#include "plots/sweep_data.h"

#include <cstddef>
#include <functional>

namespace bolt::plots {

// A column every this many millimetres of a vector picture's width (SVG, PDF);
// a picture of pixels has a column a pixel.
inline constexpr double kColumnMillimetres = 0.25;

// `data`, a sweep of one input, with only the points a picture `columns`
// columns wide shows, in their order: in each column of the swept range its
// first and last point and those of the least and the greatest factor; both
// points either side of a break in the factor's line (a point without a
// factor, a change of sign, a pole the sweep found between them), of a change
// of outcome and of a change of the required factor; and every point `keep`
// asks for (a whole bolt count, drawn as a point of its own). All of them
// when there are no more points than columns, and for a map.
SweepData thinned_to_columns(const SweepData& data, std::size_t columns,
                             const std::function<bool(const PlotPoint&)>& keep = {});

} // namespace bolt::plots

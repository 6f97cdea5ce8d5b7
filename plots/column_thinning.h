// A line plot of many more points than its picture has columns draws every
// column many times over, and its layout grows with the points: only the
// points a column can show are drawn, so that a plot of 100,001 steps takes
// about as long as one of 1,001 and looks the same. No Qt here: `boltcheck`
// thins a sweep to its plot file's columns before it hands it over, and the
// drawing program thins what it is given to the picture it draws.
#pragma once

#include "plots/plot_file.h"
#include "plots/sweep_data.h"

#include <cstddef>

namespace bolt::plots {

// A column every this many millimetres of a vector picture's width (SVG, PDF);
// a picture of pixels has a column a pixel.
inline constexpr double kColumnMillimetres = 0.25;

// The columns of a picture `pixels` wide, rounded up.
std::size_t pixel_columns(double pixels);

// The columns of a vector picture `width` wide at `dots_per_inch`, rounded
// up: 900 dots at 96 to the inch are 238.125 mm, 953 columns.
std::size_t vector_columns(double width, double dots_per_inch);

// The columns of a plot file's picture (plot_file.h): 953 for SVG and PDF,
// 1800 for PNG.
std::size_t plot_file_columns(PlotFormat format);

// `data`, a sweep of one input, with only the points a picture `columns`
// columns wide shows, in their order: in each column of the swept range its
// first and last point and those of the least and the greatest factor; both
// points either side of a break in the factor's line (a point without a
// factor, a change of sign, a pole the sweep found between them), of a change
// of outcome and of a change of the required factor; and for a bolt count
// every whole count, drawn as a point of its own. Its `thinned_to` then says
// `columns`. All of them when there are no more points than columns, and for
// a map. Thinning again to the same columns keeps every point.
SweepData thinned_to_columns(const SweepData& data, std::size_t columns);

} // namespace bolt::plots

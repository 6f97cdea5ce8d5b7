// A plot file as `boltcheck sweep --plot` asks for it and the drawing program
// writes it: its format by the name's ending, and the size it is drawn at.
// No Qt here, so that `boltcheck` knows the file's picture before it hands
// the sweep over.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace bolt::plots {

enum class PlotFormat : std::uint8_t { Svg, Png, Pdf };

// The format a name's ending asks for (".svg", ".png", ".pdf", in any case:
// "P.SVG" is an SVG), with something before it; none for any other name.
std::optional<PlotFormat> plot_format(std::string_view name);

// The resolution the chart lays its text out at, the off-screen platform's
// logical dots per inch: a page or a file that takes the plot at this
// resolution sets each text at the size it was laid out for.
inline constexpr int kChartDotsPerInch = 96;

// A plot file's size in the chart's dots, kChartDotsPerInch to the inch for
// SVG and PDF; a PNG has kPngPixelsPerDot pixels a dot each way, so that its
// lines stay sharp on a screen of twice the usual density.
inline constexpr double kPlotWidth = 900;
inline constexpr double kPlotHeight = 560;
inline constexpr int kPngPixelsPerDot = 2;

} // namespace bolt::plots

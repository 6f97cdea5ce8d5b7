// Plots of a sweep, drawn with the chart library: for one input the factor
// against the input, the required factor as a line, the safe side shaded, the
// current design marked and the limit labelled; for two inputs a map of the
// factor (our own picture under the chart's axes) with the safe boundary,
// where the factor equals the required one, and the current design marked.
// Captions and units come from the sweep, and every number is written in its
// decimal separator; Chinese is set in the CJK font the package depends on.
// Needs a QApplication (the charts are graphics widgets).
#pragma once

#include "plots/axis_ticks.h"
#include "plots/sweep_data.h"

#include <QColor>
#include <QRectF>
#include <QString>
#include <memory>
#include <optional>

class QGraphicsScene;
class QPainter;

namespace bolt::plots {

// The line of the required factor, and the safe boundary of a map.
inline constexpr QColor kRequiredFactorColour{214, 39, 40};
inline constexpr QColor kFactorColour{31, 119, 180};
inline constexpr QColor kCurrentDesignColour{0, 0, 0};

// The size a plot file is drawn at, in pixels (or points for SVG).
inline constexpr QSizeF kPlotSize{900, 560};

// The resolution the chart lays its text out at, the off-screen platform's
// logical dots per inch: a page or a file that takes the plot at this
// resolution sets each text at the size it was laid out for.
inline constexpr int kChartDotsPerInch = 96;

// A scene holding the sweep's chart, laid out at `size` (a chart drawn before
// its layout shows "..." for every label).
std::unique_ptr<QGraphicsScene> plot_scene(const SweepData& data, const QSizeF& size);

// Draws the plot into `target`: as vectors on a PDF or SVG painter, so that a
// report can put one on its page.
void draw_factor_plot(QPainter& painter, const QRectF& target, const SweepData& data);

// Writes the plot to `path`, SVG, PNG or PDF by its ending. A path that exists
// and is no plain file is left alone. The reason when it was not written.
std::optional<QString> save_plot(const SweepData& data, const QString& path);

} // namespace bolt::plots

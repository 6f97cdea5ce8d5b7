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
#include "plots/plot_file.h"
#include "plots/sweep_data.h"

#include <QByteArray>
#include <QColor>
#include <QRectF>
#include <QString>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

class QGraphicsScene;
class QPainter;

namespace bolt::plots {

// The line of the required factor, and the safe boundary of a map.
inline constexpr QColor kRequiredFactorColour{214, 39, 40};
inline constexpr QColor kFactorColour{31, 119, 180};
inline constexpr QColor kCurrentDesignColour{0, 0, 0};

// The size a plot file is drawn at, in the chart's dots (plot_file.h).
inline constexpr QSizeF kPlotSize{kPlotWidth, kPlotHeight};

// A scene holding the sweep's chart, laid out at `size` (a chart drawn before
// its layout shows "..." for every label).
std::unique_ptr<QGraphicsScene> plot_scene(const SweepData& data, const QSizeF& size);

// Draws the plot into `target`: as vectors on a PDF or SVG painter, so that a
// report can put one on its page.
void draw_factor_plot(QPainter& painter, const QRectF& target, const SweepData& data);

struct PlotWriteError {
    enum class Kind : std::uint8_t {
        UnknownFormat,  // the path ends in none of .svg, .png and .pdf
        NotAPlainFile,  // something other than a regular file stands at the path
        CannotWrite,    // the file could not be written or put in place
        NoLongerWanted, // whoever asked for the plot has gone: the file is left as it was
        NoChineseFace, // its Chinese would be set in a face other than ours (plots/chinese_faces.h)
    };
    Kind kind;
    QString message; // one line that names the path and, where the system gave one, its reason
};

// The format a path's ending asks for (".svg", ".png", ".pdf", any case), if any.
std::optional<PlotFormat> plot_format(const QString& path);

// The whole plot as the bytes of its file; empty if the picture could not be encoded.
QByteArray plot_bytes(const SweepData& data, PlotFormat format);

// Writes the plot to `path`, SVG, PNG or PDF by its ending, replacing the file
// only once the whole plot is written and synced (files/whole_file.h). A path
// that exists and is no plain file is left alone. `still_wanted`, when given,
// is asked once the plot is drawn, just before the file is replaced.
std::optional<PlotWriteError> save_plot(const SweepData& data, const QString& path,
                                        const std::function<bool()>& still_wanted = {});

} // namespace bolt::plots

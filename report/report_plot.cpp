#include "report/report_plot.h"

#include "margins/sweep.h"
#include "plots/factor_plot.h"
#include "plots/sweep_data.h"
#include "report/formula_typesetting.h"
#include "report/page_geometry.h"

#include <QBuffer>
#include <QPaintDevice>
#include <QPainter>
#include <QSvgGenerator>
#include <algorithm>
#include <cmath>
#include <memory>

namespace bolt::report {
namespace {

constexpr double kPlotHeightMm = 90;
// A plot shows at least this share of the current value, so that a limit
// close by is not seen through a magnifying glass,
constexpr double kLeastSpanShare = 0.2;
// and room of this share of the span beyond the current value and the limit.
constexpr double kRoomShare = 0.6;
constexpr std::size_t kPlotSteps = 101;
constexpr double kFewestBolts = 1;
constexpr double kMostBolts = 64;
constexpr double kBoltsAside = 2;
constexpr double kMillimetresPerInch = 25.4;
// Laid out at the page's size in the chart's dots, its texts come out at their point sizes.
using plots::kChartDotsPerInch;

// The values the plot of `margin`, a limit, runs over: the current value and
// the limit with room on either side, at round ends; whole bolts for a count,
// and never below zero for an input that is not negative.
margins::SweepAxis plot_range(const margins::InputMargin& margin) {
    const double low = std::min(margin.current, margin.limit.last_safe);
    const double high = std::max(margin.current, margin.limit.last_safe);
    double span = std::max(high - low, kLeastSpanShare * std::fabs(margin.current));
    if (!(span > 0)) {
        span = 1;
    }
    double from = low - kRoomShare * span;
    double to = high + kRoomShare * span;
    if (margins::counts_bolts(margin.field)) {
        // Whole bolts, a few on either side, so that the ticks fall on whole counts.
        from = std::max(kFewestBolts, std::floor(std::min(from, low - kBoltsAside)));
        to = std::min(kMostBolts, std::ceil(std::max(to, high + kBoltsAside)));
        return {margin.field, from, to, static_cast<std::size_t>(to - from) + 1};
    }
    const double step = plots::nice_interval(to - from, plots::kTicksWithinRange);
    from = std::floor(from / step) * step;
    to = std::ceil(to / step) * step;
    if (low >= 0) {
        from = std::max(from, 0.0);
    }
    return {margin.field, from, to, kPlotSteps};
}

QSizeF chart_size(const QSizeF& millimetres) {
    return millimetres * (kChartDotsPerInch / kMillimetresPerInch);
}

// The chart laid out at the frame's size on paper, and scaled onto the device's dots.
void paint_chart(QPainter& painter, const QRectF& frame, const plots::SweepData& data) {
    const double dots_per_mm = painter.device()->logicalDpiX() / kMillimetresPerInch;
    const QSizeF size = chart_size(frame.size() / dots_per_mm);
    painter.save();
    painter.translate(frame.topLeft());
    painter.scale(frame.width() / size.width(), frame.height() / size.height());
    plots::draw_factor_plot(painter, QRectF(QPointF(0, 0), size), data);
    painter.restore();
}

std::string svg_picture(const plots::SweepData& data, const QSizeF& millimetres) {
    const QSizeF size = chart_size(millimetres);
    QBuffer bytes;
    bytes.open(QIODevice::WriteOnly);
    QSvgGenerator svg;
    svg.setOutputDevice(&bytes);
    svg.setSize(size.toSize());
    svg.setViewBox(QRectF(QPointF(0, 0), size));
    svg.setResolution(kChartDotsPerInch);
    svg.setTitle(QString::fromStdString(data.check_title));
    {
        QPainter painter(&svg);
        plots::draw_factor_plot(painter, QRectF(QPointF(0, 0), size), data);
    }
    return bytes.data().toBase64().toStdString();
}

} // namespace

std::optional<Figure> factor_figure(const margins::Design& design,
                                    const margins::InputMargin& margin) {
    const margins::SweepAxis axis = plot_range(margin);
    if (margins::sweep_problem(design.check(), axis, std::nullopt) ||
        plots::unplottable_range(axis.from, axis.to, design.separator())) {
        return std::nullopt;
    }
    const auto data = std::make_shared<const plots::SweepData>(
        plots::sweep_data(design, margins::sweep(design, axis, std::nullopt), margin));
    const InputField& field = input_field(margin.field);
    Figure figure;
    figure.height_mm = kPlotHeightMm;
    figure.paint = [data](QPainter& painter, const QRectF& frame) {
        paint_chart(painter, frame, *data);
    };
    figure.html = "<img class=\"plot\" alt=\"安全系数随" + escape_html(field.caption) +
                  "的变化\" src=\"data:image/svg+xml;base64," +
                  svg_picture(*data, QSizeF(kBodyWidthMm, kPlotHeightMm)) + "\">";
    figure.caption = "安全系数 " + typeset_symbol("k") + " 随最接近极限的输入" +
                     escape_html(field.caption) + " " + typeset_symbol(field.symbol) +
                     " 的变化，其余输入保持不变。";
    return figure;
}

} // namespace bolt::report

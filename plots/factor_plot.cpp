#include "plots/factor_plot.h"

#include "checks/significant_digits.h"
#include "checks/step_formula.h"
#include "files/whole_file.h"
#include "plots/chinese_font.h"
#include "plots/column_thinning.h"
#include "plots/factor_map.h"

#include <QAreaSeries>
#include <QBuffer>
#include <QCategoryAxis>
#include <QChart>
#include <QCoreApplication>
#include <QFile>
#include <QGraphicsLayout>
#include <QGraphicsPixmapItem>
#include <QGraphicsRectItem>
#include <QGraphicsScene>
#include <QGraphicsSimpleTextItem>
#include <QGraphicsTextItem>
#include <QLegend>
#include <QLegendMarker>
#include <QLineSeries>
#include <QPaintDevice>
#include <QPainter>
#include <QPdfWriter>
#include <QScatterSeries>
#include <QSvgGenerator>
#include <QTextDocument>
#include <QValueAxis>
#include <algorithm>
#include <cmath>
#include <span>
#include <vector>

namespace bolt::plots {

namespace {

constexpr QColor kSafeShade{44, 160, 44, 46};
constexpr QColor kLimitColour{90, 90, 90};
// A label drawn over the series.
constexpr qreal kLabelZ = 10;

QString text(const std::string& s) {
    return QString::fromStdString(s);
}

// A written number as a plot shows it: a negative one with the minus sign.
QString with_minus_sign(const std::string& written) {
    QString shown = QString::fromStdString(written);
    if (shown.startsWith('-')) {
        shown.replace(0, 1, QChar(0x2212));
    }
    return shown;
}

// A symbol as the report's tables set it, its subscript lowered: an axis
// title is rich text.
QString typeset_symbol(const std::string& symbol) {
    const SymbolParts parts = symbol_parts(symbol);
    QString html = "<i>" + QString::fromUtf8(std::string(parts.base)).toHtmlEscaped() + "</i>";
    if (!parts.subscript.empty()) {
        html +=
            "<sub>" + QString::fromUtf8(std::string(parts.subscript)).toHtmlEscaped() + "</sub>";
    }
    return html;
}

QString axis_title(const PlotAxis& axis) {
    QString title = text(axis.caption).toHtmlEscaped() + " " + typeset_symbol(axis.symbol);
    if (!axis.unit.empty()) {
        title += " (" + text(axis.unit) + ")";
    }
    return title;
}

// The chart lays its plot out around value axes; their labels are then
// written in the run's separator (label_in_separator).
QValueAxis* value_axis(const QString& title, double low, double high) {
    auto* axis = new QValueAxis;
    axis->setTitleText(title);
    axis->setTitleFont(chinese_font(10));
    axis->setLabelsFont(chinese_font(9));
    axis->setRange(low, high);
    axis->setLabelFormat("%g");
    return axis;
}

// Round ticks inside the range, which stays as it is (the map's picture fills it).
void round_ticks_within(QValueAxis& axis) {
    const double step = nice_interval(axis.max() - axis.min(), kTicksWithinRange);
    axis.setTickType(QValueAxis::TicksDynamic);
    axis.setTickAnchor(std::ceil(axis.min() / step) * step);
    axis.setTickInterval(step);
}

// A round number near `x`: 1, 2 or 5 times a power of ten, at least `x` when
// `ceiling`, else the nearest.
double nice_number(double x, bool ceiling) {
    const double power = std::pow(10.0, std::floor(std::log10(x)));
    const double q = x / power;
    if (ceiling) {
        return (q <= 1.0 ? 1.0 : q <= 2.0 ? 2.0 : q <= 5.0 ? 5.0 : 10.0) * power;
    }
    return (q < 1.5 ? 1.0 : q < 3.0 ? 2.0 : q < 7.0 ? 5.0 : 10.0) * power;
}

// The factor's axis widened to round ends with a round tick interval, five
// ticks or so: the ticks are ours, the chart only places them.
void round_range(QValueAxis& axis) {
    constexpr int kTicks = 5;
    const double span = nice_number(axis.max() - axis.min(), true);
    const double step = nice_number(span / (kTicks - 1), false);
    const double first = std::floor(axis.min() / step);
    const double last = std::ceil(axis.max() / step);
    axis.setRange(first * step, last * step);
    axis.setTickType(QValueAxis::TicksFixed);
    axis.setTickCount(static_cast<int>(last - first) + 1);
}

// The interval between the axis's ticks, as it places them.
double tick_interval(const QValueAxis& axis) {
    return axis.tickType() == QValueAxis::TicksDynamic
               ? axis.tickInterval()
               : (axis.max() - axis.min()) / (axis.tickCount() - 1);
}

// An axis like `axis`, with a label at each of its ticks in the run's
// separator. A category axis shows any text at the value it is put on, where
// a value axis writes its numbers with a full stop (or a locale's digits).
QCategoryAxis* labelled_like(const QValueAxis& axis, DecimalSeparator separator) {
    auto* labelled = new QCategoryAxis;
    labelled->setTitleText(axis.titleText());
    labelled->setTitleFont(axis.titleFont());
    labelled->setLabelsFont(axis.labelsFont());
    labelled->setGridLineVisible(axis.isGridLineVisible());
    labelled->setRange(axis.min(), axis.max());
    labelled->setLabelsPosition(QCategoryAxis::AxisLabelsPositionOnValue);
    const double interval = tick_interval(axis);
    const std::vector<AxisTick> ticks = round_ticks(axis.min(), axis.max(), interval, separator);
    if (!ticks.empty()) {
        // A label sits at its category's end, so the first category ends at
        // the first tick and starts outside the plot, where nothing is drawn.
        labelled->setStartValue(ticks.front().value - interval);
    }
    for (const AxisTick& tick : ticks) {
        labelled->append(with_minus_sign(tick.label), tick.value);
    }
    return labelled;
}

// The chart leaves room beyond the plot for the end labels of a value axis,
// and none for a category axis: the plot is laid out on value axes, which
// then give way to category axes of the same range, ticks and look that write
// their labels in the run's separator, on the same plot area.
void label_in_separator(QChart& chart, DecimalSeparator separator) {
    const QRectF plot_area = chart.plotArea();
    for (QAbstractAxis* axis : chart.axes()) {
        auto* value_axis = qobject_cast<QValueAxis*>(axis);
        if (value_axis == nullptr) {
            continue;
        }
        QCategoryAxis* labelled = labelled_like(*value_axis, separator);
        QList<QAbstractSeries*> on_axis;
        for (QAbstractSeries* series : chart.series()) {
            if (series->attachedAxes().contains(value_axis)) {
                on_axis.append(series);
            }
        }
        // A hidden axis draws nothing and takes no room.
        value_axis->hide();
        chart.addAxis(labelled, value_axis->alignment());
        for (QAbstractSeries* series : on_axis) {
            series->detachAxis(value_axis);
            series->attachAxis(labelled);
        }
    }
    chart.setPlotArea(plot_area);
}

void attach(QChart& chart, QAbstractSeries* series, QValueAxis* x, QValueAxis* y) {
    chart.addSeries(series);
    series->attachAxis(x);
    series->attachAxis(y);
}

void hide_from_legend(QChart& chart, QAbstractSeries* series) {
    for (QLegendMarker* marker : chart.legend()->markers(series)) {
        marker->setVisible(false);
    }
}

QLineSeries* line(const QString& name, const QColor& colour, qreal width,
                  Qt::PenStyle style = Qt::SolidLine) {
    auto* series = new QLineSeries;
    series->setName(name);
    QPen pen(colour, width, style);
    pen.setCapStyle(Qt::FlatCap);
    series->setPen(pen);
    return series;
}

QScatterSeries* current_design_marker(double x, double y) {
    auto* marker = new QScatterSeries;
    marker->setName("当前设计");
    marker->setMarkerShape(QScatterSeries::MarkerShapeCircle);
    marker->setMarkerSize(11);
    marker->setColor(kCurrentDesignColour);
    marker->setBorderColor(Qt::white);
    marker->append(x, y);
    return marker;
}

// The factor's range on the plot: all of it, but no further than a few times
// the required factor, so that a pole does not flatten the rest.
std::pair<double, double> factor_range(const SweepData& data) {
    double low = 0;
    double high = 0;
    double reference = 1;
    for (const PlotPoint& point : data.points) {
        for (const double value : {point.factor, point.required}) {
            if (std::isfinite(value)) {
                low = std::min(low, value);
                high = std::max(high, value);
            }
        }
        if (std::isfinite(point.required)) {
            reference = std::max(reference, std::fabs(point.required));
        }
    }
    if (std::isfinite(data.current_factor)) {
        reference = std::max(reference, std::fabs(data.current_factor));
    }
    const double cap = 4 * reference;
    return {std::max(low, -cap), std::max(std::min(high, cap), low + 1)};
}

// Where a run of safe points ends between points i and i + 1: at the limit
// when it lies there, else half-way.
double safe_edge(const SweepData& data, std::size_t i) {
    const double a = data.points[i].x;
    const double b = data.points[i + 1].x;
    if (data.limit && data.limit->last_safe >= std::min(a, b) &&
        data.limit->last_safe <= std::max(a, b)) {
        return data.limit->last_safe;
    }
    return (a + b) / 2;
}

void add_safe_shading(QChart& chart, const SweepData& data, QValueAxis* x, QValueAxis* y) {
    const std::size_t n = data.points.size();
    bool named = false;
    for (std::size_t i = 0; i < n;) {
        if (data.points[i].outcome != "safe") {
            ++i;
            continue;
        }
        std::size_t j = i;
        while (j + 1 < n && data.points[j + 1].outcome == "safe") {
            ++j;
        }
        const double start = i == 0 ? data.points[0].x : safe_edge(data, i - 1);
        const double end = j + 1 == n ? data.points[j].x : safe_edge(data, j);
        auto* upper = new QLineSeries;
        auto* lower = new QLineSeries;
        upper->append(start, y->max());
        upper->append(end, y->max());
        lower->append(start, y->min());
        lower->append(end, y->min());
        auto* area = new QAreaSeries(upper, lower);
        area->setName("安全区");
        area->setBrush(kSafeShade);
        area->setPen(Qt::NoPen);
        attach(chart, area, x, y);
        // Its legend entry is a patch of the shade as it shows on white.
        for (QLegendMarker* marker : chart.legend()->markers(area)) {
            marker->setShape(QLegend::MarkerShapeRectangle);
            marker->setBrush(QColor(217, 236, 217));
            marker->setPen(QPen(QColor(44, 160, 44), 1));
        }
        if (named) {
            hide_from_legend(chart, area);
        }
        named = true;
        i = j + 1;
    }
}

// The lines and the point to label once the chart is laid out.
struct LimitLine {
    QLineSeries* series = nullptr;
    QString label; // "n ≤ 3654 rpm", rich text
    QLineSeries* required = nullptr;
    QString required_label; // "K = 2", at the line's right end
    QScatterSeries* current = nullptr;
    QString current_label; // "k = 2.6078", beside the design point
};

// A value on a plot's label: five significant digits in the run's separator.
QString label_number(double value, DecimalSeparator separator) {
    return with_minus_sign(write_significant(value, 5, separator));
}

// The factor against the one input.
LimitLine build_line_chart(QChart& chart, const SweepData& data) {
    LimitLine limit_line;
    const auto [low, high] = factor_range(data);
    QValueAxis* x = value_axis(axis_title(data.x), std::min(data.x.from, data.x.to),
                               std::max(data.x.from, data.x.to));
    QValueAxis* y = value_axis("安全系数 k", low, high);
    // The factor's line runs from one end of the swept range to the other.
    round_ticks_within(*x);
    round_range(*y);
    chart.addAxis(x, Qt::AlignBottom);
    chart.addAxis(y, Qt::AlignLeft);
    chart.setTitle(text(data.check_title) + "：安全系数随" + text(data.x.caption) + "的变化");

    add_safe_shading(chart, data, x, y);

    // The factor line breaks where a run has no factor and across a pole. A
    // bolt count has no values between whole bolts: it is drawn as points.
    const bool bolt_count = counts_bolts(data.x);
    if (bolt_count) {
        auto* counts = new QScatterSeries;
        counts->setName("安全系数 k");
        counts->setColor(kFactorColour);
        counts->setBorderColor(kFactorColour);
        counts->setMarkerSize(7);
        const double reach = 10 * (y->max() - y->min());
        for (const PlotPoint& point : data.points) {
            if (std::isfinite(point.factor) && point.x == std::round(point.x)) {
                counts->append(point.x,
                               std::clamp(point.factor, y->min() - reach, y->max() + reach));
            }
        }
        attach(chart, counts, x, y);
    }
    // Each piece of the line is filled before it joins the chart: a series on
    // a chart lays out all its points again for each point added.
    std::vector<QList<QPointF>> pieces;
    bool in_piece = false;
    double previous = NAN;
    double previous_x = NAN;
    for (const PlotPoint& point :
         bolt_count ? std::span<const PlotPoint>() : std::span<const PlotPoint>(data.points)) {
        const bool jump = std::isfinite(previous) && std::isfinite(point.factor) &&
                          std::signbit(previous) != std::signbit(point.factor) &&
                          std::fabs(previous - point.factor) > (high - low);
        const bool across_pole =
            std::any_of(data.poles.begin(), data.poles.end(), [&](double pole) {
                return std::min(previous_x, point.x) < pole &&
                       pole <= std::max(previous_x, point.x);
            });
        previous_x = point.x;
        if (!std::isfinite(point.factor) || jump || across_pole) {
            in_piece = false;
        }
        if (std::isfinite(point.factor)) {
            if (!in_piece) {
                pieces.emplace_back();
                in_piece = true;
            }
            // Far outside the axes the chart clips the line; a pole's 1e16 is
            // kept within reach of the painter's arithmetic.
            const double reach = 10 * (y->max() - y->min());
            pieces.back().append(
                QPointF(point.x, std::clamp(point.factor, y->min() - reach, y->max() + reach)));
        }
        previous = point.factor;
    }
    bool named = false;
    for (const QList<QPointF>& piece : pieces) {
        QLineSeries* factor = line("安全系数 k", kFactorColour, 2.5);
        factor->append(piece);
        attach(chart, factor, x, y);
        if (named) {
            hide_from_legend(chart, factor);
        }
        named = true;
    }

    // The required factor holds from one point to the next and changes in
    // steps half-way (the head's changes with the bolt count).
    QLineSeries* required = line("要求的安全系数 K", kRequiredFactorColour, 3);
    const PlotPoint* last = nullptr;
    for (const PlotPoint& point : data.points) {
        if (!std::isfinite(point.required)) {
            continue;
        }
        if (last != nullptr && last->required != point.required) {
            const double half_way = (last->x + point.x) / 2;
            required->append(half_way, last->required);
            required->append(half_way, point.required);
        }
        required->append(point.x, point.required);
        last = &point;
    }
    attach(chart, required, x, y);
    if (last != nullptr) {
        limit_line.required = required;
        limit_line.required_label = "K = " + label_number(last->required, data.separator);
    }

    if (data.limit) {
        limit_line.label = typeset_symbol(data.x.symbol) +
                           (data.limit->safe_below ? " ≤ " : " ≥ ") +
                           text(data.limit->shown).toHtmlEscaped();
        if (!data.x.unit.empty()) {
            limit_line.label += " " + text(data.x.unit).toHtmlEscaped();
        }
        limit_line.series = line("界限 " + limit_line.label, kLimitColour, 1.5, Qt::DashLine);
        limit_line.series->append(data.limit->last_safe, y->min());
        limit_line.series->append(data.limit->last_safe, y->max());
        attach(chart, limit_line.series, x, y);
    }
    if (std::isfinite(data.x.current) && std::isfinite(data.current_factor)) {
        limit_line.current = current_design_marker(data.x.current, data.current_factor);
        limit_line.current_label = "k = " + label_number(data.current_factor, data.separator);
        attach(chart, limit_line.current, x, y);
    }
    return limit_line;
}

QGraphicsSimpleTextItem* chart_label(QChart& chart, const QString& words, const QColor& colour) {
    auto* label = new QGraphicsSimpleTextItem(words, &chart);
    label->setFont(chinese_font(9, true));
    label->setBrush(colour);
    label->setZValue(kLabelZ);
    return label;
}

// The current design's factor beside its point, on a white ground so that it
// reads over a map's colours too.
void label_design_point(QChart& chart, QScatterSeries* point_series, const QString& words) {
    if (point_series == nullptr || point_series->count() == 0) {
        return;
    }
    const QRectF plot = chart.plotArea();
    const QPointF point = chart.mapToPosition(point_series->at(0), point_series);
    QGraphicsSimpleTextItem* label = chart_label(chart, words, kCurrentDesignColour);
    const QRectF box = label->boundingRect();
    // To the right of the point, or to its left near the plot's right edge.
    const qreal x =
        point.x() + 10 + box.width() > plot.right() ? point.x() - 10 - box.width() : point.x() + 10;
    label->setPos(x, point.y() - box.height() - 4);
    auto* ground = new QGraphicsRectItem(label->mapRectToParent(box).adjusted(-2, 0, 2, 0), &chart);
    ground->setBrush(QColor(255, 255, 255, 210));
    ground->setPen(Qt::NoPen);
    ground->setZValue(kLabelZ - 0.5);
}

// The required factor's value on its line, at the plot's right end, and the
// current design's factor beside its point.
void label_values(QChart& chart, const LimitLine& lines) {
    const QRectF plot = chart.plotArea();
    if (lines.required != nullptr && lines.required->count() > 0) {
        const QPointF end =
            chart.mapToPosition(lines.required->at(lines.required->count() - 1), lines.required);
        QGraphicsSimpleTextItem* label =
            chart_label(chart, lines.required_label, kRequiredFactorColour);
        const QRectF box = label->boundingRect();
        // Above the line, or below it where the line runs along the plot's top.
        const qreal y =
            end.y() - box.height() - 3 < plot.top() ? end.y() + 3 : end.y() - box.height() - 3;
        label->setPos(plot.right() - box.width() - 6, y);
    }
    label_design_point(chart, lines.current, lines.current_label);
}

// The limit's value written at the top of its line, on the safe side of it.
void label_limit(QChart& chart, const LimitLine& limit_line, bool safe_below) {
    if (limit_line.series == nullptr) {
        return;
    }
    const QPointF top = chart.mapToPosition(limit_line.series->at(1), limit_line.series);
    // Rich text, for the symbol's subscript.
    auto* label = new QGraphicsTextItem(&chart);
    label->document()->setDocumentMargin(0);
    label->setFont(chinese_font(9, true));
    label->setDefaultTextColor(kLimitColour);
    label->setHtml(limit_line.label);
    const qreal width = label->boundingRect().width();
    label->setPos(safe_below ? top.x() - width - 6 : top.x() + 6, top.y() + 4);
    label->setZValue(kLabelZ);
}

struct MapLayout {
    QValueAxis* x = nullptr;
    QValueAxis* y = nullptr;
    QAbstractSeries* anchor = nullptr; // a series on both axes, to map values to the scene
    QScatterSeries* current = nullptr;
};

// The map's axes, boundary and current design; its picture goes in once laid out.
MapLayout build_map_chart(QChart& chart, const SweepData& data) {
    MapLayout layout;
    layout.x = value_axis(axis_title(data.x), std::min(data.x.from, data.x.to),
                          std::max(data.x.from, data.x.to));
    layout.y = value_axis(axis_title(*data.y), std::min(data.y->from, data.y->to),
                          std::max(data.y->from, data.y->to));
    round_ticks_within(*layout.x);
    round_ticks_within(*layout.y);
    layout.x->setGridLineVisible(false);
    layout.y->setGridLineVisible(false);
    chart.addAxis(layout.x, Qt::AlignBottom);
    chart.addAxis(layout.y, Qt::AlignLeft);
    chart.setTitle(text(data.check_title) + "：安全系数图（" + text(data.x.caption) + " × " +
                   text(data.y->caption) + "）");

    auto* anchor = new QLineSeries;
    attach(chart, anchor, layout.x, layout.y);
    hide_from_legend(chart, anchor);
    layout.anchor = anchor;

    bool named = false;
    for (const std::vector<QPointF>& polyline : safe_boundary(data)) {
        QLineSeries* boundary = line("安全边界 k = K", kRequiredFactorColour, 3);
        for (const QPointF& point : polyline) {
            boundary->append(point);
        }
        attach(chart, boundary, layout.x, layout.y);
        if (named) {
            hide_from_legend(chart, boundary);
        }
        named = true;
    }
    if (std::isfinite(data.x.current) && std::isfinite(data.y->current) &&
        std::isfinite(data.current_factor)) {
        layout.current = current_design_marker(data.x.current, data.y->current);
        attach(chart, layout.current, layout.x, layout.y);
    }
    return layout;
}

// Below the axes' grid and the series, above the plot area's background.
constexpr qreal kMapPictureZ = 1.5;

void place_map_picture(QChart& chart, const SweepData& data, const MapLayout& layout) {
    const QPointF top_left = chart.mapToPosition(
        QPointF(std::min(data.x.from, data.x.to), std::max(data.y->from, data.y->to)),
        layout.anchor);
    const QPointF bottom_right = chart.mapToPosition(
        QPointF(std::max(data.x.from, data.x.to), std::min(data.y->from, data.y->to)),
        layout.anchor);
    const QRectF area(top_left, bottom_right);
    const QImage picture = factor_picture(data);
    auto* item = new QGraphicsPixmapItem(QPixmap::fromImage(picture), &chart);
    item->setTransformationMode(Qt::SmoothTransformation);
    item->setPos(area.topLeft());
    item->setTransform(
        QTransform::fromScale(area.width() / picture.width(), area.height() / picture.height()));
    item->setZValue(kMapPictureZ);

    // The colour scale beside the map, labelled in k, with K marked on it.
    const FactorScale range = factor_scale(data);
    const QRectF bar(area.right() + 24, area.top(), 16, area.height());
    auto* scale = new QGraphicsRectItem(bar, &chart);
    QLinearGradient gradient(bar.bottomLeft(), bar.topLeft());
    for (const auto& [at, colour] : factor_scale_stops()) {
        gradient.setColorAt(at, colour);
    }
    scale->setBrush(gradient);
    scale->setPen(QPen(Qt::darkGray, 0.5));
    auto* title = new QGraphicsSimpleTextItem("k", &chart);
    title->setFont(chinese_font(9, true));
    title->setPos(bar.left(), bar.top() - title->boundingRect().height() - 2);
    qreal labels_right = bar.right();
    for (const auto& [at, tick] : factor_scale_labels(range, data.separator)) {
        auto* item_label = new QGraphicsSimpleTextItem(with_minus_sign(tick.label), &chart);
        item_label->setFont(chinese_font(8));
        item_label->setPos(bar.right() + 4, bar.bottom() - at * bar.height() -
                                                item_label->boundingRect().height() / 2);
        labels_right =
            std::max(labels_right, item_label->mapRectToParent(item_label->boundingRect()).right());
    }
    if (std::isfinite(range.required) && range.required >= range.low &&
        range.required <= range.high) {
        const qreal y = bar.bottom() - scale_position(range, range.required) * bar.height();
        auto* mark = new QGraphicsLineItem(bar.left() - 4, y, bar.right() + 4, y, &chart);
        mark->setPen(QPen(kRequiredFactorColour, 2));
        QGraphicsSimpleTextItem* label = chart_label(
            chart, "K = " + label_number(range.required, data.separator), kRequiredFactorColour);
        label->setFont(chinese_font(8, true));
        label->setPos(labels_right + 6, y - label->boundingRect().height() / 2);
    }
    label_design_point(chart, layout.current,
                       "k = " + label_number(data.current_factor, data.separator));
}

} // namespace

std::unique_ptr<QGraphicsScene> plot_scene(const SweepData& data, const QSizeF& size) {
    auto scene = std::make_unique<QGraphicsScene>();
    auto* chart = new QChart;
    chart->setTitleFont(chinese_font(12, true));
    chart->legend()->setFont(chinese_font(9));
    // A line stands in the legend as a line, the design point as a dot.
    chart->legend()->setMarkerShape(QLegend::MarkerShapeFromSeries);
    chart->legend()->setAlignment(Qt::AlignBottom);
    chart->setBackgroundRoundness(0);
    MapLayout map;
    LimitLine limit_line;
    if (data.y) {
        // Room at the right for the colour scale, its labels and K.
        chart->setMargins(QMargins(8, 8, 150, 8));
        map = build_map_chart(*chart, data);
    } else {
        limit_line = build_line_chart(*chart, data);
    }
    scene->addItem(chart);
    chart->setGeometry(QRectF(QPointF(0, 0), size));
    scene->setSceneRect(QRectF(QPointF(0, 0), size));
    // The chart lays itself out on posted events; its labels read "..." until then.
    const auto lay_out = [&] {
        QCoreApplication::sendPostedEvents();
        chart->layout()->activate();
        QCoreApplication::sendPostedEvents();
    };
    lay_out();
    label_in_separator(*chart, data.separator);
    lay_out();
    if (data.y) {
        place_map_picture(*chart, data, map);
    } else {
        if (data.limit) {
            label_limit(*chart, limit_line, data.limit->safe_below);
        }
        label_values(*chart, limit_line);
    }
    return scene;
}

namespace {

// How many columns `target` spans on the painter's device: its pixels for a
// picture of pixels, one every kColumnMillimetres for vectors.
std::size_t columns_of(const QPainter& painter, const QRectF& target) {
    const QPaintDevice& device = *painter.device();
    const double width = target.width() * std::fabs(painter.worldTransform().m11());
    if (device.devType() == QInternal::Image || device.devType() == QInternal::Pixmap) {
        return pixel_columns(width * device.devicePixelRatioF());
    }
    return vector_columns(width, device.logicalDpiX());
}

} // namespace

void draw_factor_plot(QPainter& painter, const QRectF& target, const SweepData& data) {
    const std::unique_ptr<QGraphicsScene> scene =
        plot_scene(thinned_to_columns(data, columns_of(painter, target)), target.size());
    scene->render(&painter, target, scene->sceneRect());
}

std::optional<PlotFormat> plot_format(const QString& path) {
    return plot_format(std::string_view(path.toStdString()));
}

QByteArray plot_bytes(const SweepData& data, PlotFormat format) {
    QBuffer bytes;
    bytes.open(QIODevice::WriteOnly);
    const QRectF page(QPointF(0, 0), kPlotSize);
    switch (format) {
    case PlotFormat::Svg: {
        QSvgGenerator svg;
        svg.setOutputDevice(&bytes);
        svg.setSize(kPlotSize.toSize());
        svg.setViewBox(page);
        svg.setTitle(QString::fromStdString(data.check_title));
        svg.setDescription("boltcheck sweep");
        // Written at the resolution its text was laid out at, so that a
        // browser sets each text at the size the layout made room for.
        svg.setResolution(kChartDotsPerInch);
        QPainter painter(&svg);
        draw_factor_plot(painter, page, data);
        break;
    }
    case PlotFormat::Png: {
        QImage image(kPlotSize.toSize() * kPngPixelsPerDot, QImage::Format_ARGB32);
        image.setDevicePixelRatio(kPngPixelsPerDot);
        image.fill(Qt::white);
        {
            QPainter painter(&image);
            painter.setRenderHint(QPainter::Antialiasing);
            draw_factor_plot(painter, page, data);
        }
        if (!image.save(&bytes, "PNG")) {
            return {};
        }
        break;
    }
    case PlotFormat::Pdf: {
        QPdfWriter pdf(&bytes);
        pdf.setCreator("boltcheck " BOLTCHECK_VERSION);
        pdf.setTitle(QString::fromStdString(data.check_title));
        // The plot's dots at the resolution its text is laid out at.
        pdf.setPageSize(QPageSize(kPlotSize * (72.0 / kChartDotsPerInch), QPageSize::Point));
        pdf.setPageMargins(QMarginsF(0, 0, 0, 0));
        pdf.setResolution(kChartDotsPerInch);
        QPainter painter(&pdf);
        draw_factor_plot(painter, page, data);
        break;
    }
    }
    return bytes.data();
}

std::optional<PlotWriteError> save_plot(const SweepData& data, const QString& path,
                                        const std::function<bool()>& still_wanted) {
    using Kind = PlotWriteError::Kind;
    const std::optional<PlotFormat> format = plot_format(path);
    if (!format) {
        return PlotWriteError{
            Kind::UnknownFormat,
            QString("the plot's file must end in .svg, .png or .pdf: %1").arg(path)};
    }
    const std::string name = QFile::encodeName(path).toStdString();
    const auto not_a_plain_file = [&] {
        return PlotWriteError{
            Kind::NotAPlainFile,
            QString("%1 exists and is not a plain file: it is left alone").arg(path)};
    };
    if (!files::may_replace(name)) {
        return not_a_plain_file();
    }
    if (const std::optional<QString> problem = chinese_face_problem()) {
        return PlotWriteError{Kind::NoChineseFace,
                              QString("the plot %1 is not drawn: %2").arg(path, *problem)};
    }
    // Drawn in memory first: neither the SVG nor the PDF writer checks its
    // device's writes, and only a whole plot may take the file's name.
    const QByteArray bytes = plot_bytes(data, *format);
    if (bytes.isEmpty()) {
        return PlotWriteError{
            Kind::CannotWrite,
            QString("cannot write %1: the picture could not be encoded").arg(path)};
    }
    if (still_wanted && !still_wanted()) {
        return PlotWriteError{
            Kind::NoLongerWanted,
            QString("%1 is left as it was: the program that asked for it has ended").arg(path)};
    }
    if (const auto failure = files::replace_whole(
            name, std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())))) {
        if (failure->kind == files::WriteFailure::Kind::NotAPlainFile) {
            return not_a_plain_file();
        }
        return PlotWriteError{
            Kind::CannotWrite,
            QString("cannot write %1: %2").arg(path, QString::fromStdString(failure->reason))};
    }
    return std::nullopt;
}

} // namespace bolt::plots

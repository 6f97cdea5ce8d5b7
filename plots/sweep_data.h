// What a plot of a sweep shows, as `boltcheck sweep` hands it to the program
// that draws it: captions and units from the field table, the points, the
// current design and, for one input, its limit. The JSON form below is also
// what `boltcheck sweep --json` writes.
#pragma once

#include "margins/margin_search.h"
#include "margins/sweep.h"

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace bolt::plots {

struct PlotAxis {
    std::string field;   // the control name, "Edit1"
    std::string caption; // "标定转速"
    std::string symbol;  // "n"
    std::string unit;    // "rpm"; empty for none
    double from = 0.0;
    double to = 0.0;
    std::size_t steps = 0;
    double current = 0.0; // the current design's value
};

struct PlotPoint {
    double x = 0.0;
    double y = 0.0;        // unused for one input
    double factor = 0.0;   // NaN when the run held none
    double required = 0.0; // NaN without a verdict
    std::string outcome;   // "safe", "unsafe", "fault", "no-result", "needs-required-factor"
};

struct PlotLimit {
    double last_safe = 0.0;
    double first_unsafe = 0.0;
    bool safe_below = true; // values up to the limit are safe
    std::string shown;      // at engineering precision, toward the safe side
};

struct SweepData {
    std::string check;          // "conrod"
    std::string check_title;    // "连杆螺栓校核"
    std::string verdict;        // the current design's verdict line
    DecimalSeparator separator; // the run's, for every number the plot writes
    double current_factor = 0.0;
    double required_factor = 0.0;
    PlotAxis x;
    std::optional<PlotAxis> y;
    std::optional<PlotLimit> limit; // one input only, when the sweep's range holds it
    std::vector<PlotPoint> points;  // x varies fastest
    std::vector<double> poles;      // one input only: where the factor jumps through infinity
    // One input only: the columns of the picture its points were thinned to
    // (column_thinning.h), which shows no more than these; 0 when it holds
    // every point of the sweep.
    std::size_t thinned_to = 0;
};

// Whether `axis` is a bolt count, which has no values between whole bolts:
// its sweep is drawn as a point at each whole count.
bool counts_bolts(const PlotAxis& axis);

// The most characters a plot's or a report's title, or any other text a plot
// lays out, may have: laying out a text takes time and memory that grow
// faster than its length, and no caption of ours comes near this.
inline constexpr std::size_t kMostTitleCharacters = 200;

// Whether `text`, UTF-8, has at most kMostTitleCharacters characters.
bool fits_a_title(std::string_view text);

// The first text of `data` the plot would lay out (its check's title, an
// axis's caption, symbol or unit, the limit's value) that does not fit a
// title; none when all fit.
std::optional<std::string> overlong_text(const SweepData& data);

// "safe", "unsafe", "fault", "no-result", "needs-required-factor".
std::string_view outcome_name(margins::RunState state);

// The data of a sweep on `design`; `margin` is the swept input's margin for a
// sweep of one input.
SweepData sweep_data(const margins::Design& design, const margins::Sweep& sweep,
                     const std::optional<margins::InputMargin>& margin);

// One JSON object; full doubles, NaN as null, the separator as its UTF-8
// text ("decimal_separator": ","), and "thinned_to_columns" for a sweep
// thinned to a picture's columns.
std::string to_json(const SweepData& data);

// Reads what to_json wrote; the reason when the text is not such an object,
// or when its points do not fill its axes (a thinned sweep holds no more
// points than its steps, and at least two).
// A sweep without a separator, as written before plots carried one, reads
// with a full stop.
struct ReadSweep {
    std::optional<SweepData> data;
    std::string error;
};
ReadSweep from_json(std::string_view text);

} // namespace bolt::plots

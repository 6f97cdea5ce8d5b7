/*
 * Writes each axis as number texts, runs the design on those texts, and gathers the runs with the
 * poles between neighbours. The doubles of axis_value pass through axis_texts, and sweep() reads
 * each coordinate back from its text, so a point holds the number the text says rather than the
 * ideal one. The axes have to pass sweep_problem before sweep() is called, because sweep() itself
 * checks neither steps nor ends.
 */
#include "margins/sweep.h"

#include "checks/check_specs.h"
#include "margins/margin_search.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <limits>
#include <string>

namespace bolt::margins {

// The last index returns `to` itself, as the interpolation could miss it by rounding. The same
// test catches 0 or 1 steps, so the division by steps - 1 cannot meet a zero.
double axis_value(const SweepAxis& axis, std::size_t i) {
    if (i + 1 >= axis.steps) {
        return axis.to;
    }
    const double share = static_cast<double>(i) / static_cast<double>(axis.steps - 1);
    return axis.from + (axis.to - axis.from) * share;
}

int typed_decimals(std::string_view text, DecimalSeparator separator) {
    const std::string_view separator_text = separator.utf8();
    const std::size_t exponent = text.find_first_of("Ee");
    const std::string_view mantissa = text.substr(0, exponent);
    int decimals = 0;
    if (const std::size_t point = mantissa.find(separator_text); point != std::string_view::npos) {
        const std::string_view after = mantissa.substr(point + separator_text.size());
        // With no digit after the separator, find_last_of returns npos and adding 1 wraps to 0, so
        // "2." has no decimals. Spaces after the last digit are not counted.
        decimals = static_cast<int>(after.find_last_of("0123456789") + 1);
    }
    if (exponent != std::string_view::npos) {
        int power = 0;
        std::string_view digits = text.substr(exponent + 1);
        while (!digits.empty() && digits.back() == ' ') {
            digits.remove_suffix(1);
        }
        // std::from_chars accepts a minus sign but not a plus.
        if (!digits.empty() && digits.front() == '+') {
            digits.remove_prefix(1);
        }
        const auto read = std::from_chars(digits.data(), digits.data() + digits.size(), power);
        if (read.ec == std::errc{}) {
            decimals -= power;
        }
    }
    // An exponent can take the count below zero: "2e3" reaches here as 0 - 3 and becomes 0.
    return std::clamp(decimals, 0, 400);
}

namespace {

// Past this many decimals a value is written with its shortest exact digits.
constexpr int kMostDecimals = 17;

std::string fixed_text(double value, int decimals) {
    // Callers stay within kMostDecimals, so the longest text is a sign, 309 whole digits, the
    // point and 17 decimals: 328 characters fit.
    std::array<char, 512> digits{};
    const auto end = std::to_chars(digits.data(), digits.data() + digits.size(), value,
                                   std::chars_format::fixed, decimals);
    return {digits.data(), end.ptr};
}

// `fixed` without the trailing zeros past the first `decimals`: 1.210 is
// typed 1.21 on an axis from 1.2.
std::string trimmed(std::string fixed, int decimals) {
    const std::size_t point = fixed.find('.');
    if (point == std::string::npos) {
        return fixed;
    }
    // Without decimals the point is left out of the kept length, so it can go too: "2.000" shrinks
    // to "2." and then to "2".
    const std::size_t kept = point + static_cast<std::size_t>(decimals) + (decimals > 0 ? 1 : 0);
    while (fixed.size() > kept && fixed.back() == '0') {
        fixed.pop_back();
    }
    if (fixed.back() == '.') {
        fixed.pop_back();
    }
    return fixed;
}

// Whether every value of the axis written with `decimals` moves by no more than `tolerance`.
bool close_enough(const std::vector<double>& values, int decimals, double tolerance) {
    // std::to_chars writes a full stop whatever the locale, so the text is read back with one
    // here, and the run's separator is put in only at the end.
    const DecimalSeparator full_stop{U'.'};
    for (const double value : values) {
        const double written = read_number(fixed_text(value, decimals), full_stop).value;
        // Negated so that a NaN counts as too far.
        if (!(std::fabs(written - value) <= tolerance)) {
            return false;
        }
    }
    return true;
}

} // namespace

std::vector<std::string> axis_texts(const SweepAxis& axis, DecimalSeparator separator) {
    std::vector<double> values;
    values.reserve(axis.steps);
    for (std::size_t i = 0; i < axis.steps; ++i) {
        values.push_back(axis_value(axis, i));
    }
    // With one step or equal ends this is 0, and only decimals that read back exactly are then
    // accepted.
    const double step =
        axis.steps > 1 ? std::fabs(axis.to - axis.from) / static_cast<double>(axis.steps - 1) : 0.0;
    std::vector<std::string> texts;
    texts.reserve(values.size());
    for (int decimals = axis.decimals; decimals <= kMostDecimals; ++decimals) {
        // From 2000 to 6000 in 7 steps the tolerance is 0.667; 2666.67 written "2667" moves by
        // 0.33, so no decimals are needed.
        if (close_enough(values, decimals, 1e-3 * step)) {
            for (const double value : values) {
                texts.push_back(
                    with_separator(trimmed(fixed_text(value, decimals), axis.decimals), separator));
            }
            return texts;
        }
    }
    // Reached when 17 decimals are too coarse, as for 1e-20 to 2e-20, or when the axis asks for
    // more than 17.
    for (const double value : values) {
        texts.push_back(exact_text(value, separator));
    }
    return texts;
}

std::optional<std::string> sweep_problem(CheckKind check, const SweepAxis& x,
                                         const std::optional<SweepAxis>& y) {
    for (const SweepAxis* axis : {&x, y ? &*y : nullptr}) {
        if (axis == nullptr) {
            continue;
        }
        const std::string name(input_field(axis->field).control_name);
        if (!reads(check, input_field(axis->field))) {
            return name + " is not an input of this check";
        }
        if (!std::isfinite(axis->from) || !std::isfinite(axis->to)) {
            return name + ": FROM and TO must be finite numbers";
        }
        // The values are spaced by TO - FROM, which must be a number too.
        if (!std::isfinite(axis->to - axis->from)) {
            // Finite ends can still overflow: 1e308 - (-1e308) is infinite.
            return name + ": TO - FROM must be a finite number";
        }
        if (axis->steps < kFewestSteps || axis->steps > kMostSteps) {
            return name + ": STEPS must be " + std::to_string(kFewestSteps) + " to " +
                   std::to_string(kMostSteps);
        }
    }
    if (y) {
        if (y->field == x.field) {
            return "a map needs two different inputs";
        }
        // Both counts have passed the step limit by now, so the product is about 10^10 at most and
        // cannot wrap a 64-bit size.
        if (x.steps * y->steps > kMostGridPoints) {
            return "a map has at most " + std::to_string(kMostGridPoints) + " points";
        }
    }
    return std::nullopt;
}

Sweep sweep(const Design& design, const SweepAxis& x, const std::optional<SweepAxis>& y) {
    Sweep result{x, y, {}, {}};
    const std::size_t rows = y ? y->steps : 1;
    result.points.reserve(x.steps * rows);
    const DecimalSeparator separator = design.separator();
    const std::vector<std::string> x_texts = axis_texts(x, separator);
    // The single placeholder matches the one row of a sweep without y and is not read.
    const std::vector<std::string> y_texts =
        y ? axis_texts(*y, separator) : std::vector<std::string>(1);
    const auto value_of = [&](const std::string& text) {
        return read_number(text, separator).value;
    };
    for (std::size_t j = 0; j < rows; ++j) {
        const double y_value = y ? value_of(y_texts[j]) : std::numeric_limits<double>::quiet_NaN();
        for (std::size_t i = 0; i < x.steps; ++i) {
            const RunPoint run =
                y ? design.run_with_texts(x.field, x_texts[i], y->field, y_texts[j])
                  : design.run_with_texts(x.field, x_texts[i]);
            result.points.push_back({value_of(x_texts[i]), y_value, run});
        }
    }
    // Only a sweep of one input has its points in one line; in a grid, the point before a row's
    // first belongs to the far end of the previous row.
    if (!y) {
        // Neighbours whose factors differ in sign enclose a pole or a zero.
        for (std::size_t i = 1; i < result.points.size(); ++i) {
            const SweepPoint& before = result.points[i - 1];
            const SweepPoint& after = result.points[i];
            if (opposite_signs(before.run.factor, after.run.factor)) {
                const SignChange change =
                    sign_change_between(design, x.field, before.x, before.run, after.x, after.run);
                if (change.pole) {
                    result.poles.push_back(change.first_value);
                }
            }
        }
    }
    return result;
}

} // namespace bolt::margins

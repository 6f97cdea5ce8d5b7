#include "margins/sweep.h"

#include "checks/check_specs.h"

#include <cmath>
#include <limits>
#include <string>

namespace bolt::margins {

double axis_value(const SweepAxis& axis, std::size_t i) {
    if (i + 1 >= axis.steps) {
        return axis.to;
    }
    const double share = static_cast<double>(i) / static_cast<double>(axis.steps - 1);
    return axis.from + (axis.to - axis.from) * share;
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
        if (x.steps * y->steps > kMostGridPoints) {
            return "a map has at most " + std::to_string(kMostGridPoints) + " points";
        }
    }
    return std::nullopt;
}

Sweep sweep(const Design& design, const SweepAxis& x, const std::optional<SweepAxis>& y) {
    Sweep result{x, y, {}};
    const std::size_t rows = y ? y->steps : 1;
    result.points.reserve(x.steps * rows);
    for (std::size_t j = 0; j < rows; ++j) {
        const double y_value = y ? axis_value(*y, j) : std::numeric_limits<double>::quiet_NaN();
        for (std::size_t i = 0; i < x.steps; ++i) {
            const double x_value = axis_value(x, i);
            const RunPoint run = y ? design.run_with(x.field, x_value, y->field, y_value)
                                   : design.run_with(x.field, x_value);
            result.points.push_back({x_value, y_value, run});
        }
    }
    return result;
}

} // namespace bolt::margins

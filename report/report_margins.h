// A joint's design margins as its report section holds them: how far each
// input can go, all others held, before the verdict changes, nearest limit
// first and written as `boltcheck limits` writes them; and the input a plot
// of the factor is drawn against.
#pragma once

#include "margins/design.h"
#include "margins/margin_search.h"
#include "report/report_document.h"

#include <optional>
#include <span>
#include <vector>

namespace bolt::report {

// The margins of every input of the design's check, nearest change first; none
// when the current design faults, has no result or stands against a cancelled
// required factor, since nothing is searched then.
std::vector<margins::InputMargin> nearest_margins(const margins::Design& design);

// The table of the margins: each input's caption, symbol, current value, its
// nearest change of verdict as the margins' texts write it ("≤ 3654 rpm", a
// pole, a fault, what an unsafe design needs) or the range without one, and
// the move to it.
Table margins_table(const margins::Design& design,
                    std::span<const margins::InputMargin> nearest_first);

// The input whose verdict changes nearest (a limit, a pole, a fault or a
// count that would ask), if any.
const margins::InputMargin* nearest_change(std::span<const margins::InputMargin> nearest_first);

// The input a plot is drawn against: the first with a limit, if any.
const margins::InputMargin* nearest_limit(std::span<const margins::InputMargin> nearest_first);

} // namespace bolt::report

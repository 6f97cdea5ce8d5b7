// The one table of a benchmark run: each figure beside its baseline, the ratio
// and the goal it is held to, as Markdown for the README's Performance section.
#pragma once

#include "bench/figure_collector.h"

#include <ostream>

namespace boltbench {

void print_goal_table(const Figures& figures, std::ostream& out);

} // namespace boltbench

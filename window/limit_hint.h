// The verdict line's hint: the three inputs of the check just run that lie
// nearest their limits, each with the limit and the margin
// ("标定转速 ≤ 3654 rpm（+14.2%）" first on the reference engine). The limits
// come from the margin search of the core; this only writes them down.
#pragma once

#include <QString>

class QWidget;

namespace bolt::margins {
class Design;
}

namespace bolt::window {

// One line a limit, nearest first; empty when the design has no limit in range.
QString limit_hint(const margins::Design& design);

// Gives the verdict line that hint (or none), shown at once and for 20 s.
void show_limit_hint(QWidget& verdict_line, const margins::Design& design);

} // namespace bolt::window

// The plot of a joint's report section: its factor against the input nearest
// its limit, with the required factor, the safe side and the current design,
// drawn by the plots library as vectors on the PDF page and as an SVG picture
// inside the HTML.
#pragma once

#include "margins/design.h"
#include "margins/margin_search.h"
#include "report/report_document.h"

#include <optional>

namespace bolt::report {

// The figure of `margin`, an input with a limit; none when its range cannot be swept.
std::optional<Figure> factor_figure(const margins::Design& design,
                                    const margins::InputMargin& margin);

} // namespace bolt::report

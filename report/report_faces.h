// The report's faces as a style names them: each quoted, the generic family
// last, so that no face is left to the desktop's locale to choose.
#pragma once

#include "plots/chinese_faces.h"

#include <string>

namespace bolt::report {

// The Chinese faces in their order; with `design_text`, the design text's
// fixed-width face before them.
inline std::string font_families(bool design_text = false) {
    std::string families;
    const auto add = [&families](std::string_view face) {
        families += '"';
        families += face;
        families += "\", ";
    };
    if (design_text) {
        add(plots::kDesignTextFace);
    }
    for (const std::string_view face : plots::kChineseFaces) {
        add(face);
    }
    families += plots::kGenericFamily;
    return families;
}

} // namespace bolt::report

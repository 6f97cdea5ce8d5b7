// One row of input on a panel of the window, as both the framed groups and the
// flywheel panel lay them out: a field's caption, its edit box and the unit
// beside it. Captions, units and default texts come from the field table; a
// row holds only the window's names and places (relative to the row's parent).
#pragma once

#include <QRect>
#include <cstdint>
#include <span>
#include <string_view>

class QWidget;

namespace bolt::window {

// The edit boxes of the design are 40 x 19, but for the main bearing's bolt count.
inline constexpr int kEditWidth = 40;
inline constexpr int kEditHeight = 19;

enum class UnitCaption : std::uint8_t {
    None,         // no unit stands beside the field
    FromTable,    // the field's unit from the field table
    AutoSized,    // the same, sized to its caption
    PressureUnit, // the pressure-unit toggle, which starts at "Bar"
};

struct FieldRow {
    std::string_view edit;
    QRect edit_box;
    std::string_view caption_label;
    QRect caption_box;
    std::string_view unit_label; // empty with UnitCaption::None
    QRect unit_box;
    UnitCaption unit;
};

// A caption with a hint or a colour of its own.
struct CaptionLook {
    std::string_view label;
    std::string_view hint; // empty: no hint
    bool red;
};

// Gives the labels named in `looks`, children of `parent`, their hint and colour.
void decorate_captions(QWidget& parent, std::span<const CaptionLook> looks);

} // namespace bolt::window

// A quantity's unit as the report prints it: from the field's meaning where
// the window shows none (the main-bearing shell's steel-back thickness is in
// mm), in the signs of print ("N·m", "kgf/mm²", "bar"), and never parted from
// itself at a line's end. No toolkit.
#pragma once

#include "checks/input_fields.h"

#include <string>
#include <string_view>

namespace bolt::report {

// The unit of the quantity `field` holds while the pressure-unit toggle reads
// `toggle_caption`: "mm", "N·m", "bar", "kgf/mm²"; empty for a count or a ratio.
std::string physical_unit(const InputField& field, std::string_view toggle_caption);

// A unit as printed: the window's "Nm" as "N·m", "kgf/mm2" as "kgf/mm²",
// "Bar" as "bar"; other units as they are.
std::string printed_unit(std::string_view unit);

// The printed unit as HTML, kept on one line; "—" for none.
std::string typeset_unit(std::string_view unit);

// A text that writes a value of `field` with the unit the window shows beside
// it ("≤ 279.5 Nm"), with that unit as printed ("≤ 279.5 N·m").
std::string with_printed_unit(std::string text, const InputField& field,
                              std::string_view toggle_caption);

// A margins text of `field` as the report prints it, in HTML: its units as
// with_printed_unit gives them and the field's symbol typeset as the inputs
// table sets it ("需 D_h ≤ 90.72 mm" with D<sub>h</sub>).
std::string margin_text_html(const std::string& text, const InputField& field,
                             std::string_view toggle_caption);

// The symbol of a field's value as typed, in the report. The firing pressure
// is typed in bar or kgf/mm² and held as p in kgf/mm²: the report names the
// typed one p_max, so that "p = 1.02 × p_max / 100" has distinct sides (the
// command line's sheet keeps p for both).
inline constexpr std::string_view kTypedPressureSymbol = "p_max";
std::string_view typed_symbol(const InputField& field);

// The pressure step's formula with the typed pressure named as the inputs name
// it: "1.02 × p / 100" as "1.02 × p_max / 100".
std::string with_typed_pressure(std::string_view formula);

} // namespace bolt::report

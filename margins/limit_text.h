// How margins are written for people: engineering precision, and a shown limit
// rounded toward the safe side, so that typing it gives a safe joint.
//
// Precision: 4 significant digits ("0.5592", "3.720", "184000" for 1.84e5),
// whole numbers for forces in N, speeds in rpm and bolt counts of one unit or
// more; trailing zeros
// after the separator are dropped ("1.7", not "1.700"). A limit is shown to
// nearest when that text, read back by the number rules, is on its safe side,
// and otherwise rounded toward the safe side on its exact value: the
// connecting-rod proof-load limit 62192.69… (safe from there up) is shown
// "62193", never "62190", which is unsafe; the rated-speed limit 3654.9…
// (safe up to there) is shown "3654". All rounding is write_significant's
// (checks/significant_digits.h).
#pragma once

#include "margins/margin_search.h"

#include <string>
#include <string_view>

namespace bolt::margins {

// "≤" or "≥".
std::string_view side_sign(SafeSide side);

// `value` at the field's engineering precision, to nearest.
std::string shown_value(Field field, double value, DecimalSeparator separator);

// The limit's last safe value at the field's precision, rounded toward the safe side.
std::string shown_limit(Field field, const Limit& limit, DecimalSeparator separator);

// The margin with its sign and one decimal: "+14.2%", "-16.7%"; empty for NaN.
std::string shown_percent(double percent, DecimalSeparator separator);

// The unit written after a value of the field: its unit caption ("" for
// none), and for the firing pressure the unit its toggle shows.
std::string_view shown_unit(Field field, const CheckInputs& inputs);

// "标定转速 ≤ 3654 rpm（+14.2%）": caption, side, limit, unit, margin.
std::string limit_phrase(const InputMargin& margin, const CheckInputs& inputs,
                         DecimalSeparator separator);

} // namespace bolt::margins

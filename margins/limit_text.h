// Every text a margin is written with, for people: the window's hint and the
// report in Chinese, the command line in English (its field captions stay
// Chinese).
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
//
// A margin is the move from the current value to the first value of the
// other verdict: "+14.2%", "−18.6%" (a true minus sign), with as many digits
// as it takes to show a move that is not zero as not zero ("−0.00035%"); a
// count's margin is in whole bolts ("少 1 个即不安全").
#pragma once

#include "margins/margin_search.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace bolt::margins {

enum class Language : std::uint8_t {
    Chinese, // the window's hint and the report
    English, // the command line
};

// "≤" or "≥".
std::string_view side_sign(SafeSide side);

// `value` at the field's engineering precision, to nearest.
std::string shown_value(Field field, double value, DecimalSeparator separator);

// The limit's last safe value at the field's precision, rounded toward the safe side.
std::string shown_limit(Field field, const Limit& limit, DecimalSeparator separator);

// The number a side's text shows, and how the check ends when that text is
// typed, as the text claims: a limit's or a pole's place on its safe side
// (a pole at 303.97189 mm with the safe side below is shown "303.9", never
// "304"), a fault's own place where its text reads back as it, else the
// current verdict's last value, each rounded toward the side it is claimed
// for; for a side without a change the end of the range searched, within it.
struct ShownPlace {
    std::string text;
    RunState verdict; // Safe, Unsafe, Fault or NeedsRequiredFactor
};
ShownPlace shown_place(const InputMargin& margin, const Finding& finding,
                       DecimalSeparator separator);

// The move with its sign: "+14.2%", "−0.00035%"; empty for NaN.
std::string shown_percent(double percent, DecimalSeparator separator);

// The unit written after a value of the field: its unit caption ("" for
// none), and for the firing pressure the unit its toggle shows.
std::string_view shown_unit(Field field, const CheckInputs& inputs);

// The heading of the limit column: a safe design's limits, or what an unsafe
// one needs to be safe.
std::string_view limit_heading(bool current_safe, Language language);

// Said instead of the margins when the current verdict stands against a
// cancelled required factor.
std::string_view factor_cancelled_text(Language language);

// The limit column of one input: its nearest change of verdict ("≤ 3654 rpm",
// "needs F ≥ 62193 N", a pole, a fault, a count that would ask), or the range
// over which the verdict holds; empty for a margin without a search.
std::string limit_cell(const InputMargin& margin, const CheckInputs& inputs,
                       DecimalSeparator separator, Language language);

// The margin column: the move to the nearest change, in percent or for a
// count in bolts; empty where there is none.
std::string margin_cell(const InputMargin& margin, DecimalSeparator separator, Language language);

// "标定转速 ≤ 3654 rpm（+14.2%）": caption, limit column and margin.
std::string limit_phrase(const InputMargin& margin, const CheckInputs& inputs,
                         DecimalSeparator separator);

} // namespace bolt::margins

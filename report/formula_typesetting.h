// A step's formula as a printed calculation sheet sets it: symbols in italics
// with their subscripts (G_rec as G<sub>rec</sub>, n13 as n<sub>13</sub>),
// "×", "÷" and "−" for the operators, and the same formula with the values put
// in. The result is a fragment of HTML that both the report's HTML and its PDF
// pages take; field texts and other outside text never reach it unescaped.
#pragma once

#include "checks/number_text.h"

#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace bolt::report {

// A unit or a number and its unit are never parted at a line's end.
inline constexpr std::string_view kNoBreakSpace = "\u00A0";

// `text` with "&", "<", ">" and quotes escaped.
std::string escape_html(std::string_view text);

// A symbol of the checks ("P_b", "Q0", "k_T", "p"): its letter in italics and
// its subscript, split as the checks split a symbol (symbol_parts).
std::string typeset_symbol(std::string_view symbol);

// A written number inside a formula: kept on one line, a leading "-" as the
// minus sign, an exponent ("1.2346E12") as a power of ten.
std::string typeset_number(std::string_view written);

// A formula over the checks' symbols, in the form the steps give it and read
// into symbols, numbers and operators as the checks read it (FormulaTokens):
// "0.7 × F / 9.8" becomes "0.7 × <i>F</i> ÷ 9.8", "(D_h / 2)²" keeps its
// square. Numbers stay upright, "π" too, and are written with `separator`
// like every other number of the report ("0,7 × F ÷ 9,8").
std::string typeset_formula(std::string_view formula, DecimalSeparator separator);

// A method's sentence as the sheet prints it: each symbol typeset as the steps
// set it ("T_f = k_T × T" as <i>T</i><sub>f</sub> …), units upright, and every
// decimal number written with `separator` ("1,3 倍").
std::string typeset_note(std::string_view note, DecimalSeparator separator);

// The formula with each symbol that `value_of` knows replaced by its value as
// `write` writes it (a negative value in brackets); the others stay symbols.
std::string
typeset_with_values(std::string_view formula, DecimalSeparator separator,
                    const std::function<std::optional<double>(std::string_view)>& value_of,
                    const std::function<std::string(double)>& write);

} // namespace bolt::report

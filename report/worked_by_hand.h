// A step's substitution as a reviewer checks it: the written expression,
// worked by hand from the values as written, must give the written result to
// its last digit. The values put in carry as many significant digits as that
// takes. No toolkit, no locale.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace bolt::report {

// The value of `formula` (a step's formula, in the tokens the checks read)
// with `value_of` giving each symbol, worked left to right as written with
// "×", "/", "+", "−", brackets, "²", "³" and π; none when a symbol has no
// value or the text is no formula of that form. "(D_h / 2)² × π × p" with
// D_h = 97.5 and p = 1.326 gives 9900.1696...
std::optional<double>
work_by_hand(std::string_view formula,
             const std::function<std::optional<double>(std::string_view)>& value_of);

// The fewest significant digits, from `least` up to 17, with which every
// value put into `formula` (each rounded to that many digits, as written)
// works out to a value that `write_result` writes as `written_result`. With
// "Q / P_g", Q = 31328.571 and P_g = 9900.1697 and the result written
// "3.1644": 5 digits give 31329 ÷ 9900.2 = 3.16450, so 6 are needed
// (31328.6 ÷ 9900.17 = 3.16444). Gives 17 when nothing less will do.
int substitution_digits(std::string_view formula,
                        const std::function<std::optional<double>(std::string_view)>& value_of,
                        const std::function<std::string(double)>& write_result,
                        const std::string& written_result, int least);

} // namespace bolt::report

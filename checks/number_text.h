// Reading numbers from field texts and writing results back as text.
//
// These are the only number conversions of the program: every input field, the
// typed required safety factor, every verdict factor and every torque goes
// through them. Nothing here reads the C locale or the environment; the caller
// passes the decimal separator that the user's locale gives.
#pragma once

#include "checks/utf8.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace bolt {

// The one character that separates whole from fractional digits, as the user's
// locale gives it (a full stop when the locale gives none). Held as a Unicode
// code point and compared against UTF-8 text.
class DecimalSeparator {
public:
    constexpr DecimalSeparator() noexcept : DecimalSeparator(U'.') {}
    constexpr explicit DecimalSeparator(char32_t code_point) noexcept
        : code_point_(code_point), bytes_(encode_utf8(code_point)) {}

    constexpr char32_t code_point() const noexcept { return code_point_; }
    constexpr std::string_view utf8() const noexcept { return bytes_.view(); }

    friend constexpr bool operator==(DecimalSeparator a, DecimalSeparator b) noexcept {
        return a.code_point_ == b.code_point_;
    }

private:
    char32_t code_point_;
    Utf8Bytes bytes_;
};

// A text that names a decimal separator: exactly one Unicode scalar value that
// the number rules cannot take for another piece of a number (a digit, a
// sign, an exponent letter or a blank) and that is no control character. A
// separator "5" would turn the factor 2.64 into "2564". Nothing otherwise.
std::optional<DecimalSeparator> decimal_separator_named(std::string_view text) noexcept;

// A decimal written with a full stop ("9.8", "2.5", "1e-05") with `separator`
// in its place instead.
std::string with_separator(std::string_view decimal, DecimalSeparator separator);

enum class ReadStatus : std::uint8_t {
    Number,            // the text is a number; `value` holds it rounded to a double
    NotANumber,        // the text is outside the grammar, or beyond the extended range
    BeyondDoubleRange, // a number in the grammar whose magnitude no double can hold
};

struct ReadResult {
    ReadStatus status = ReadStatus::NotANumber;
    double value = 0.0; // meaningful only for ReadStatus::Number
};

// Reads one field text (UTF-8, exactly as typed).
//
// Grammar, nothing else accepted:
//   blank* [+|-] digit* [SEP digit*] [(E|e) [+|-] digit*] blank*
// where a blank is the space character only (a tab is no blank), SEP is
// `separator`, and the part before the exponent holds at least one digit or
// the separator. So "5." reads 5, ".5" reads 0.5, "." reads 0, "1e" reads 1,
// " 12 " reads 12, while "", "   ", "-", "1,5" (with a full stop as SEP),
// "1 000", "0x10", "inf" and "nan" are NotANumber.
// Exponent digits are taken only while the exponent is below 500: "1e0500"
// is read, "1e5000" is NotANumber because a digit is left over.
// The digits are scaled at 64-bit-mantissa (extended) precision, correctly
// rounded there, and then rounded to double: "(double)strtold" in the C
// locale, which is the nearest double for ordinary inputs. A magnitude beyond
// the extended range (about 1.19e4932) is NotANumber; one beyond the double
// range is BeyondDoubleRange ("1e400"); one too small for the extended range
// reads as zero ("1e-4999"), a subnormal or zero double likewise ("1e-400").
//
// Does not allocate for texts of up to a few hundred characters, reads no
// locale, and gives the same double under every floating-point rounding mode
// (it reads to nearest and puts the caller's mode back).
ReadResult read_number(std::string_view text, DecimalSeparator separator) noexcept;

// Room enough for any text that write_fixed produces with up to 17 decimals.
inline constexpr std::size_t kWrittenNumberCapacity = 64;

// Writes `value` with `decimals` fractional digits (0 to 17), as "%.2f",
// "%.1f" and "%.0f" do, but with these rules:
// - the value is first taken to 18 significant decimal digits (nearest), then
//   rounded to `decimals` with halves away from zero, decided on those 18
//   digits: 2.125 -> "2.13" (2), 2.25 -> "2.3" (1), 122.5 -> "123" (0),
//   136.5 -> "137" (0);
// - `separator` separates the decimals (none is written for 0 decimals); no
//   thousands separators;
// - a negative value has a leading "-", but a value that rounds to zero is
//   written without it: -0.004 -> "0.00";
// - a magnitude of 1e18 or more is written in scientific form: its significant
//   digits (up to 18, trailing zeros dropped), the separator after the first
//   digit only when more digits follow, "E" and the exponent without a plus
//   sign: 1.5e20 -> "1.5E20", 1e18 -> "1E18", -3e20 -> "-3E20";
// - infinities and NaN, which no check holds, are written "INF", "-INF", "NAN".
// Writes into `out`, which has room for kWrittenNumberCapacity characters, and
// returns the number of characters written; no terminating NUL, no allocation.
std::size_t write_fixed_to(char* out, double value, int decimals, DecimalSeparator separator);

// The same, as a string.
std::string write_fixed(double value, int decimals, DecimalSeparator separator);

// Room enough for any text that write_shortest_to produces: 24 characters of
// the longest double, the point widened to a separator of four bytes.
inline constexpr std::size_t kShortestNumberCapacity = 32;

// The shortest text that reads back to the same double, for calculation
// sheets and reports rather than for the window: 4160 -> "4160",
// 1.326 -> "1.326", 1e-7 -> "1e-07", with `separator` in place of the point.
// Writes into `out`, which has room for kShortestNumberCapacity characters,
// and returns the number of characters written; no allocation.
std::size_t write_shortest_to(char* out, double value, DecimalSeparator separator);

// The same, as a string.
std::string write_shortest(double value, DecimalSeparator separator);

} // namespace bolt

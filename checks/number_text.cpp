#include "checks/number_text.h"

#include "checks/extended.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstring>
#include <limits>
#include <optional>

namespace bolt {
namespace {

// Every whole number up to this is a double exactly.
constexpr std::uint64_t kExactInDouble = std::uint64_t{1} << 53;

// The fast path relies on the extended format: a 64-bit mantissa holds any
// uint64_t exactly and every power of ten up to 10^27.
// 10^27 = 2^27 * 5^27 and 5^27 < 2^64, so 10^0 .. 10^27 are exact in extended.
constexpr int kLargestExactPower = 27;

constexpr std::array<Extended, kLargestExactPower + 1> make_powers_of_ten() {
    std::array<Extended, kLargestExactPower + 1> powers{};
    powers[0] = 1;
    for (std::size_t i = 1; i < powers.size(); ++i) {
        powers[i] = powers[i - 1] * 10;
    }
    return powers;
}

constexpr auto kPowersOfTen = make_powers_of_ten();

// A uint64_t holds any 19 decimal digits.
constexpr int kFastDigits = 19;

// Exponent digits are taken only while the exponent read so far is below this.
constexpr int kExponentReadLimit = 500;

// Decimal magnitudes, as the power of ten the value stays below. A value of
// 10^4933 or more is beyond the extended range (largest about 1.19e4932); one
// below 10^-400 is far below half the smallest double and reads as zero.
constexpr std::int64_t kMaxMagnitude = 4933;
constexpr std::int64_t kMinMagnitude = -400;

// The slow path hands at most this many significant digits to the extended
// reader; any further digits are folded into one trailing 1. That stands in
// for them exactly as long as no rounding boundary that matters has more
// significant digits than are kept. Within the magnitudes above the longest
// such boundaries are the overflow threshold of extended, an integer of 4933
// digits, and the halfway points of extended near the smallest doubles, about
// 820 digits. It also keeps a 100k-digit text linear in time and off the heap.
constexpr std::int64_t kKeptDigits = 5000;

// The smallest extended value that rounds to an infinite double: halfway
// between the largest double and 2^1024, which ties away from the odd mantissa.
constexpr Extended kDoubleOverflow = Extended{std::numeric_limits<double>::max()} + 0x1p970;

constexpr bool is_digit(char c) noexcept {
    return c >= '0' && c <= '9';
}

constexpr unsigned digit_value(char c) noexcept {
    return static_cast<unsigned>(static_cast<unsigned char>(c) - '0');
}

// What one pass over the text found: where the digits are, the exponent, and
// the first significant digits gathered for the fast path.
struct Scanned {
    bool negative = false;
    const char* int_first = nullptr;
    const char* int_last = nullptr;
    const char* frac_first = nullptr;
    const char* frac_last = nullptr;
    int exponent = 0;

    // value = mantissa * 10^(scale + exponent), exactly unless a non-zero
    // digit was dropped after the first kFastDigits significant ones.
    std::uint64_t mantissa = 0;
    int gathered = 0;
    std::int64_t scale = 0;
    bool dropped_nonzero = false;

    void take(unsigned digit, bool fractional) noexcept {
        if (gathered == 0 && digit == 0) {
            // A leading zero adds nothing but moves a fractional point.
            scale -= fractional ? 1 : 0;
        } else if (gathered < kFastDigits) {
            mantissa = mantissa * 10 + digit;
            ++gathered;
            scale -= fractional ? 1 : 0;
        } else {
            scale += fractional ? 0 : 1;
            dropped_nonzero = dropped_nonzero || digit != 0;
        }
    }
};

// The grammar; false for any text outside it.
bool scan(std::string_view text, std::string_view separator, Scanned& s) noexcept {
    const char* p = text.data();
    const char* const end = p + text.size();

    while (p != end && *p == ' ') {
        ++p;
    }
    if (p != end && (*p == '+' || *p == '-')) {
        s.negative = *p == '-';
        ++p;
    }

    s.int_first = p;
    while (p != end && is_digit(*p)) {
        s.take(digit_value(*p), false);
        ++p;
    }
    s.int_last = p;

    bool has_separator = false;
    if (static_cast<std::size_t>(end - p) >= separator.size() &&
        std::memcmp(p, separator.data(), separator.size()) == 0) {
        p += separator.size();
        has_separator = true;
    }

    s.frac_first = p;
    while (p != end && is_digit(*p)) {
        s.take(digit_value(*p), true);
        ++p;
    }
    s.frac_last = p;

    // A sign or an exponent alone is no number; a lone separator is zero.
    if (s.int_first == s.int_last && !has_separator) {
        return false;
    }

    if (p != end && (*p == 'e' || *p == 'E')) {
        ++p;
        bool negative_exponent = false;
        if (p != end && (*p == '+' || *p == '-')) {
            negative_exponent = *p == '-';
            ++p;
        }
        // An exponent letter without digits counts as exponent 0. A digit left
        // over once the exponent has reached the limit makes the text fail
        // below, as any other unexpected character does.
        int exponent = 0;
        while (p != end && exponent < kExponentReadLimit && is_digit(*p)) {
            exponent = exponent * 10 + static_cast<int>(digit_value(*p));
            ++p;
        }
        s.exponent = negative_exponent ? -exponent : exponent;
    }

    while (p != end && *p == ' ') {
        ++p;
    }
    return p == end;
}

ReadResult signed_number(bool negative, double magnitude) noexcept {
    return {ReadStatus::Number, negative ? -magnitude : magnitude};
}

// Texts the fast path cannot settle: many significant digits or a large
// exponent. The significant digits are gathered into a stack buffer for the
// extended reader.
ReadResult read_slow(const Scanned& s) noexcept {
    const std::int64_t int_count = s.int_last - s.int_first;
    const std::int64_t count = int_count + (s.frac_last - s.frac_first);
    const auto digit_at = [&](std::int64_t i) {
        return i < int_count ? s.int_first[i] : s.frac_first[i - int_count];
    };

    std::int64_t first = 0;
    while (first < count && digit_at(first) == '0') {
        ++first;
    }
    if (first == count) {
        return signed_number(s.negative, 0.0);
    }
    std::int64_t last = count - 1;
    while (digit_at(last) == '0') {
        --last;
    }
    const std::int64_t significant = last - first + 1;

    // The value lies in [10^(magnitude-1), 10^magnitude).
    const std::int64_t magnitude = int_count - first + s.exponent;
    if (magnitude > kMaxMagnitude) {
        return {ReadStatus::NotANumber, 0.0};
    }
    if (magnitude < kMinMagnitude) {
        return signed_number(s.negative, 0.0);
    }

    std::array<char, static_cast<std::size_t>(kKeptDigits) + 1> buffer;
    char* out = buffer.data();
    const std::int64_t kept = std::min(significant, kKeptDigits);
    for (std::int64_t i = first; i < first + kept; ++i) {
        *out++ = digit_at(i);
    }
    std::int64_t exponent = magnitude - kept;
    if (kept < significant) {
        // The digits left out are not all zero (the last one is not).
        *out++ = '1';
        --exponent;
    }

    const Extended x = extended_from_decimal(
        std::string_view(buffer.data(), static_cast<std::size_t>(out - buffer.data())), exponent);
    if (is_infinite(x)) {
        return {ReadStatus::NotANumber, 0.0};
    }
    if (x >= kDoubleOverflow) {
        return {ReadStatus::BeyondDoubleRange, 0.0};
    }
    const double d = static_cast<double>(x);
    if (std::isinf(d)) { // only under a rounding mode other than to-nearest
        return {ReadStatus::BeyondDoubleRange, 0.0};
    }
    return signed_number(s.negative, d);
}

char* put(char* out, std::string_view text) noexcept {
    return std::copy(text.begin(), text.end(), out);
}

// Writes a value rounded to `decimals` places from `rounded`, the digits of
// the magnitude times 10^decimals as a whole number, without leading zeros and
// empty for zero: the decimals after the separator, at least one whole digit,
// and a minus sign only for a value that does not round to zero.
char* write_rounded(char* out, std::string_view rounded, bool negative, int decimals,
                    DecimalSeparator separator) noexcept {
    const auto count = static_cast<int>(rounded.size());
    if (negative && count > 0) {
        *out++ = '-';
    }
    const int whole_digits = count - decimals;
    if (whole_digits <= 0) {
        *out++ = '0';
    } else {
        out = put(out, rounded.substr(0, static_cast<std::size_t>(whole_digits)));
    }
    if (decimals > 0) {
        out = put(out, separator.utf8());
        out = std::fill_n(out, std::max(0, -whole_digits), '0');
        out = put(out, rounded.substr(static_cast<std::size_t>(std::max(0, whole_digits))));
    }
    return out;
}

// A magnitude to 18 significant digits: digits[0].digits[1..17] * 10^exponent.
struct SignificantDigits {
    std::array<char, 18> digits;
    int exponent = 0;
};

SignificantDigits significant_digits(double magnitude) noexcept {
    SignificantDigits significant;
    significant.digits.fill('0');
    if (magnitude == 0.0) {
        return significant;
    }
    std::array<char, 32> text;
    const char* const text_end = std::to_chars(text.data(), text.data() + text.size(), magnitude,
                                               std::chars_format::scientific, 17)
                                     .ptr;
    // The text is "d.ddddddddddddddddde<sign><digits>".
    significant.digits[0] = text[0];
    std::memcpy(significant.digits.data() + 1, text.data() + 2, 17);
    const char* e = text.data() + 20;
    const bool negative_exponent = *e == '-';
    for (++e; e != text_end; ++e) {
        significant.exponent = significant.exponent * 10 + static_cast<int>(digit_value(*e));
    }
    if (negative_exponent) {
        significant.exponent = -significant.exponent;
    }
    return significant;
}

// The scientific form of a magnitude of 1e18 or more: its significant digits
// without trailing zeros, the separator only when more than one is left, "E"
// and the exponent.
char* write_scientific(char* out, const SignificantDigits& significant, bool negative,
                       DecimalSeparator separator) noexcept {
    const std::string_view digits(significant.digits.data(), significant.digits.size());
    const std::size_t last_nonzero = digits.find_last_not_of('0'); // the first digit is not 0
    if (negative) {
        *out++ = '-';
    }
    *out++ = digits[0];
    if (last_nonzero > 0) {
        out = put(out, separator.utf8());
        out = put(out, digits.substr(1, last_nonzero));
    }
    *out++ = 'E';
    return std::to_chars(out, out + 8, significant.exponent).ptr;
}

// The magnitude times 10^decimals, rounded to a whole number with halves away
// from zero, decided on the 18 significant digits. Below 1e18 there are at most
// 18 whole digits, so 18 + 17 digits and a carry fit.
class RoundedDigits {
public:
    RoundedDigits(const SignificantDigits& significant, bool zero, int decimals) noexcept {
        // How many of the significant digits lie at or above the last decimal place.
        const int kept = zero ? -1 : significant.exponent + decimals + 1;
        const std::size_t available = significant.digits.size();
        if (kept < 0) {
            return;
        }
        const auto wanted = static_cast<std::size_t>(kept);
        if (wanted >= available) {
            std::memcpy(digits_.data(), significant.digits.data(), available);
            std::fill_n(digits_.data() + available, wanted - available, '0');
            count_ = wanted;
            return;
        }
        std::memcpy(digits_.data(), significant.digits.data(), wanted);
        count_ = wanted;
        if (significant.digits[wanted] >= '5') {
            round_up();
        }
    }

    std::string_view view() const noexcept { return {digits_.data(), count_}; }

private:
    // Adds one in the last place, carrying through nines: 199 -> 200, 99 -> 100, "" -> 1.
    void round_up() noexcept {
        std::size_t i = count_;
        while (i > 0 && digits_[i - 1] == '9') {
            digits_[--i] = '0';
        }
        if (i > 0) {
            ++digits_[i - 1];
            return;
        }
        std::memmove(digits_.data() + 1, digits_.data(), count_);
        digits_[0] = '1';
        ++count_;
    }

    std::array<char, 40> digits_;
    std::size_t count_ = 0;
};

// The fast path of write_fixed_to covers up to this many decimals: 10^4 holds
// 5^4 < 2^10, so a double's 53-bit mantissa times 10^4 is exact in extended.
constexpr int kExactScaleDecimals = 4;

// Below this the scaled magnitude stays under 10^18, well inside a uint64_t.
constexpr double kExactScaleMagnitude = 1e14;

// Writes `magnitude` (finite, not negative, below kExactScaleMagnitude) with
// `decimals` (0 to kExactScaleDecimals) when one exact multiplication settles
// the rounding; nullptr when the 18 significant digits must decide it.
//
// The scaled magnitude y = magnitude * 10^decimals is exact, so its whole and
// fractional parts are too. Rounding to 18 significant digits first moves y by
// at most half a unit in the 18th digit, which is below y * 10^-17 / 2; halves
// away from zero can then only turn out otherwise when the fraction lies
// within that of one half. Elsewhere the plain rounding of y is the answer.
char* write_scaled_exactly(char* out, double magnitude, bool negative, int decimals,
                           DecimalSeparator separator) noexcept {
    const Extended y = magnitude * kPowersOfTen[static_cast<std::size_t>(decimals)];
    const Extended whole = floor_of(y);
    const Extended fraction = y - whole;
    const Extended eighteen_digits = y * 1e-17_ext;
    constexpr Extended kHalf = 0.5;
    if (magnitude_of(fraction - kHalf) <= eighteen_digits) {
        return nullptr;
    }
    const std::uint64_t rounded =
        static_cast<std::uint64_t>(exact_int64(whole)) + (fraction > kHalf ? 1 : 0);
    if (rounded == 0) {
        return write_rounded(out, {}, negative, decimals, separator);
    }
    std::array<char, 24> digits;
    const char* const digits_end =
        std::to_chars(digits.data(), digits.data() + digits.size(), rounded).ptr;
    return write_rounded(
        out, std::string_view(digits.data(), static_cast<std::size_t>(digits_end - digits.data())),
        negative, decimals, separator);
}

} // namespace

namespace {

// The magnitude mantissa * 10^power to nearest, when the mantissa and the
// power of ten are both exact in extended, so that the one multiplication or
// division is the only rounding there; nothing when that does not hold.
// Inlined into both callers, which make the reading from it in registers:
// one handed back through memory would wait on the stores that make it up.
[[gnu::always_inline]] inline std::optional<double> exactly_scaled(std::uint64_t mantissa,
                                                                   std::int64_t power) noexcept {
    if (mantissa == 0) {
        return 0.0;
    }
    // A whole number below 2^53 is a double exactly, with no rounding to
    // do in any unit: "3200", "76400", "12e3".
    while (power > 0 && mantissa <= kExactInDouble / 10) {
        mantissa *= 10;
        --power;
    }
    if (power == 0 && mantissa <= kExactInDouble) {
        return static_cast<double>(mantissa);
    }
    while (power > kLargestExactPower &&
           mantissa <= std::numeric_limits<std::uint64_t>::max() / 10) {
        mantissa *= 10;
        --power;
    }
    if (power >= -kLargestExactPower && power <= kLargestExactPower) {
        const Extended m = mantissa;
        const Extended x = power >= 0 ? m * kPowersOfTen[static_cast<std::size_t>(power)]
                                      : m / kPowersOfTen[static_cast<std::size_t>(-power)];
        return static_cast<double>(x);
    }
    return std::nullopt;
}

// Whether `separator` can stand in a plain text (see PlainNumber): it is one
// byte and none of the grammar's own, so that the grammar reads a text of
// digits and one such byte as whole digits, separator, fractional digits.
constexpr bool separates_plain_texts(std::string_view separator) noexcept {
    if (separator.size() != 1) {
        return false;
    }
    const char c = separator.front();
    return !is_digit(c) && c != ' ' && c != '+' && c != '-' && c != 'e' && c != 'E';
}

// A plain text: at most kFastDigits bytes, all digits but for at most one
// separator, as most field texts are ("3200", "1.957"). The grammar reads it
// without blanks, sign or exponent, and scan() would gather the same mantissa
// and power: no digit is dropped (there are at most kFastDigits), a leading
// zero adds nothing to the mantissa either way, and each fractional digit
// lowers the power by one. So the reading is the general one.
struct PlainNumber {
    std::uint64_t mantissa = 0;
    std::int64_t power = 0;
};

[[gnu::always_inline]] inline std::optional<PlainNumber> scan_plain(std::string_view text,
                                                                    char separator) noexcept {
    if (text.empty() || text.size() > static_cast<std::size_t>(kFastDigits)) {
        return std::nullopt;
    }
    PlainNumber plain;
    std::size_t separator_at = text.size();
    for (std::size_t i = 0; i < text.size(); ++i) {
        const unsigned digit = digit_value(text[i]);
        if (digit < 10) {
            plain.mantissa = plain.mantissa * 10 + digit;
        } else if (text[i] == separator && separator_at == text.size()) {
            separator_at = i;
        } else {
            return std::nullopt;
        }
    }
    if (separator_at != text.size()) {
        plain.power = -static_cast<std::int64_t>(text.size() - separator_at - 1);
    }
    return plain;
}

// The reading proper, in the default rounding mode: round to nearest.
// Inlined into read_number, which a check calls for every field it reads.
[[gnu::always_inline]] inline ReadResult read_to_nearest(std::string_view text,
                                                         DecimalSeparator separator) noexcept {
    const std::string_view separator_bytes = separator.utf8();
    if (separates_plain_texts(separator_bytes)) {
        if (const std::optional<PlainNumber> plain = scan_plain(text, separator_bytes.front())) {
            if (const std::optional<double> magnitude =
                    exactly_scaled(plain->mantissa, plain->power)) {
                return signed_number(false, *magnitude);
            }
        }
    }

    Scanned s;
    if (!scan(text, separator_bytes, s)) {
        return {ReadStatus::NotANumber, 0.0};
    }
    if (!s.dropped_nonzero) {
        if (const std::optional<double> magnitude =
                exactly_scaled(s.mantissa, s.scale + s.exponent)) {
            return signed_number(s.negative, *magnitude);
        }
    }
    return read_slow(s);
}

#if BOLTCHECK_HARDWARE_EXTENDED
// The rounding-control bits of the x87 control word, and their value for
// rounding to nearest.
constexpr std::uint16_t kX87RoundingBits = 0x0C00;
constexpr std::uint16_t kX87ToNearest = 0x0000;

// Reads to nearest under a caller whose x87 unit rounds otherwise, and puts
// the caller's control word back. Kept out of line, so that the reading is a
// call that completes between the two loads of the control word (this file is
// compiled with -frounding-math, so that no arithmetic moves across them).
[[gnu::noinline]] ReadResult read_under_control_word(std::string_view text,
                                                     DecimalSeparator separator,
                                                     std::uint16_t control) noexcept {
    load_x87_control_word(
        static_cast<std::uint16_t>((control & ~kX87RoundingBits) | kX87ToNearest));
    ReadResult read = read_to_nearest(text, separator);
    asm volatile("" : "+m"(read)); // the result is complete before the mode goes back
    load_x87_control_word(control);
    return read;
}
#endif

} // namespace

ReadResult read_number(std::string_view text, DecimalSeparator separator) noexcept {
    // A field text is one number whatever rounding mode the caller's arithmetic
    // runs in. Only the extended arithmetic rounds here (the scaling, the
    // extended reader and the rounding to double); the SSE unit adds nothing
    // inexact, so its mode does not matter, and the software type always
    // rounds to nearest.
#if BOLTCHECK_HARDWARE_EXTENDED
    const std::uint16_t control = x87_control_word();
    if ((control & kX87RoundingBits) == kX87ToNearest) {
        return read_to_nearest(text, separator);
    }
    return read_under_control_word(text, separator, control);
#else
    return read_to_nearest(text, separator);
#endif
}

std::string with_separator(std::string_view decimal, DecimalSeparator separator) {
    std::string out;
    out.reserve(decimal.size() + 3);
    for (const char c : decimal) {
        if (c == '.') {
            out += separator.utf8();
        } else {
            out += c;
        }
    }
    return out;
}

std::optional<DecimalSeparator> decimal_separator_named(std::string_view text) noexcept {
    const std::optional<ScalarValue> scalar = first_scalar_value(text);
    if (!scalar || scalar->length != text.size()) {
        return std::nullopt;
    }
    const char32_t c = scalar->code;
    const bool digit = c >= U'0' && c <= U'9';
    const bool number_piece = c == U'+' || c == U'-' || c == U'e' || c == U'E' || c == U' ';
    const bool control = c < 0x20 || (c >= 0x7F && c < 0xA0);
    if (digit || number_piece || control) {
        return std::nullopt;
    }
    return DecimalSeparator{c};
}

std::size_t write_fixed_to(char* out, double value, int decimals, DecimalSeparator separator) {
    // Outside 0..17 the caller broke the contract; the nearest count keeps
    // the text within the room the caller has.
    decimals = std::clamp(decimals, 0, 17);
    const auto written = [start = out](const char* end) {
        return static_cast<std::size_t>(end - start);
    };

    if (std::isnan(value)) {
        return written(put(out, "NAN"));
    }
    if (std::isinf(value)) {
        return written(put(out, value < 0 ? "-INF" : "INF"));
    }

    const bool negative = std::signbit(value);
    const double magnitude = std::fabs(value);
    if (decimals <= kExactScaleDecimals && magnitude < kExactScaleMagnitude) {
        if (const char* const end =
                write_scaled_exactly(out, magnitude, negative, decimals, separator)) {
            return written(end);
        }
    }

    const SignificantDigits significant = significant_digits(magnitude);
    if (magnitude >= 1e18) {
        return written(write_scientific(out, significant, negative, separator));
    }
    const RoundedDigits rounded(significant, magnitude == 0.0, decimals);
    return written(write_rounded(out, rounded.view(), negative, decimals, separator));
}

std::string write_fixed(double value, int decimals, DecimalSeparator separator) {
    std::array<char, kWrittenNumberCapacity> buffer;
    const std::size_t size = write_fixed_to(buffer.data(), value, decimals, separator);
    return std::string(buffer.data(), size);
}

std::size_t write_shortest_to(char* out, double value, DecimalSeparator separator) {
    const std::string_view mark = separator.utf8();
    // Written short of the end by the separator's room, so that the point can widen.
    char* const end = std::to_chars(out, out + kShortestNumberCapacity - mark.size(), value).ptr;
    char* const point = std::find(out, end, '.');
    if (point == end) {
        return static_cast<std::size_t>(end - out);
    }
    std::memmove(point + mark.size(), point + 1, static_cast<std::size_t>(end - point - 1));
    std::memcpy(point, mark.data(), mark.size());
    return static_cast<std::size_t>(end - out) + mark.size() - 1;
}

std::string write_shortest(double value, DecimalSeparator separator) {
    std::array<char, kShortestNumberCapacity> buffer;
    return std::string(buffer.data(), write_shortest_to(buffer.data(), value, separator));
}

} // namespace bolt

// The number type of the checks' arithmetic and of the number rules: a
// 64-bit mantissa, rounded to nearest, with the 80-bit format's exponent range.
//
// Where the hardware has that type (the x87 unit of amd64 and i386, with GCC
// or MinGW-w64) it is the hardware's, at the hardware's speed; everywhere else,
// and in a build configured with BOLTCHECK_SOFTWARE_EXTENDED, it is
// SoftExtended, which gives the same values bit for bit. This is the one file
// that names the hardware type; everything else says Extended.
#pragma once

#include "checks/soft_extended.h"

#include <array>
#include <cstdint>
#include <string_view>

#if (defined(__x86_64__) || defined(__i386__)) && defined(__GNUC__) && __LDBL_MANT_DIG__ == 64 &&  \
    !defined(BOLTCHECK_SOFTWARE_EXTENDED)
#define BOLTCHECK_HARDWARE_EXTENDED 1
#include <cmath>
#else
#define BOLTCHECK_HARDWARE_EXTENDED 0
#endif

namespace bolt {

#if BOLTCHECK_HARDWARE_EXTENDED

using HardwareExtended = long double;
using Extended = HardwareExtended;

inline bool is_nan(Extended x) noexcept {
    return std::isnan(x);
}
inline bool is_infinite(Extended x) noexcept {
    return std::isinf(x);
}
inline Extended magnitude_of(Extended x) noexcept {
    return std::fabs(x);
}

// The whole part toward minus infinity. A truncating conversion on the x87
// loads the control word twice, which costs more than the writing of a
// number that needs it; rounding in the caller's mode and stepping down where
// that went up gives the same whole part in every mode.
inline Extended floor_of(Extended x) noexcept {
    Extended rounded;
    asm("frndint" : "=t"(rounded) : "0"(x));
    return rounded > x ? rounded - 1 : rounded;
}

// A whole value below 2^63 in magnitude, as the integer it is.
inline std::int64_t exact_int64(Extended whole) noexcept {
    std::int64_t integer = 0;
    asm("fistpll %0" : "=m"(integer) : "t"(whole) : "st");
    return integer;
}

// The x87 control word, stored as the 16 bits it is: a wider load of it would
// wait for the store to leave the store buffer, which costs more than the
// reading of a number that it guards.
inline std::uint16_t x87_control_word() noexcept {
    std::uint16_t control;
    asm volatile("fnstcw %0" : "=m"(control));
    return control;
}

inline void load_x87_control_word(std::uint16_t control) noexcept {
    asm volatile("fldcw %0" : : "m"(control) : "memory");
}

#else

using Extended = SoftExtended;

constexpr bool is_nan(Extended x) noexcept {
    return x.is_nan();
}
constexpr bool is_infinite(Extended x) noexcept {
    return x.is_infinite();
}
constexpr Extended magnitude_of(Extended x) noexcept {
    return abs(x);
}
constexpr Extended floor_of(Extended x) noexcept {
    return floor(x);
}
constexpr std::int64_t exact_int64(Extended whole) noexcept {
    return whole.truncated();
}

#endif

// Makes the calling thread's arithmetic the 64-bit-mantissa kind where the
// hardware type needs a precision setting for that: threads on Windows start
// with 53-bit precision. Every thread that runs a check calls it once.
void use_extended_precision_in_this_thread() noexcept;

// The digits (no leading zero, at most SoftExtended::kMaxReadDigits) times
// 10^power, correctly rounded to extended; infinity beyond its range.
Extended extended_from_decimal(std::string_view digits, std::int64_t power) noexcept;

namespace extended_detail {

// The exact value of a software extended number in the hardware type, when
// there is one; the number itself otherwise.
consteval Extended from_soft(SoftExtended x) {
#if BOLTCHECK_HARDWARE_EXTENDED
    if (x.is_zero()) {
        return x.sign_bit() ? -0.0L : 0.0L;
    }
    Extended value = static_cast<Extended>(x.mantissa());
    for (std::int32_t e = 63; e < x.exponent(); ++e) {
        value *= 2;
    }
    for (std::int32_t e = 63; e > x.exponent(); --e) {
        value /= 2;
    }
    return x.sign_bit() ? -value : value;
#else
    return x;
#endif
}

} // namespace extended_detail

// A constant written as a decimal ("9.8", "1e-17"), read exactly and rounded
// once, the same on every machine.
consteval Extended decimal_constant(std::string_view text) {
    std::array<char, 64> digits{};
    std::size_t count = 0;
    std::int64_t power = 0;
    bool fractional = false;
    const char* p = text.data();
    const char* const end = p + text.size();
    for (; p != end && *p != 'e' && *p != 'E'; ++p) {
        if (*p == '.') {
            fractional = true;
        } else if (*p == '\'') {
            continue;
        } else if (count > 0 || *p != '0') {
            digits.at(count++) = *p;
            power -= fractional ? 1 : 0;
        } else {
            power -= fractional ? 1 : 0;
        }
    }
    if (p != end) {
        ++p;
        const bool negative = p != end && *p == '-';
        p += p != end && (*p == '-' || *p == '+') ? 1 : 0;
        std::int64_t exponent = 0;
        for (; p != end; ++p) {
            exponent = exponent * 10 + (*p - '0');
        }
        power += negative ? -exponent : exponent;
    }
    return extended_detail::from_soft(
        SoftExtended::from_decimal(std::string_view(digits.data(), count), power));
}

// The same as a literal: 9.8_ext, 1e-17_ext.
consteval Extended operator""_ext(const char* text) {
    return decimal_constant(text);
}

// π to extended precision.
inline constexpr Extended kExtendedPi = 3.14159265358979323846264338327950288_ext;

} // namespace bolt

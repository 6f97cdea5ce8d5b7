#include "checks/extended.h"

#include <algorithm>
#include <array>
#include <charconv>

#if BOLTCHECK_HARDWARE_EXTENDED
#include <cerrno>
#include <cmath>
#include <limits>
#if !defined(_WIN32)
#include <locale.h> // newlocale, locale_t
#include <stdlib.h> // strtold_l
#endif
#endif

namespace bolt {

#if BOLTCHECK_HARDWARE_EXTENDED

void use_extended_precision_in_this_thread() noexcept {
#if defined(_WIN32)
    // The precision-control bits of the x87 control word: 11 is 64 bits.
    constexpr std::uint16_t kPrecisionBits = 0x0300;
    load_x87_control_word(static_cast<std::uint16_t>(x87_control_word() | kPrecisionBits));
#endif
}

namespace {

// A software reading taken over bit for bit.
Extended from_soft(SoftExtended x) noexcept {
    if (x.is_infinite()) {
        return std::numeric_limits<Extended>::infinity();
    }
    if (x.is_zero()) {
        return 0;
    }
    return std::ldexp(static_cast<Extended>(x.mantissa()), x.exponent() - 63);
}

} // namespace

#if defined(_WIN32)

// The C runtimes of Windows read no extended values correctly (MinGW's took
// 2.4703282292062327e-324, well inside the extended range, for out of range),
// so the digits are read exactly in software.
Extended extended_from_decimal(std::string_view digits, std::int64_t power) noexcept {
    return from_soft(SoftExtended::from_decimal(digits, power));
}

#else

// glibc's extended reader, in the C locale, correctly rounded. The locale
// object is made once and never changed; without one the digits are read in
// software, with the same result.
Extended extended_from_decimal(std::string_view digits, std::int64_t power) noexcept {
    static const locale_t c_locale = newlocale(LC_ALL_MASK, "C", locale_t{});
    if (c_locale == locale_t{}) {
        return from_soft(SoftExtended::from_decimal(digits, power));
    }
    std::array<char, SoftExtended::kMaxReadDigits + 32> buffer;
    const std::size_t kept = std::min(digits.size(), SoftExtended::kMaxReadDigits);
    char* out = std::copy_n(digits.data(), kept, buffer.data());
    *out++ = 'e';
    out = std::to_chars(out, buffer.data() + buffer.size() - 1, power).ptr;
    *out = '\0';
    const int saved_errno = errno; // an overflow sets ERANGE; callers need not see it
    const Extended x = strtold_l(buffer.data(), nullptr, c_locale);
    errno = saved_errno;
    return x;
}

#endif

#else

void use_extended_precision_in_this_thread() noexcept {}

Extended extended_from_decimal(std::string_view digits, std::int64_t power) noexcept {
    return SoftExtended::from_decimal(digits, power);
}

#endif

} // namespace bolt

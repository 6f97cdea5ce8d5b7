#include "checks/extended.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cstring>
#include <system_error>

#if BOLTCHECK_HARDWARE_EXTENDED
#include <cerrno>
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

// Reads a normalised text ("<digits>e<exponent>", NUL-terminated) correctly
// rounded to extended. The C locale object is made once and never changed.
Extended read_normalised(const char* first, const char* last) noexcept {
#if !defined(_WIN32)
    static const locale_t c_locale = newlocale(LC_ALL_MASK, "C", locale_t{});
    if (c_locale != locale_t{}) {
        const int saved_errno = errno; // an overflow sets ERANGE; callers need not see it
        const Extended x = strtold_l(first, nullptr, c_locale);
        errno = saved_errno;
        return x;
    }
#endif
    // Without a C locale object, the standard reader gives the same rounding.
    Extended x = 0;
    const auto [ptr, ec] = std::from_chars(first, last, x);
    if (ec == std::errc::result_out_of_range) {
        // Values this small were settled as zero before, so only overflow is left.
        return std::numeric_limits<Extended>::infinity();
    }
    return x;
}

} // namespace

Extended extended_from_decimal(std::string_view digits, std::int64_t power) noexcept {
    std::array<char, SoftExtended::kMaxReadDigits + 32> buffer;
    const std::size_t kept = std::min(digits.size(), SoftExtended::kMaxReadDigits);
    char* out = std::copy_n(digits.data(), kept, buffer.data());
    *out++ = 'e';
    out = std::to_chars(out, buffer.data() + buffer.size() - 1, power).ptr;
    *out = '\0';
    return read_normalised(buffer.data(), out);
}

#else

void use_extended_precision_in_this_thread() noexcept {}

Extended extended_from_decimal(std::string_view digits, std::int64_t power) noexcept {
    return SoftExtended::from_decimal(digits, power);
}

#endif

} // namespace bolt

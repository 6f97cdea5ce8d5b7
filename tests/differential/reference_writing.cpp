#include "tests/differential/reference_writing.h"

#include "tests/differential/rounding_mode.h"

#include <clocale>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace bolt::differential {
namespace {

// The 18 significant digits of a finite magnitude and the power of ten of the
// first: magnitude ~ d.ddddddddddddddddd * 10^exponent.
struct EighteenDigits {
    std::string digits;
    int exponent = 0;
};

EighteenDigits eighteen_digits(double magnitude) {
    // In any other locale snprintf would write another separator and the
    // digits below would be taken from the wrong places.
    if (std::strcmp(std::localeconv()->decimal_point, ".") != 0) {
        std::fputs("reference_write needs the C locale\n", stderr);
        std::abort();
    }
    char text[40];
    {
        const ScopedRoundingMode nearest(FE_TONEAREST);
        std::snprintf(text, sizeof text, "%.17e", magnitude);
    }
    // "d.ddddddddddddddddde+XX"
    EighteenDigits result;
    result.digits = std::string(1, text[0]) + std::string(text + 2, 17);
    result.exponent = std::atoi(text + 20);
    return result;
}

// Adds one to a string of decimal digits, growing it on a carry out of the top.
void increment(std::string& digits) {
    for (auto it = digits.rbegin(); it != digits.rend(); ++it) {
        if (*it != '9') {
            ++*it;
            return;
        }
        *it = '0';
    }
    digits.insert(digits.begin(), '1');
}

std::string scientific(bool negative, const EighteenDigits& d, std::string_view separator) {
    const std::size_t last = d.digits.find_last_not_of('0');
    std::string text = negative ? "-" : "";
    text += d.digits[0];
    if (last != std::string::npos && last > 0) {
        text += separator;
        text += d.digits.substr(1, last);
    }
    text += 'E';
    text += std::to_string(d.exponent);
    return text;
}

std::string fixed(bool negative, const EighteenDigits& d, int decimals,
                  std::string_view separator) {
    // The 18 digits as a whole number D with value D * 10^(exponent - 17);
    // scaled by 10^decimals the units place is the last decimal to write.
    const int shift = d.exponent - 17 + decimals;
    std::string scaled;
    if (shift >= 0) {
        scaled = d.digits + std::string(static_cast<std::size_t>(shift), '0');
    } else {
        const auto dropped = static_cast<std::size_t>(-shift);
        const bool all_dropped = dropped >= d.digits.size();
        scaled = all_dropped ? "" : d.digits.substr(0, d.digits.size() - dropped);
        const char first_dropped =
            all_dropped && dropped > d.digits.size() ? '0' : d.digits[d.digits.size() - dropped];
        if (first_dropped >= '5') {
            increment(scaled);
        }
    }
    const std::size_t first_nonzero = scaled.find_first_not_of('0');
    scaled = first_nonzero == std::string::npos ? "" : scaled.substr(first_nonzero);
    const bool rounds_to_zero = scaled.empty();

    const auto places = static_cast<std::size_t>(decimals);
    if (scaled.size() < places + 1) {
        scaled.insert(0, places + 1 - scaled.size(), '0');
    }
    std::string text = negative && !rounds_to_zero ? "-" : "";
    text += scaled.substr(0, scaled.size() - places);
    if (places > 0) {
        text += separator;
        text += scaled.substr(scaled.size() - places);
    }
    return text;
}

} // namespace

std::string reference_write(double value, int decimals, std::string_view separator) {
    if (std::isnan(value)) {
        return "NAN";
    }
    if (std::isinf(value)) {
        return value < 0 ? "-INF" : "INF";
    }
    const bool negative = std::signbit(value);
    const double magnitude = std::fabs(value);
    const EighteenDigits digits = eighteen_digits(magnitude);
    if (magnitude >= 1e18) {
        return scientific(negative, digits, separator);
    }
    return fixed(negative, digits, decimals, separator);
}

} // namespace bolt::differential

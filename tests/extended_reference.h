// What a correct extended reader gives for a decimal text: the nearest value
// with a 64-bit mantissa in the 80-bit format's range, then the nearest double
// to that. GNU MPFR does the reading, so the reference is the same on every
// machine, whatever its own long double is.
#pragma once

#include "checks/number_text.h"

#include <cstdint>
#include <limits>
#include <mpfr.h>
#include <string>

namespace bolt {

inline ReadResult extended_then_double(const std::string& text) {
    mpfr_t x;
    mpfr_init2(x, 64);
    const mpfr_exp_t emin = mpfr_get_emin();
    const mpfr_exp_t emax = mpfr_get_emax();
    const int ternary = mpfr_set_str(x, text.c_str(), 10, MPFR_RNDN);
    mpfr_set_emin(-16444);
    mpfr_set_emax(16384);
    mpfr_subnormalize(x, mpfr_check_range(x, ternary, MPFR_RNDN), MPFR_RNDN);
    mpfr_set_emin(emin);
    mpfr_set_emax(emax);

    ReadResult result{ReadStatus::NotANumber, 0.0};
    if (!mpfr_inf_p(x) && !mpfr_nan_p(x)) {
        // Halfway between the largest double and 2^1024 rounds to infinity.
        mpfr_t overflow;
        mpfr_init2(overflow, 64);
        mpfr_set_ui_2exp(overflow, (std::uint64_t{1} << 54) - 1, 970, MPFR_RNDN);
        if (mpfr_cmpabs(x, overflow) >= 0) {
            result.status = ReadStatus::BeyondDoubleRange;
        } else {
            result = {ReadStatus::Number, mpfr_get_d(x, MPFR_RNDN)};
        }
        mpfr_clear(overflow);
    }
    mpfr_clear(x);
    return result;
}

} // namespace bolt

// The software extended arithmetic against two others that must agree with it
// bit for bit: GNU MPFR at 64 bits with the 80-bit format's exponent range and
// subnormals (on every machine), and the x87 unit itself where there is one.
// Operands lean on where rounding goes wrong: ties, carries into the next
// binade, the subnormals, the overflow threshold, zeros, infinities and NaN.
#include "checks/extended.h"
#include "checks/step_expression.h"
#include "tests/differential/case_budget.h"
#include "tests/differential/found_report.h"
#include "tests/differential/random_inputs.h"

#include <bit>
#include <cmath>
#include <cstdint>
#include <functional>
#include <gtest/gtest.h>
#include <limits>
#include <mpfr.h>
#include <sstream>
#include <string>

namespace bolt::differential {
namespace {

using Soft = SoftExtended;

// An MPFR number at extended precision, in the extended exponent range.
class Reference {
public:
    Reference() { mpfr_init2(x_, 64); }
    ~Reference() { mpfr_clear(x_); }
    Reference(const Reference&) = delete;
    Reference& operator=(const Reference&) = delete;

    mpfr_ptr get() { return x_; }
    mpfr_srcptr get() const { return x_; }

    void set(Soft value) {
        if (value.is_nan()) {
            mpfr_set_nan(x_);
        } else if (value.is_infinite()) {
            mpfr_set_inf(x_, value.sign_bit() ? -1 : 1);
        } else if (value.is_zero()) {
            mpfr_set_zero(x_, value.sign_bit() ? -1 : 1);
        } else {
            // Exact: 64 bits, and the exponent is within MPFR's default range.
            mpfr_set_uj_2exp(x_, value.mantissa(), value.exponent() - 63, MPFR_RNDN);
            if (value.sign_bit()) {
                mpfr_neg(x_, x_, MPFR_RNDN);
            }
        }
    }

    // Rounds an exact-or-correctly-rounded result into the extended range,
    // as the 80-bit format holds it: subnormal below 2^-16382, infinite from
    // 2^16384 on.
    void settle(int ternary) {
        const mpfr_exp_t emin = mpfr_get_emin();
        const mpfr_exp_t emax = mpfr_get_emax();
        mpfr_set_emin(-16444);
        mpfr_set_emax(16384);
        ternary = mpfr_check_range(x_, ternary, MPFR_RNDN);
        mpfr_subnormalize(x_, ternary, MPFR_RNDN);
        mpfr_set_emin(emin);
        mpfr_set_emax(emax);
    }

    bool same_as(Soft value) const {
        if (mpfr_nan_p(x_)) {
            return value.is_nan();
        }
        Reference other;
        other.set(value);
        return !value.is_nan() && mpfr_equal_p(x_, other.get()) &&
               mpfr_signbit(x_) == mpfr_signbit(other.get());
    }

private:
    mpfr_t x_;
};

// The ternary values of exact operations on a wider MPFR number come from a
// rounding to 64 bits in the extended range; done in two steps (exact at
// twice the width, then to 64) they would round twice, so every operation is
// done at 64 bits with the default range, which only widens it, and the
// range is applied afterwards.
using MpfrOperation = int (*)(mpfr_ptr, mpfr_srcptr, mpfr_srcptr, mpfr_rnd_t);

std::string describe(Soft x) {
    std::ostringstream out;
    if (x.is_nan()) {
        out << "NaN";
    } else if (x.is_infinite()) {
        out << (x.sign_bit() ? "-inf" : "inf");
    } else if (x.is_zero()) {
        out << (x.sign_bit() ? "-0" : "0");
    } else {
        out << (x.sign_bit() ? "-" : "") << "0x" << std::hex << x.mantissa() << std::dec << "p"
            << (x.exponent() - 63);
    }
    return out.str();
}

// Random extended operands, most of them finite and normal, many near the
// places where the rounding has a decision to make.
class Operands {
public:
    explicit Operands(Random& random) : random_(random) {}

    Soft next() {
        const std::uint64_t pick = random_() % 100;
        if (pick < 3) {
            return special();
        }
        const bool negative = (random_() & 1) != 0;
        return Soft::scaled(negative, mantissa(), exponent() - 63);
    }

    // An operand close to `x` in exponent, so that sums and differences
    // align, carry and cancel.
    Soft near(Soft x) {
        if (!x.is_zero() && !x.is_nan() && !x.is_infinite() && random_() % 4 != 0) {
            const std::int64_t apart = static_cast<std::int64_t>(random_() % 140) - 4;
            const bool negative = (random_() & 1) != 0;
            return Soft::scaled(negative, mantissa(), x.exponent() - apart - 63);
        }
        return next();
    }

private:
    Random& random_;

    // Full random bits, runs of ones (carries), a lone top bit, and short
    // mantissas whose products land on ties.
    std::uint64_t mantissa() {
        switch (random_() % 6) {
        case 0:
            return ~std::uint64_t{0} << (random_() % 12);
        case 1:
            return std::uint64_t{1} << 63;
        case 2:
        case 3: {
            const int bits = 1 + static_cast<int>(random_() % 40);
            return (random_() | 1) >> (64 - bits);
        }
        default:
            return random_() | (std::uint64_t{1} << 63);
        }
    }

    // Ordinary magnitudes, the whole range, and the two ends of it.
    std::int64_t exponent() {
        switch (random_() % 5) {
        case 0:
            return static_cast<std::int64_t>(random_() % 32800) - 16450;
        case 1:
            return Soft::kMinExponent - static_cast<std::int64_t>(random_() % 80) + 16;
        case 2:
            return Soft::kMaxExponent - static_cast<std::int64_t>(random_() % 70) + 1;
        default:
            return static_cast<std::int64_t>(random_() % 140) - 70;
        }
    }

    Soft special() {
        switch (random_() % 6) {
        case 0:
            return Soft::zero((random_() & 1) != 0);
        case 1:
            return Soft::infinity((random_() & 1) != 0);
        case 2:
            return Soft::nan();
        case 3:
            return Soft::scaled((random_() & 1) != 0, 1, -16445); // the smallest subnormal
        case 4:
            return Soft::scaled(false, ~std::uint64_t{0}, 16383 - 63); // the largest value
        default:
            return Soft::scaled(false, std::uint64_t{1} << 63, -16382 - 63); // the smallest normal
        }
    }
};

#if BOLTCHECK_HARDWARE_EXTENDED
HardwareExtended to_hardware(Soft x) {
    if (x.is_nan()) {
        return std::numeric_limits<HardwareExtended>::quiet_NaN();
    }
    if (x.is_infinite()) {
        return x.sign_bit() ? -std::numeric_limits<HardwareExtended>::infinity()
                            : std::numeric_limits<HardwareExtended>::infinity();
    }
    if (x.is_zero()) {
        return x.sign_bit() ? -HardwareExtended{0} : HardwareExtended{0};
    }
    const HardwareExtended m = static_cast<HardwareExtended>(x.mantissa());
    const HardwareExtended value = std::ldexp(m, x.exponent() - 63);
    return x.sign_bit() ? -value : value;
}

bool same_as_hardware(Soft soft, HardwareExtended hardware) {
    if (std::isnan(hardware)) {
        return soft.is_nan();
    }
    return !soft.is_nan() && to_hardware(soft) == hardware &&
           std::signbit(hardware) == soft.sign_bit();
}
#endif

struct Arithmetic {
    const char* name;
    Soft (*soft)(Soft, Soft);
    MpfrOperation reference;
#if BOLTCHECK_HARDWARE_EXTENDED
    HardwareExtended (*hardware)(HardwareExtended, HardwareExtended);
#endif
};

constexpr Arithmetic kArithmetic[] = {
    {"+", [](Soft a, Soft b) { return a + b; }, mpfr_add,
#if BOLTCHECK_HARDWARE_EXTENDED
     [](HardwareExtended a, HardwareExtended b) { return a + b; }
#endif
    },
    {"-", [](Soft a, Soft b) { return a - b; }, mpfr_sub,
#if BOLTCHECK_HARDWARE_EXTENDED
     [](HardwareExtended a, HardwareExtended b) { return a - b; }
#endif
    },
    {"*", [](Soft a, Soft b) { return a * b; }, mpfr_mul,
#if BOLTCHECK_HARDWARE_EXTENDED
     [](HardwareExtended a, HardwareExtended b) { return a * b; }
#endif
    },
    {"/", [](Soft a, Soft b) { return a / b; }, mpfr_div,
#if BOLTCHECK_HARDWARE_EXTENDED
     [](HardwareExtended a, HardwareExtended b) { return a / b; }
#endif
    },
};

// Names the operation in test output, where the test's parameter is shown.
void PrintTo(const Arithmetic& operation, std::ostream* out) {
    *out << operation.name;
}

class ArithmeticAgainstReferences : public ::testing::TestWithParam<Arithmetic> {};

TEST_P(ArithmeticAgainstReferences, RandomOperandsRoundAlike) {
    const Arithmetic& operation = GetParam();
    const std::size_t count = case_count(2'000'000);
    const std::uint64_t seed = case_seed();
    report_cases(std::string("operand pairs for ") + operation.name, count, seed);
    Random random(seed);
    Operands operands(random);
    Reference a, b, r;
    Discrepancies found;
    for (std::size_t i = 0; i < count; ++i) {
        const Soft x = operands.next();
        const Soft y = (i & 1) != 0 ? operands.near(x) : operands.next();
        const Soft result = operation.soft(x, y);
        a.set(x);
        b.set(y);
        r.settle(operation.reference(r.get(), a.get(), b.get(), MPFR_RNDN));
        bool agrees = r.same_as(result);
#if BOLTCHECK_HARDWARE_EXTENDED
        agrees =
            agrees && same_as_hardware(result, operation.hardware(to_hardware(x), to_hardware(y)));
#endif
        if (!agrees) {
            found.push_back(found.size() < 100 ? describe(x) + " " + operation.name + " " +
                                                     describe(y) + " gave " + describe(result)
                                               : std::string());
        }
    }
    expect_none_found(found, count);
}

INSTANTIATE_TEST_SUITE_P(Operations, ArithmeticAgainstReferences, ::testing::ValuesIn(kArithmetic),
                         [](const auto& param_info) {
                             const std::string name = param_info.param.name;
                             return name == "+"   ? std::string("Add")
                                    : name == "-" ? std::string("Subtract")
                                    : name == "*" ? std::string("Multiply")
                                                  : std::string("Divide");
                         });

// Conversions, floor and comparison, one operand at a time.
TEST(SoftExtendedConversions, RandomOperandsAgree) {
    const std::size_t count = case_count(2'000'000);
    const std::uint64_t seed = case_seed();
    report_cases("operands for conversions, floor and comparison", count, seed);
    Random random(seed);
    Operands operands(random);
    Reference a, r;
    Discrepancies found;
    // The description is only made for a case that differs.
    const auto note = [&](bool agrees, const auto& what) {
        if (!agrees) {
            found.push_back(found.size() < 100 ? std::string(what()) : std::string());
        }
    };
    for (std::size_t i = 0; i < count; ++i) {
        const Soft x = operands.next();
        a.set(x);

        // To double: the nearest double, with the double's subnormals.
        const double d = static_cast<double>(x);
        const double expected = mpfr_get_d(a.get(), MPFR_RNDN);
        note(std::bit_cast<std::uint64_t>(d) == std::bit_cast<std::uint64_t>(expected) ||
                 (std::isnan(d) && std::isnan(expected)),
             [&] { return "to double of " + describe(x); });

        // From double, exactly; any double pattern.
        const double random_bits = std::bit_cast<double>(random());
        r.set(Soft(random_bits));
        note(std::isnan(random_bits)
                 ? Soft(random_bits).is_nan()
                 : mpfr_get_d(r.get(), MPFR_RNDN) == random_bits &&
                       std::signbit(random_bits) == Soft(random_bits).sign_bit(),
             [&] {
                 return "from double bits " +
                        std::to_string(std::bit_cast<std::uint64_t>(random_bits));
             });

        // From and to int64.
        const auto integer = static_cast<std::int64_t>(random() >> (random() % 64));
        const std::int64_t signed_integer = (random() & 1) != 0 ? -integer : integer;
        r.set(Soft(signed_integer));
        note(mpfr_get_sj(r.get(), MPFR_RNDN) == signed_integer && mpfr_integer_p(r.get()),
             [&] { return "from int64 " + std::to_string(signed_integer); });
        note(Soft(signed_integer).truncated() == signed_integer,
             [&] { return "to int64 of " + std::to_string(signed_integer); });
        if (!x.is_nan() && !x.is_infinite() && mpfr_fits_intmax_p(a.get(), MPFR_RNDZ) &&
            (x.is_zero() || x.exponent() < 63)) {
            note(x.truncated() == mpfr_get_sj(a.get(), MPFR_RNDZ),
                 [&] { return "to int64 of " + describe(x); });
        }

        // Floor: exact in the same format.
        r.settle(mpfr_floor(r.get(), a.get()));
        note(r.same_as(floor(x)), [&] { return "floor of " + describe(x); });

        // Comparison with a neighbour.
        const Soft y = operands.near(x);
        Reference b;
        b.set(y);
        const int expected_order =
            mpfr_unordered_p(a.get(), b.get()) ? 2 : mpfr_cmp(a.get(), b.get());
        const std::partial_ordering order = x <=> y;
        const int got = order == std::partial_ordering::unordered ? 2
                        : order < 0                               ? -1
                        : order > 0                               ? 1
                                                                  : 0;
        note((expected_order > 0   ? 1
              : expected_order < 0 ? -1
                                   : 0) == got ||
                 (expected_order == 2 && got == 2),
             [&] { return "order of " + describe(x) + " and " + describe(y); });

#if BOLTCHECK_HARDWARE_EXTENDED
        const HardwareExtended hx = to_hardware(x);
        note(std::bit_cast<std::uint64_t>(static_cast<double>(hx)) ==
                     std::bit_cast<std::uint64_t>(d) ||
                 std::isnan(d),
             [&] { return "hardware to double of " + describe(x); });
        note(same_as_hardware(floor(x), std::floor(hx)),
             [&] { return "hardware floor of " + describe(x); });
        note(same_as_hardware(Soft(random_bits), static_cast<HardwareExtended>(random_bits)),
             [&] { return "hardware from double bits"; });
        note(same_as_hardware(Soft(signed_integer), static_cast<HardwareExtended>(signed_integer)),
             [&] { return "hardware from int64"; });
        const HardwareExtended hy = to_hardware(y);
        note((x < y) == (hx < hy) && (x == y) == (hx == hy) && (x > y) == (hx > hy) &&
                 (x <= y) == (hx <= hy),
             [&] { return "hardware order of " + describe(x) + " and " + describe(y); });
        if (!x.is_nan() && !x.is_infinite() && std::fabs(hx) < HardwareExtended{0x1p63}) {
            note(x.truncated() == static_cast<std::int64_t>(hx),
                 [&] { return "hardware to int64 of " + describe(x); });
        }
#endif
    }
    expect_none_found(found, count);
}

// Decimal digits times a power of ten: random digit strings, and the exact
// halfway points between neighbouring extended values with a digit more or
// less at the end (the ties and their neighbours). A reading costs some
// hundred operations, so a tenth of the budget.
TEST(SoftExtendedDecimalReading, RandomDecimalsRoundOnce) {
    const std::size_t count = case_count(200'000) / 10;
    const std::uint64_t seed = case_seed();
    report_cases("decimal texts", count, seed);
    Random random(seed);
    Operands operands(random);
    Reference r, midpoint;
    mpfr_set_prec(midpoint.get(), 66); // a digit or two finer than the values read
    Discrepancies found;
    std::string digits;
    for (std::size_t i = 0; i < count; ++i) {
        std::int64_t power = 0;
        digits.clear();
        if (i % 2 == 0) {
            const std::size_t length = 1 + random() % (random() % 8 == 0 ? 800 : 40);
            digits += static_cast<char>('1' + random() % 9);
            while (digits.size() < length) {
                digits += static_cast<char>('0' + random() % 10);
            }
            power = static_cast<std::int64_t>(random() % 9000) - 4500 -
                    static_cast<std::int64_t>(length);
            if (random() % 2 == 0) {
                power = static_cast<std::int64_t>(random() % 80) - 40;
            }
        } else {
            // Halfway between x and the next value up, written out exactly.
            const Soft x = Soft::scaled(false, (random() | (std::uint64_t{1} << 63)),
                                        static_cast<std::int64_t>(random() % 300) - 150 - 63);
            midpoint.set(x);
            mpfr_nextabove(midpoint.get()); // at 66 bits: a quarter of the step up
            mpfr_nextabove(midpoint.get());
            mpfr_exp_t exponent = 0;
            char* text = mpfr_get_str(nullptr, &exponent, 10, 400, midpoint.get(), MPFR_RNDN);
            digits = text;
            mpfr_free_str(text);
            while (digits.size() > 1 && digits.back() == '0') {
                digits.pop_back();
            }
            switch (random() % 3) {
            case 0:
                break;
            case 1:
                digits += '1'; // just above the tie
                break;
            default:
                // Just below the tie: one less in the last place.
                for (std::size_t j = digits.size(); j-- > 0;) {
                    if (digits[j] != '0') {
                        --digits[j];
                        break;
                    }
                    digits[j] = '9';
                }
                digits += '9';
                break;
            }
            power = exponent - static_cast<std::int64_t>(digits.size());
            if (digits.front() == '0') {
                continue;
            }
        }
        const Soft soft = Soft::from_decimal(digits, power);
        const std::string text = digits + "e" + std::to_string(power);
        r.settle(mpfr_set_str(r.get(), text.c_str(), 10, MPFR_RNDN));
        bool agrees = r.same_as(soft);
#if BOLTCHECK_HARDWARE_EXTENDED
        agrees = agrees && same_as_hardware(soft, extended_from_decimal(digits, power));
#endif
        if (!agrees) {
            found.push_back(found.size() < 100 ? text + " read " + describe(soft) : std::string());
        }
    }
    expect_none_found(found, count);
}

// The constants of the checks, read at compile time, are the values a
// run-time reading gives, on every machine.
TEST(ExtendedLiterals, AreTheDecimalsRoundedOnce) {
    EXPECT_TRUE(9.8_ext == extended_from_decimal("98", -1));
    const Extended tenth = 0.1_ext;
    EXPECT_TRUE(tenth == extended_from_decimal("1", -1));
    EXPECT_TRUE(1e-17_ext == extended_from_decimal("1", -17));
    EXPECT_TRUE(kExtendedPi == extended_from_decimal("314159265358979323846264338327950288", -35));
#if BOLTCHECK_HARDWARE_EXTENDED
    EXPECT_EQ(kExtendedPi, 3.14159265358979323846264338327950288L);
    // The checks' constants are what the compiler makes of the same digits.
    static_assert(number("1.3").value == 1.3L && number("1.12").value == 1.12L &&
                  number("0.7").value == 0.7L && number("9.8").value == 9.8L &&
                  number("1.02").value == 1.02L && number("0.2").value == 0.2L &&
                  number("1000").value == 1000.0L);
#endif
}

} // namespace
} // namespace bolt::differential

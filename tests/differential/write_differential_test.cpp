// Writing factors and torques against the independent writer built on the C
// library's 18 digits, and on exact binary halves against whole-number
// arithmetic.
#include "checks/number_text.h"
#include "tests/differential/case_budget.h"
#include "tests/differential/found_report.h"
#include "tests/differential/random_inputs.h"
#include "tests/differential/reference_writing.h"
#include "tests/differential/rounding_mode.h"

#include <array>
#include <cmath>
#include <cstdint>
#include <gtest/gtest.h>
#include <string>

namespace bolt::differential {
namespace {

constexpr std::array<DecimalSeparator, 3> kWritingSeparators = {
    DecimalSeparator{U'.'}, DecimalSeparator{U','}, DecimalSeparator{U'\u066B'}};

// Runs `check` on random doubles (`default_count` unless the run says how many),
// each with random decimals and one of the separators, and expects it to have
// found no discrepancy.
template <class Check>
void over_random_writings(const char* what, std::size_t default_count, Check&& check) {
    const std::size_t count = case_count(default_count);
    const std::uint64_t seed = case_seed();
    report_cases(what, count, seed);
    Random random(seed);
    Discrepancies found;
    for (std::size_t i = 0; i < count; ++i) {
        const double value = random_double(random);
        const int decimals = random_decimals(random);
        check(value, decimals, kWritingSeparators[random() % kWritingSeparators.size()], found);
    }
    expect_none_found(found, count);
}

TEST(WritingAgainstReference, RandomDoublesOverManyMagnitudes) {
    over_random_writings("doubles", 200'000, check_writing);
}

// The caller's arithmetic may run in any rounding mode; the written text is
// the one rounding to nearest gives.
void check_under_every_rounding_mode(double value, int decimals, DecimalSeparator separator,
                                     Discrepancies& found) {
    const std::string nearest = write_fixed(value, decimals, separator);
    for (const RoundingMode& mode : kRoundingModes) {
        std::string written;
        {
            const ScopedRoundingMode scope(mode.mode);
            written = write_fixed(value, decimals, separator);
        }
        if (written != nearest) {
            found.push_back(std::to_string(value) + " with " + std::to_string(decimals) +
                            " decimals, rounding " + std::string(mode.name) + ": " + written +
                            " instead of " + nearest);
        }
    }
}

TEST(WritingUnderEveryRoundingMode, GivesTheTextOfRoundingToNearest) {
    over_random_writings("doubles in every rounding mode", 50'000, check_under_every_rounding_mode);
}

// whole + odd / 2^(decimals + 1): exactly half a unit of the last decimal, held
// exactly in binary, with at most 18 significant digits. The written text is
// the whole number of last-decimal units rounded up, by integer arithmetic.
std::string half_rounded_away(bool negative, std::uint64_t whole, std::uint64_t odd, int decimals) {
    std::uint64_t unit = 1;
    std::uint64_t five_power = 1;
    for (int i = 0; i < decimals; ++i) {
        unit *= 10;
        five_power *= 5;
    }
    // odd/2^(d+1) * 10^d = odd * 5^d / 2, which is (odd * 5^d - 1) / 2 + 1/2.
    const std::uint64_t units = whole * unit + (odd * five_power + 1) / 2;
    std::string digits = std::to_string(units);
    const auto places = static_cast<std::size_t>(decimals);
    if (digits.size() <= places) {
        digits.insert(0, places + 1 - digits.size(), '0');
    }
    std::string text = negative ? "-" : "";
    text += digits.substr(0, digits.size() - places);
    if (places > 0) {
        text += ',';
        text += digits.substr(digits.size() - places);
    }
    return text;
}

TEST(WritingAgainstReference, ExactHalvesRoundAwayFromZero) {
    // The largest whole part that keeps the half exact in binary and within 18 digits.
    constexpr std::array<std::uint64_t, 3> kWholeLimit = {
        std::uint64_t{1} << 52, std::uint64_t{1} << 51, 1'000'000'000'000'000};
    const std::size_t count = case_count(3'000);
    Random random(case_seed());
    const DecimalSeparator comma{U','};
    std::size_t tried = 0;
    Discrepancies found;
    for (int decimals = 0; decimals <= 2; ++decimals) {
        const std::uint64_t denominator = std::uint64_t{2} << decimals;
        for (std::size_t i = 0; i < 10'000 + count; ++i) {
            // Every whole part below 10000, then wholes from over the range.
            const std::uint64_t whole =
                i < 10'000 ? i : random() % kWholeLimit[static_cast<std::size_t>(decimals)];
            for (std::uint64_t odd = 1; odd < denominator; odd += 2) {
                for (const bool negative : {false, true}) {
                    const double magnitude =
                        static_cast<double>(whole) +
                        static_cast<double>(odd) / static_cast<double>(denominator);
                    const double value = negative ? -magnitude : magnitude;
                    const std::string expected = half_rounded_away(negative, whole, odd, decimals);
                    const std::string written = write_fixed(value, decimals, comma);
                    const std::string reference = reference_write(value, decimals, ",");
                    if (written != expected || reference != expected) {
                        found.push_back(std::string(negative ? "-" : "") + std::to_string(whole) +
                                        " " + std::to_string(odd) + "/" +
                                        std::to_string(denominator) + " with " +
                                        std::to_string(decimals) + " decimals: " + written +
                                        " (reference " + reference + "), expected " + expected);
                    }
                    ++tried;
                }
            }
        }
    }
    report_cases("exact halves", tried, case_seed());
    expect_none_found(found, tried);
}

} // namespace
} // namespace bolt::differential

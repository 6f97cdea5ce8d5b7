// Reading field texts against the independent acceptor and the extended
// reader, on random texts in and around the grammar, in every rounding mode.
#include "checks/number_text.h"
#include "tests/differential/case_budget.h"
#include "tests/differential/found_report.h"
#include "tests/differential/random_inputs.h"
#include "tests/differential/rounding_mode.h"

#include <array>
#include <bit>
#include <cfenv>
#include <cstdint>
#include <gtest/gtest.h>
#include <limits>
#include <ostream>
#include <sstream>
#include <string>

namespace bolt::differential {

// Names the mode in test output, where the test's parameter is shown.
void PrintTo(const RoundingMode& mode, std::ostream* out);
void PrintTo(const RoundingMode& mode, std::ostream* out) {
    *out << mode.name;
}

namespace {

class ReadingAgainstReference : public ::testing::TestWithParam<RoundingMode> {};

// The same texts in every mode: the reader must not depend on it.
TEST_P(ReadingAgainstReference, RandomTextsInAndAroundTheGrammar) {
    const std::size_t count = case_count(100'000);
    const std::uint64_t seed = case_seed();
    report_cases("texts", count, seed);
    Random random(seed);

    struct Tally {
        std::size_t outside_grammar = 0, numbers = 0, beyond_double = 0, beyond_extended = 0,
                    long_numbers = 0;
    } tally;
    Discrepancies found;
    for (std::size_t i = 0; i < count; ++i) {
        const DecimalSeparator separator = kSeparators[random() % kSeparators.size()];
        const std::string text = random_field_text(random, separator.utf8());
        const ReferenceReading reading = check_reading(text, separator, GetParam().mode, found);
        if (!reading.in_grammar) {
            ++tally.outside_grammar;
        } else if (reading.status == ReadStatus::Number) {
            ++tally.numbers;
            tally.long_numbers += reading.significant_digits > 19 ? 1 : 0;
        } else if (reading.status == ReadStatus::BeyondDoubleRange) {
            ++tally.beyond_double;
        } else {
            ++tally.beyond_extended;
        }
    }
    expect_none_found(found, count);
    std::cout << "[ tally    ] " << tally.outside_grammar << " outside the grammar, "
              << tally.numbers << " numbers (" << tally.long_numbers
              << " with more than 19 digits), " << tally.beyond_double << " beyond double, "
              << tally.beyond_extended << " beyond extended\n";
    if (count >= 10'000) {
        // Otherwise the texts have drifted away from what this test is for.
        EXPECT_GT(tally.outside_grammar, count / 10);
        EXPECT_GT(tally.numbers, count / 3);
        EXPECT_GT(tally.long_numbers, count / 100);
        EXPECT_GT(tally.beyond_double, count / 200);
        EXPECT_GT(tally.beyond_extended, count / 200);
    }
}

INSTANTIATE_TEST_SUITE_P(EveryRoundingMode, ReadingAgainstReference,
                         ::testing::ValuesIn(kRoundingModes),
                         [](const ::testing::TestParamInfo<RoundingMode>& mode_info) {
                             std::string name;
                             for (const char c : mode_info.param.name) {
                                 name += c == ' ' ? '_' : c;
                             }
                             return name;
                         });

// A plain text (digits and at most one separator, nineteen bytes at most, as
// most field texts are) is read by a shorter path than the full grammar's.
// The same number with a plus sign or an exponent of zero takes the full one;
// both readings must agree to the bit, in every rounding mode.
std::string random_plain_text(Random& random, char separator) {
    const std::size_t size = 1 + random() % 19;
    const std::size_t separator_at = random() % 3 == 0 ? size : random() % size;
    std::string text;
    for (std::size_t i = 0; i < size; ++i) {
        // Runs of zeros and nines reach the power-of-two edges and the carries;
        // now and then a second separator makes a text that is no number.
        const std::uint64_t kind = random() % 64;
        text += i == separator_at || kind == 0 ? separator
                : kind < 8                     ? '0'
                : kind < 16                    ? '9'
                                               : static_cast<char>('0' + random() % 10);
    }
    return text;
}

TEST(PlainTexts, ReadAsTheFullGrammarReadsThem) {
    // One-byte separators a locale might give, besides the full stop and comma.
    constexpr std::array<char32_t, 4> kOneByteSeparators = {U'.', U',', U'\'', U'/'};
    constexpr std::array<const char*, 15> kEdges = {"..",
                                                    "1.2.3",
                                                    "1..",
                                                    ".",
                                                    "0",
                                                    "5.",
                                                    ".5",
                                                    "0000000000000000001",
                                                    "0.000000000000000001",
                                                    "9007199254740992",
                                                    "9007199254740993",
                                                    "9999999999999999999",
                                                    "18446744073709551615",
                                                    "123456789012345678.",
                                                    "1.957"};
    const std::size_t count = case_count(50'000);
    const std::uint64_t seed = case_seed();
    report_cases("plain texts", count, seed);
    Random random(seed);

    Discrepancies found;
    const auto compare = [&](const std::string& text, DecimalSeparator separator, int mode) {
        const ScopedRoundingMode scope(mode);
        const ReadResult plain = read_number(text, separator);
        for (const std::string& general : {"+" + text, text + "e0", text + " "}) {
            const ReadResult read = read_number(general, separator);
            if (read.status != plain.status || std::bit_cast<std::uint64_t>(read.value) !=
                                                   std::bit_cast<std::uint64_t>(plain.value)) {
                std::ostringstream shown;
                shown << std::hexfloat << '"' << text << "\" reads " << plain.value << ", \""
                      << general << "\" reads " << read.value << " (mode " << mode << ")";
                found.push_back(shown.str());
            }
        }
    };
    for (const RoundingMode& mode : kRoundingModes) {
        for (const char* edge : kEdges) {
            compare(edge, DecimalSeparator{}, mode.mode);
        }
    }
    for (std::size_t i = 0; i < count; ++i) {
        const DecimalSeparator separator(kOneByteSeparators[random() % kOneByteSeparators.size()]);
        const std::string text =
            random_plain_text(random, static_cast<char>(separator.code_point()));
        compare(text, separator, kRoundingModes[random() % kRoundingModes.size()].mode);
    }
    expect_none_found(found, count);
}

// Texts whose digits do not scale exactly: in a directed rounding mode each
// still reads as its nearest double (the double of its extended value).
TEST(ReadingUnderDirectedRounding, InexactTextsKeepTheirNearestDouble) {
    struct Case {
        const char* text;
        double expected;
    };
    constexpr std::array kCases = {
        Case{"0.1", 0x1.999999999999ap-4},
        Case{"1.3", 0x1.4cccccccccccdp+0},
        Case{"0.439", 0x1.c189374bc6a7fp-2},
        Case{"1e-5", 0x1.4f8b588e368f1p-17},
        Case{"123456789012345678901234", 0x1.a249b1f10a06dp+76},
        Case{"1e300", 0x1.7e43c8800759cp+996},
        Case{"1e-320", 0x0.00000000007e8p-1022},
        Case{"1.7976931348623158e308", std::numeric_limits<double>::max()},
    };
    for (const RoundingMode& mode : kRoundingModes) {
        for (const Case& c : kCases) {
            ReadResult read;
            {
                const ScopedRoundingMode scope(mode.mode);
                read = read_number(c.text, DecimalSeparator{});
            }
            EXPECT_EQ(read.status, ReadStatus::Number) << c.text << " rounding " << mode.name;
            EXPECT_EQ(std::bit_cast<std::uint64_t>(read.value),
                      std::bit_cast<std::uint64_t>(c.expected))
                << c.text << " rounding " << mode.name << ": " << std::hexfloat << read.value
                << " instead of " << c.expected;
        }
    }
}

} // namespace
} // namespace bolt::differential

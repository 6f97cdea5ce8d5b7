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

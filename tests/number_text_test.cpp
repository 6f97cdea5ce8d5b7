#include "checks/number_text.h"
#include "tests/extended_reference.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cfenv>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <gtest/gtest.h>
#include <limits>
#include <random>
#include <string>
#include <string_view>
#include <vector>

namespace bolt {
namespace {

using namespace std::string_view_literals;

constexpr DecimalSeparator kFullStop{U'.'};
constexpr DecimalSeparator kComma{U','};
constexpr DecimalSeparator kArabic{U'\u066B'}; // ARABIC DECIMAL SEPARATOR, two bytes in UTF-8

constexpr double kDoubleMax = std::numeric_limits<double>::max();

// Doubles are compared bit for bit, so that -0.0 differs from 0.0 and the last
// bit counts.
std::uint64_t bits(double d) {
    return std::bit_cast<std::uint64_t>(d);
}

void expect_number(std::string_view text, DecimalSeparator sep, double expected) {
    const ReadResult r = read_number(text, sep);
    ASSERT_EQ(r.status, ReadStatus::Number);
    EXPECT_EQ(bits(r.value), bits(expected)) << std::hexfloat << r.value << " vs " << expected;
}

// `before`, then `count` times `c`, then `after`: the long texts below.
std::string run_of(std::string_view before, std::size_t count, char c,
                   std::string_view after = {}) {
    std::string text(before);
    text.append(count, c);
    text.append(after);
    return text;
}

// The exact decimal digits of m * 2^e, m given in decimal digits; for a
// negative e they are to be read with the exponent e (m * 5^-e * 10^e).
std::string exact_digits(std::string_view m, int e) {
    constexpr std::uint32_t kLimb = 1'000'000'000;
    std::vector<std::uint32_t> limbs; // least significant first
    for (std::size_t end = m.size(); end > 0;) {
        const std::size_t begin = end >= 9 ? end - 9 : 0;
        std::uint32_t limb = 0;
        for (std::size_t i = begin; i < end; ++i) {
            limb = limb * 10 + static_cast<std::uint32_t>(m[i] - '0');
        }
        limbs.push_back(limb);
        end = begin;
    }
    const std::uint32_t base = e < 0 ? 5 : 2;
    for (int left = e < 0 ? -e : e; left > 0; left -= 12) {
        std::uint64_t factor = 1;
        for (int i = 0; i < std::min(left, 12); ++i) {
            factor *= base;
        }
        std::uint64_t carry = 0;
        for (std::uint32_t& limb : limbs) {
            const std::uint64_t v = limb * factor + carry;
            limb = static_cast<std::uint32_t>(v % kLimb);
            carry = v / kLimb;
        }
        for (; carry != 0; carry /= kLimb) {
            limbs.push_back(static_cast<std::uint32_t>(carry % kLimb));
        }
    }
    std::string digits = std::to_string(limbs.back());
    for (std::size_t i = limbs.size() - 1; i-- > 0;) {
        const std::string limb = std::to_string(limbs[i]);
        digits.append(9 - limb.size(), '0');
        digits += limb;
    }
    return digits;
}

void expect_as_extended_reader(const std::string& text) {
    const ReadResult expected = extended_then_double(text);
    const ReadResult r = read_number(text, kFullStop);
    ASSERT_EQ(r.status, expected.status);
    if (expected.status == ReadStatus::Number) {
        EXPECT_EQ(bits(r.value), bits(expected.value))
            << std::hexfloat << r.value << " vs " << expected.value;
    }
}

TEST(ReadNumber, RejectsTextsOutsideTheGrammar) {
    constexpr std::array kTexts = {
        ""sv,
        "   "sv,
        "-"sv,
        "+"sv,
        " - "sv,
        "1,5"sv,
        "1 000"sv,
        "1 .5"sv,
        "\t1"sv,
        "1\t"sv,
        "1\n"sv,
        "1\0"sv,
        "\0"sv,
        "- 1"sv,
        "+-1"sv,
        "--1"sv,
        "1-"sv,
        "1.5."sv,
        "1..5"sv,
        "e5"sv,
        "E"sv,
        "-e5"sv,
        "1e5e"sv,
        "1e++5"sv,
        "1e5.5"sv,
        "1 e3"sv,
        "0x10"sv,
        "inf"sv,
        "-inf"sv,
        "nan"sv,
        "1_000"sv,
        "1'000"sv,
        "\u0661"sv,       // ARABIC-INDIC DIGIT ONE
        "\u00A01"sv,      // a no-break space is no blank
        "\xEF\xBC\x91"sv, // FULLWIDTH DIGIT ONE
    };
    for (const std::string_view text : kTexts) {
        SCOPED_TRACE(testing::PrintToString(std::string(text)));
        EXPECT_EQ(read_number(text, kFullStop).status, ReadStatus::NotANumber);
    }
}

TEST(ReadNumber, ReadsTextsInTheGrammar) {
    struct Case {
        std::string_view text;
        double expected;
    };
    constexpr std::array kCases = {
        Case{"0", 0.0},
        Case{" 12 ", 12.0},
        Case{"   +7", 7.0},
        Case{"5.", 5.0},
        Case{".5", 0.5},
        Case{"-.5", -0.5},
        Case{".", 0.0},
        Case{"-.", -0.0},
        Case{"+.e", 0.0},
        Case{"-0", -0.0},
        Case{"-0.000", -0.0},
        Case{"0e4999", 0.0},
        Case{"1e3", 1000.0},
        Case{"1E3", 1000.0},
        Case{"1e+3", 1000.0},
        Case{"25e-2", 0.25},
        Case{"1e", 1.0},
        Case{"1e+", 1.0},
        Case{"1E-", 1.0},
        Case{"007.250", 7.25},
        Case{"0.1", 0x1.999999999999ap-4},
        Case{"123456789012345678", 123456789012345678.0},
        Case{"9007199254740993", 9007199254740992.0}, // 2^53 + 1: ties to even
        Case{"1e22", 1e22},
        Case{"1e23", 0x1.52d02c7e14af6p+76},
        Case{"1.7976931348623158e308", kDoubleMax},
        Case{"2.2250738585072014e-308", 0x1p-1022},
        Case{"4.9406564584124654e-324", 0x0.0000000000001p-1022},
        Case{"2.4703282292062328e-324", 0x0.0000000000001p-1022}, // just above half of it
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(testing::PrintToString(std::string(c.text)));
        expect_number(c.text, kFullStop, c.expected);
    }
}

TEST(ReadNumber, RangeLimits) {
    struct Case {
        std::string_view text;
        ReadStatus status;
        double value; // for Number only
    };
    constexpr std::array kCases = {
        Case{"1e400", ReadStatus::BeyondDoubleRange, 0.0},
        Case{"-1e400", ReadStatus::BeyondDoubleRange, 0.0},
        Case{"1.7976931348623159e308", ReadStatus::BeyondDoubleRange, 0.0},
        Case{"1e4932", ReadStatus::BeyondDoubleRange, 0.0},
        // The extended overflow threshold is 1.18973149535723176505351...e4932.
        Case{"1.189731495357231765053e4932", ReadStatus::BeyondDoubleRange, 0.0},
        Case{"1.189731495357231765054e4932", ReadStatus::NotANumber, 0.0},
        Case{"-1.2e4932", ReadStatus::NotANumber, 0.0},
        Case{"1e4999", ReadStatus::NotANumber, 0.0},
        Case{"1e-400", ReadStatus::Number, 0.0},
        Case{"-1e-400", ReadStatus::Number, -0.0},
        Case{"2.4703282292062327e-324", ReadStatus::Number, 0.0}, // just below half of the least
        Case{"1e-4999", ReadStatus::Number, 0.0},
        Case{"-1e-4999", ReadStatus::Number, -0.0},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(testing::PrintToString(std::string(c.text)));
        const ReadResult r = read_number(c.text, kFullStop);
        ASSERT_EQ(r.status, c.status);
        if (c.status == ReadStatus::Number) {
            EXPECT_EQ(bits(r.value), bits(c.value));
        }
    }
}

TEST(ReadNumber, ExponentDigitsAreTakenWhileBelow500) {
    struct Case {
        std::string_view text;
        ReadStatus status;
    };
    constexpr std::array kCases = {
        Case{"1e500", ReadStatus::BeyondDoubleRange}, // 5, 50, 500
        Case{"1e0500", ReadStatus::BeyondDoubleRange},
        Case{"1e4999", ReadStatus::NotANumber},  // 499 is below, so 4999 is read: beyond extended
        Case{"1e5000", ReadStatus::NotANumber},  // a digit is left over after 500
        Case{"1e-5000", ReadStatus::NotANumber}, // likewise below
        Case{"1e50000", ReadStatus::NotANumber},
        Case{"1e0000000000308", ReadStatus::Number}, // zeros never reach the limit
        Case{"1e-0000000000308", ReadStatus::Number},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(testing::PrintToString(std::string(c.text)));
        EXPECT_EQ(read_number(c.text, kFullStop).status, c.status);
    }
    expect_number("1e0000000000308", kFullStop, 1e308);
}

TEST(ReadNumber, TheSeparatorIsTheOneGiven) {
    expect_number("1,5", kComma, 1.5);
    expect_number(",5", kComma, 0.5);
    expect_number(" -1,5e3 ", kComma, -1500.0);
    expect_number("1\u066B5", kArabic, 1.5);
    expect_number("\u066B", kArabic, 0.0);
    constexpr std::array kRejected = {
        std::pair{"1.5"sv, kComma},
        std::pair{"1,5,"sv, kComma},
        std::pair{"1.5"sv, kArabic},
        std::pair{"1,5"sv, kArabic},
        std::pair{"1\xD9"sv, kArabic}, // the separator cut short
        std::pair{"1\xD9"
                  "5"sv,
                  kArabic},                         // likewise, a digit after its first byte
        std::pair{"\u0661\u066B\u0665"sv, kArabic}, // digits other than 0-9
    };
    for (const auto& [text, sep] : kRejected) {
        SCOPED_TRACE(testing::PrintToString(std::string(text)));
        EXPECT_EQ(read_number(text, sep).status, ReadStatus::NotANumber);
    }
}

TEST(ReadNumber, RoundsInExtendedThenToDouble) {
    // The nearest double would be 0x1.11d89a8b5c143p-12; rounding to extended
    // first lands exactly halfway and the tie goes to the even neighbour.
    expect_number("0.00026116", kFullStop, 0x1.11d89a8b5c142p-12);
    expect_as_extended_reader("0.00026116");

    // 10^28 is no longer exact in extended; scaling by a rounded power of ten
    // would land on the double below.
    expect_number("874263552495972511e28", kFullStop, 0x1.880888ad5e5b1p+152);

    // Halfway between two extended values above 1 + 2^-53: the tie goes to the
    // even one, 1 + 2^-53, which is halfway between doubles and goes to 1.
    const std::string halfway =
        "1.0000000000000001110765125711399292640635394491255283355712890625";
    expect_number(halfway, kFullStop, 1.0);
    // Trailing zeros change nothing; a non-zero digit far beyond any kept
    // digit lifts it over the extended halfway point, and then over the double one.
    expect_number(run_of(halfway, 6000, '0'), kFullStop, 1.0);
    expect_number(run_of(halfway, 6000, '0', "1"), kFullStop, 0x1.0000000000001p0);
    expect_as_extended_reader(run_of(halfway, 6000, '0', "1"));
}

// Rounding boundaries with many significant digits: each is read exactly,
// then a hair to one side of it.
TEST(ReadNumber, DecidesOnEveryDigitThatCanMatter) {
    // 2^-1075 + 2^-1139, 816 digits: halfway between 2^-1075 and the next
    // extended value. The tie goes to 2^-1075, halfway to the least double,
    // and so to zero; anything above goes to the least double.
    const std::string least = exact_digits("18446744073709551617", -1139);
    ASSERT_EQ(least.size(), 816u);
    expect_number(least + "e-1139", kFullStop, 0.0);
    expect_number(least + "1e-1140", kFullStop, 0x0.0000000000001p-1022);
    expect_as_extended_reader(least + "e-1139");
    expect_as_extended_reader(least + "1e-1140");

    // (2^65 - 1) * 2^16319, 4933 digits: halfway between the largest extended
    // value and 2^16384. The tie goes to the even 2^16384, beyond the extended
    // range; anything below stays the largest extended value.
    std::string overflow = exact_digits("36893488147419103231", 16319);
    ASSERT_EQ(overflow.size(), 4933u);
    EXPECT_EQ(read_number(overflow, kFullStop).status, ReadStatus::NotANumber);
    --overflow.back(); // the last digit is even and not 0
    EXPECT_EQ(read_number(overflow, kFullStop).status, ReadStatus::BeyondDoubleRange);
}

TEST(ReadNumber, LongTexts) {
    expect_number(run_of("", 1000, '0', "1.5"), kFullStop, 1.5);
    expect_number(run_of("0.", 399, '0', "15e400"), kFullStop, 1.5);
    expect_number(run_of("0.", 1000, '0', "1e400"), kFullStop, 0.0);
    expect_number(run_of("1", 300, '0', "e-300"), kFullStop, 1.0);
    expect_number(run_of("-1.", 100000, '0'), kFullStop, -1.0);
    expect_number(run_of("-1.", 100000, '0', "1"), kFullStop, -1.0);
    EXPECT_EQ(read_number(run_of("1", 400, '0'), kFullStop).status, ReadStatus::BeyondDoubleRange);
    EXPECT_EQ(read_number(run_of("1", 100000, '0'), kFullStop).status, ReadStatus::NotANumber);
    EXPECT_EQ(read_number(std::string(100000, ' '), kFullStop).status, ReadStatus::NotANumber);
    EXPECT_EQ(read_number(run_of("", 100000, '1', "x"), kFullStop).status, ReadStatus::NotANumber);
    expect_as_extended_reader(run_of("0.", 100000, '3'));
    expect_as_extended_reader(run_of("0.", 100000, '9'));
}

TEST(ReadNumber, AgreesWithTheExtendedReaderOnRandomTexts) {
    std::mt19937_64 random(20240611);
    const auto below = [&](unsigned n) { return static_cast<unsigned>(random() % n); };
    for (int i = 0; i < 4000; ++i) {
        // Mostly short texts for the fast path, some with many digits or a
        // large exponent for the other.
        std::string text;
        if (below(4) == 0) {
            text += '-';
        }
        const unsigned digits = 1 + (below(5) == 0 ? below(40) : below(19));
        const unsigned point = below(digits + 1);
        for (unsigned d = 0; d < digits; ++d) {
            if (d == point) {
                text += '.';
            }
            text += static_cast<char>('0' + below(10));
        }
        switch (below(3)) {
        case 0:
            break;
        case 1:
            text += 'e';
            text += std::to_string(static_cast<int>(below(61)) - 30);
            break;
        default:
            text += 'e';
            text += std::to_string(static_cast<int>(below(700)) - 350);
            break;
        }
        SCOPED_TRACE(text);
        expect_as_extended_reader(text);
    }
}

// The grammar is integer work and the exact values need no rounding, so the
// floating-point rounding mode changes neither.
TEST(ReadNumber, OtherRoundingModesLeaveTheGrammarAlone) {
    const int saved = std::fegetround();
    for (const int mode : {FE_UPWARD, FE_DOWNWARD, FE_TOWARDZERO}) {
        ASSERT_EQ(std::fesetround(mode), 0);
        for (const std::string_view text : {""sv, "1,5"sv, "e5"sv, "1e5000"sv, "0x10"sv}) {
            EXPECT_EQ(read_number(text, kFullStop).status, ReadStatus::NotANumber) << text;
        }
        EXPECT_EQ(read_number("1e400", kFullStop).status, ReadStatus::BeyondDoubleRange);
        EXPECT_EQ(read_number("1e-400", kFullStop).status, ReadStatus::Number);
        EXPECT_EQ(read_number(run_of("1", 21, '0'), kFullStop).value, 1e21);
        EXPECT_EQ(read_number(" -0.25e1 ", kFullStop).value, -2.5);
        EXPECT_EQ(read_number("1e22", kFullStop).value, 1e22);
        EXPECT_TRUE(std::signbit(read_number("-0", kFullStop).value));
    }
    std::fesetround(saved);
}

TEST(WriteFixed, RoundsHalvesAwayFromZeroOnEighteenDigits) {
    struct Case {
        double value;
        int decimals;
        std::string_view expected;
    };
    // Each value's 18 significant digits decide; they are noted where they
    // differ from the short decimal.
    constexpr std::array kCases = {
        Case{2.125, 2, "2.13"},
        Case{2.25, 1, "2.3"},
        Case{122.5, 0, "123"},
        Case{136.5, 0, "137"},
        Case{178.5, 0, "179"},
        Case{2.5, 0, "3"},
        Case{-1.5, 0, "-2"},
        Case{0.5, 0, "1"},
        Case{-0.5, 0, "-1"},
        Case{0.125, 2, "0.13"},
        Case{2.607852, 2, "2.61"},
        Case{1.005, 2, "1.00"},      // 1.00499999999999989
        Case{9.995, 2, "9.99"},      // 9.99499999999999922
        Case{0.995, 2, "0.99"},      // 0.994999999999999996
        Case{0.0195, 3, "0.020"},    // below half in binary, exactly half in 18 digits
        Case{1.0585, 3, "1.059"},    // likewise
        Case{1.5e-7, 6, "0.000000"}, // 1.49999999999999993e-7
        Case{99.95, 1, "100.0"},     // 99.9500000000000028
        Case{9.9999, 0, "10"},
        Case{999.9996, 3, "1000.000"}, // 999.999599999999987
        Case{0.05, 1, "0.1"},
        Case{0.1, 17, "0.10000000000000001"},
        Case{123456789.125, 2, "123456789.13"},
        Case{999999999999999872.0, 0, "999999999999999872"},
        Case{999999999999999872.0, 2, "999999999999999872.00"},
        Case{0.0, 2, "0.00"},
        Case{-0.0, 2, "0.00"},
        Case{0.0, 0, "0"},
        Case{-0.004, 2, "0.00"},
        Case{-0.005, 2, "-0.01"}, // -0.00500000000000000010
        Case{0x0.0000000000001p-1022, 17, "0.00000000000000000"},
        Case{-1234.5678, 3, "-1234.568"},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(testing::PrintToString(c.value) + " to " + std::to_string(c.decimals));
        EXPECT_EQ(write_fixed(c.value, c.decimals, kFullStop), c.expected);
    }
}

TEST(WriteFixed, LargeMagnitudesAndNonFiniteValues) {
    struct Case {
        double value;
        std::string_view expected;
    };
    constexpr std::array kCases = {
        Case{1e18, "1E18"},
        Case{1.5e20, "1.5E20"},
        Case{-1.5e20, "-1.5E20"},
        // -2.5e30 is no double; the nearest one has these 18 digits.
        Case{-2.5e30, "-2.49999999999999991E30"},
        Case{kDoubleMax, "1.79769313486231571E308"},
        Case{std::numeric_limits<double>::infinity(), "INF"},
        Case{-std::numeric_limits<double>::infinity(), "-INF"},
        Case{std::numeric_limits<double>::quiet_NaN(), "NAN"},
        Case{-std::numeric_limits<double>::quiet_NaN(), "NAN"},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(testing::PrintToString(c.value));
        // The decimals do not apply to these forms.
        EXPECT_EQ(write_fixed(c.value, 2, kFullStop), c.expected);
        EXPECT_EQ(write_fixed(c.value, 0, kFullStop), c.expected);
    }
}

TEST(WriteFixed, WritesTheSeparatorGiven) {
    EXPECT_EQ(write_fixed(2.125, 2, kComma), "2,13");
    EXPECT_EQ(write_fixed(-0.004, 2, kComma), "0,00");
    EXPECT_EQ(write_fixed(1.5e20, 2, kComma), "1,5E20");
    EXPECT_EQ(write_fixed(2.125, 2, kArabic), "2\u066B13");
    EXPECT_EQ(write_fixed(2.125, 0, kArabic), "2");
    EXPECT_EQ(write_fixed(2.125, 2, DecimalSeparator{U'\U0001D15F'}), "2\U0001D15F13");
}

TEST(WriteFixed, LongestTextsFitTheRoomGiven) {
    const DecimalSeparator four_bytes{U'\U0001D15F'};
    const std::array kValues = {-999999999999999872.0, -kDoubleMax, -0x1.fffffffffffffp-1023};
    for (const double value : kValues) {
        std::array<char, kWrittenNumberCapacity + 1> room;
        room.fill('#');
        const std::size_t size = write_fixed_to(room.data(), value, 17, four_bytes);
        EXPECT_LE(size, kWrittenNumberCapacity);
        EXPECT_EQ(room[size], '#');
        EXPECT_EQ(std::string_view(room.data(), size), write_fixed(value, 17, four_bytes));
    }
    EXPECT_EQ(write_fixed(-999999999999999872.0, 17, four_bytes),
              "-999999999999999872\U0001D15F00000000000000000");
}

TEST(NumberText, WrittenTextsReadBack) {
    for (const DecimalSeparator sep : {kFullStop, kComma, kArabic}) {
        for (const double value : {2.125, -0.004, 1.5e20, 999999999999999872.0, -1234.5678}) {
            const std::string text = write_fixed(value, 2, sep);
            SCOPED_TRACE(text);
            const ReadResult r = read_number(text, sep);
            ASSERT_EQ(r.status, ReadStatus::Number);
            EXPECT_EQ(write_fixed(r.value, 2, sep), text);
        }
    }
}

// The shortest text of a value, written in place: what the standard shortest
// form gives, the point replaced by the separator, whatever its length.
TEST(WriteShortest, IsTheStandardShortestFormWithTheSeparatorGiven) {
    std::vector<double> values = {0.0,
                                  -0.0,
                                  1.0,
                                  0.5,
                                  -2.5,
                                  3.2156920618376077,
                                  1e300,
                                  -1e-300,
                                  1e21,
                                  1e-7,
                                  123456789012345680.0,
                                  std::numeric_limits<double>::max(),
                                  -std::numeric_limits<double>::max(),
                                  std::numeric_limits<double>::min(),
                                  std::numeric_limits<double>::denorm_min()};
    std::mt19937_64 bits(16);
    for (int i = 0; i < 20000; ++i) {
        const double value = std::bit_cast<double>(bits());
        if (std::isfinite(value)) {
            values.push_back(value);
        }
    }
    for (int exponent = -30; exponent <= 30; ++exponent) {
        const double power = std::pow(10.0, exponent);
        values.insert(values.end(),
                      {power, std::nextafter(power, 0.0), std::nextafter(power, 2 * power)});
    }
    for (const char32_t separator : {U'.', U',', U'·', U'\U0001F529'}) {
        const DecimalSeparator decimal(separator);
        for (const double value : values) {
            std::array<char, 64> standard;
            std::string expected(
                standard.data(),
                std::to_chars(standard.data(), standard.data() + standard.size(), value).ptr);
            if (const std::size_t point = expected.find('.'); point != std::string::npos) {
                expected.replace(point, 1, decimal.utf8());
            }
            std::array<char, kShortestNumberCapacity> written;
            EXPECT_EQ(
                std::string_view(written.data(), write_shortest_to(written.data(), value, decimal)),
                expected)
                << value;
        }
    }
}

} // namespace
} // namespace bolt

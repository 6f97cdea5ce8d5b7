// Rounding a double to significant digits or to whole units, on its exact value.
#include "checks/significant_digits.h"

#include <cmath>
#include <cstdint>
#include <gtest/gtest.h>
#include <limits>
#include <random>
#include <string>

namespace bolt {
namespace {

constexpr DecimalSeparator kFullStop{U'.'};
constexpr DecimalSeparator kComma{U','};
constexpr Rounding kNearest = Rounding::ToNearest;
constexpr Rounding kUp = Rounding::Upward;
constexpr Rounding kDown = Rounding::Downward;

struct RoundingCase {
    double value;
    int at; // significant digits, or the power of ten of the last digit kept
    Rounding rounding;
    const char* written;
};

TEST(SignificantDigits, WritesTheExactValueRoundedAsAsked) {
    const RoundingCase cases[] = {
        // The worked examples: decided on the double, not on a shorter copy.
        {122.80799999999999, 5, kNearest, "122.81"},
        {3339.0346915617392, 5, kNearest, "3339"}, // "3339.0": the zero says nothing
        {123456, 5, kNearest, "123460"},
        {0.000123456, 5, kNearest, "0.00012346"},
        // Exact halves go away from zero to nearest; the directions ignore them.
        {1.0625, 4, kNearest, "1.063"},
        {-1.0625, 4, kNearest, "-1.063"},
        {1.0625, 4, kUp, "1.063"},
        {1.0625, 4, kDown, "1.062"},
        {-1.0625, 4, kUp, "-1.062"},
        {-1.0625, 4, kDown, "-1.063"},
        {12.3125, 5, kNearest, "12.313"},
        // Just off a half, the exact value decides: the double nearest 2.675
        // lies below it, the one nearest 2.345 above.
        {2.675, 3, kNearest, "2.67"},
        {2.345, 3, kNearest, "2.35"},
        // The double nearest 0.3 lies below 0.3, the one nearest 0.1 above 0.1.
        {0.3, 4, kDown, "0.2999"},
        {0.3, 4, kUp, "0.3"},
        {0.1, 4, kUp, "0.1001"},
        {0.1, 4, kDown, "0.1"},
        {-0.55921, 4, kUp, "-0.5592"},
        {-0.55921, 4, kDown, "-0.5593"},
        {-1103.3, 5, kNearest, "-1103.3"},
        // A carry moves the point, or the exponent.
        {9.99996, 5, kNearest, "10"},
        {99999.5, 5, kNearest, "100000"},
        {9.991, 3, kUp, "10"},
        {-9.991, 3, kDown, "-10"},
        {9.991, 3, kDown, "9.99"},
        {9.99e8, 2, kUp, "1E9"},
        // Zero, and what rounds to it, has no sign.
        {0.0, 5, kNearest, "0"},
        {-0.0, 5, kDown, "0"},
        {4160, 5, kNearest, "4160"},
        {1.326, 5, kNearest, "1.326"},
        // An exponent form from 1e9 on and below 1e-5.
        {1.2345678e12, 5, kNearest, "1.2346E12"},
        {-1.2345678e12, 5, kDown, "-1.2346E12"},
        {2e-7, 5, kNearest, "2E-7"},
        {1e9, 5, kNearest, "1E9"},
        {999999999, 9, kNearest, "999999999"},
        {1e-5, 5, kNearest, "0.00001"},
        {9.99999e-6, 5, kNearest, "0.00001"}, // rounded into plain digits
        {9.99999e-6, 5, kDown, "9.9999E-6"},
        {std::numeric_limits<double>::denorm_min(), 3, kNearest, "4.94E-324"},
        {std::numeric_limits<double>::max(), 4, kUp, "1.798E308"},
        // One digit at least, however few are asked.
        {0.0625, 0, kNearest, "0.06"},
        {INFINITY, 5, kDown, "INF"},
        {-INFINITY, 5, kUp, "-INF"},
        {NAN, 5, kNearest, "NAN"},
    };
    for (const RoundingCase& c : cases) {
        EXPECT_EQ(write_significant(c.value, c.at, kFullStop, c.rounding), c.written) << c.written;
    }
    EXPECT_EQ(write_significant(1.326, 5, kComma), "1,326");
    EXPECT_EQ(write_significant(1.2345678e12, 5, kComma), "1,2346E12");
    // A separator of two bytes, the Arabic decimal separator.
    EXPECT_EQ(write_significant(0.0625, 1, DecimalSeparator{U'\u066B'}),
              std::string("0\xD9\xAB") + "06");
}

TEST(SignificantDigits, RoundsToAPlaceOfDigits) {
    const RoundingCase cases[] = {
        {62192.685681864365, 0, kNearest, "62193"},
        {62192.685681864365, 0, kDown, "62192"},
        {3654.9, 0, kDown, "3654"},
        {3654.1, 0, kUp, "3655"},
        {3654.5, 0, kNearest, "3655"}, // a half away from zero, not to even
        {-3654.5, 0, kNearest, "-3655"},
        {2.0, 0, kUp, "2"}, // exact already
        {0.5, 0, kNearest, "1"},
        {0.3, 0, kNearest, "0"},
        {0.3, 0, kUp, "1"},
        {0.3, 0, kDown, "0"},
        {-0.3, 0, kDown, "-1"},
        {-0.3, 0, kUp, "0"},
        {0.04, 0, kNearest, "0"}, // below a tenth of a unit
        {0.04, 0, kUp, "1"},
        {184000.4, 2, kUp, "184100"},
        {65.656174520610065, -2, kDown, "65.65"},
        {65.656174520610065, -2, kUp, "65.66"},
        {99.996, -2, kNearest, "100"},
    };
    for (const RoundingCase& c : cases) {
        EXPECT_EQ(
            write_digits(rounded_to_place(exact_digits(c.value), c.at, c.rounding), kFullStop),
            c.written)
            << c.value << " at 10^" << c.at;
    }
}

TEST(SignificantDigits, ExactDigitsAreEveryDigitOfTheDouble) {
    const DecimalDigits tenth = exact_digits(0.1);
    EXPECT_EQ(tenth.digits, "1000000000000000055511151231257827021181583404541015625");
    EXPECT_EQ(tenth.exponent, -1);
    EXPECT_FALSE(tenth.negative);
    const DecimalDigits half = exact_digits(-122.5);
    EXPECT_EQ(half.digits, "1225");
    EXPECT_EQ(half.exponent, 2);
    EXPECT_TRUE(half.negative);
    EXPECT_TRUE(exact_digits(-0.0).zero());
    EXPECT_FALSE(exact_digits(-0.0).negative);
    EXPECT_EQ(exact_digits(std::numeric_limits<double>::denorm_min()).digits.size(), 751U);
}

TEST(SignificantDigits, TheNotationSaysWhereTheExponentFormBeginsAndWhichZerosTell) {
    Notation factor;
    factor.least_digits = 5;
    EXPECT_EQ(write_digits(exact_digits(2.0), kFullStop, factor), "2.0000");
    EXPECT_EQ(write_digits(exact_digits(0.0), kComma, factor), "0,0000");
    EXPECT_EQ(write_digits(exact_digits(-0.5), kFullStop, factor), "-0.50000");
    EXPECT_EQ(write_digits(exact_digits(1.5e20), kFullStop, factor), "1.5000E20");
    const Notation wide{15, -6, 'e', 0};
    EXPECT_EQ(write_significant(1.2345678e12, 4, kFullStop, kNearest, wide), "1235000000000");
    EXPECT_EQ(write_significant(1.2345678e15, 4, kFullStop, kNearest, wide), "1.235e15");
    EXPECT_EQ(write_significant(3.2e-6, 4, kComma, kNearest, wide), "0,0000032");
    EXPECT_EQ(write_significant(3.2e-9, 4, kFullStop, kNearest, wide), "3.2e-9");
}

// Downward and upward bracket the exact value, and the nearest is one of the
// two: each text, read back, lies on its side of the double, which is what
// makes a limit rounded toward its safe side safe to type.
TEST(SignificantDigits, DirectedTextsReadBackOnTheirSideOfTheDouble) {
    std::mt19937_64 random(20261222);
    std::uniform_real_distribution<double> decades(-12.0, 12.0);
    for (int i = 0; i < 20000; ++i) {
        const double value =
            std::copysign(std::pow(10.0, decades(random)), (random() & 1) != 0 ? 1.0 : -1.0);
        const int digits = 1 + static_cast<int>(random() % 17);
        const std::string down = write_significant(value, digits, kFullStop, kDown);
        const std::string up = write_significant(value, digits, kFullStop, kUp);
        const std::string nearest = write_significant(value, digits, kFullStop, kNearest);
        SCOPED_TRACE(std::to_string(digits) + " digits of " + std::to_string(value));
        EXPECT_LE(read_number(down, kFullStop).value, value) << down;
        EXPECT_GE(read_number(up, kFullStop).value, value) << up;
        EXPECT_TRUE(nearest == down || nearest == up) << nearest;
        if (down == up) { // the double is exact at these digits
            EXPECT_EQ(read_number(down, kFullStop).value, value) << down;
        }
    }
}

} // namespace
} // namespace bolt

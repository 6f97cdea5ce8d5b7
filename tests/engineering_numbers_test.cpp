// The figures of a calculation report as an engineer writes them.
#include "report/engineering_numbers.h"

#include <cmath>
#include <gtest/gtest.h>

namespace bolt::report {
namespace {

struct SignificantCase {
    double value;
    const char* written;
};

TEST(EngineeringNumbers, HeldValuesToFiveSignificantDigits) {
    const SignificantCase cases[] = {
        {122.80799999999999, "122.81"}, // the head's torque as held
        {3339.0346915617392, "3339"},   // 3339.0: the zero after the point says nothing
        {4160, "4160"},
        {1.326, "1.326"},
        {130000, "130000"},
        {123456, "123460"},
        {0.000123456, "0.00012346"},
        {1.2345678e12, "1.2346E12"},
        {2e-7, "2E-7"},
        {-1103.3, "-1103.3"},
        {9.99996, "10"}, // the carry moves the point
        {99999.5, "100000"},
        {12.3125, "12.313"}, // an exact half goes away from zero
        {-12.3125, "-12.313"},
        {0.0, "0"},
        {-0.0, "0"},
        {INFINITY, "INF"},
    };
    for (const SignificantCase& c : cases) {
        EXPECT_EQ(write_significant(c.value, kHeldValueDigits, DecimalSeparator{}), c.written)
            << c.written;
    }
    EXPECT_EQ(write_significant(1.326, 5, DecimalSeparator{U','}), "1,326");
    EXPECT_EQ(write_significant(1.2345678e12, 5, DecimalSeparator{U','}), "1,2346E12");
}

struct FactorCase {
    double factor;
    const char* threshold;
    const char* written;
    Relation relation;
};

TEST(EngineeringNumbers, AFactorShowsOnWhichSideOfItsThresholdItLies) {
    const FactorCase cases[] = {
        {2.6078495, "2", "2.6078", Relation::Above},
        {1.6999895, "1.7", "1.69999", Relation::Below}, // never "1.7000"
        {1.7000184, "1.7", "1.70002", Relation::Above},
        {1.7, "1.7", "1.69999999999999996", Relation::Below}, // the double nearest 1.7 is below it
        {std::nextafter(1.7, 2.0), "1.7", "1.7000000000000002", Relation::Above},
        {1.97997, "1.7", "1.9800",
         Relation::Above}, // trailing zeros kept: they are the digits shown
        {2.0, "2", "2.0000", Relation::Equal},
        {3.0000134, "3", "3.00001", Relation::Above},
        {-0.5, "2", "-0.50000", Relation::Below},
        {0.0, "-1", "0.0000", Relation::Above},
    };
    for (const FactorCase& c : cases) {
        const FactorText text = write_factor_against(c.factor, c.threshold, DecimalSeparator{});
        EXPECT_EQ(text.digits, c.written) << c.written;
        EXPECT_EQ(text.relation, c.relation) << c.written;
    }
    // Against a typed required factor, compared as held.
    // Equal, it takes the threshold's digits: "2.6370 = 2.637039947384336"
    // would be an equation that does not hold.
    const FactorText equal = write_factor_against(2.637039947384336, 2.637039947384336, {});
    EXPECT_EQ(equal.digits, "2.637039947384336");
    EXPECT_EQ(equal.relation, Relation::Equal);
    const FactorText above = write_factor_against(2.637039947384336, 2.637039947384335, {});
    EXPECT_EQ(above.digits, "2.63704"); // already above the typed 2.637039947384335
    EXPECT_EQ(above.relation, Relation::Above);
    EXPECT_EQ(write_factor_against(1.6999895, "1.7", DecimalSeparator{U','}).digits, "1,69999");
}

TEST(EngineeringNumbers, ExactTextReadsBackToTheSameDouble) {
    EXPECT_EQ(exact_text(122.80799999999999), "122.80799999999999");
    EXPECT_EQ(exact_text(4160), "4160");
    EXPECT_EQ(exact_text(0.1 + 0.2), "0.30000000000000004");
}

} // namespace
} // namespace bolt::report

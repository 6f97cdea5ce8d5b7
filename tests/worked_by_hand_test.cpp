// A step's substitution worked by hand as a reviewer works it, and the digits
// its values need for the written result to come out.
#include "checks/significant_digits.h"
#include "report/worked_by_hand.h"

#include <cmath>
#include <gtest/gtest.h>
#include <map>
#include <string>

namespace bolt::report {
namespace {

using Values = std::map<std::string, double, std::less<>>;

// The returned lookup holds a reference to the map, so the map must outlive it. A symbol the map
// lacks gives nullopt, not zero.
std::function<std::optional<double>(std::string_view)> from(const Values& values) {
    return [&values](std::string_view symbol) -> std::optional<double> {
        const auto found = values.find(symbol);
        return found == values.end() ? std::nullopt : std::optional(found->second);
    };
}

TEST(WorkedByHand, WorksAFormulaLeftToRightWithItsPowersAndBrackets) {
    const Values values{{"D_h", 97.5},   {"p", 1.326}, {"Q0", 9285.7}, {"S", 1331},
                        {"P_b", 2399.5}, {"C", 98.18}, {"A", 43.96},   {"M_d", 130.97}};
    // Cases that a wrong grouping would change: 8 / 4 / 2 taken from the right gives 4, not 1, and
    // −2² + 10 with the sign squared gives 14, not 6.
    const struct {
        const char* formula;
        double expected;
    } cases[] = {
        {"(D_h / 2)² × π × p", 48.75 * 48.75 * 3.141592653589793 * 1.326},
        {"(Q0 − S) / P_b", (9285.7 - 1331) / 2399.5},
        {"8 / 4 / 2", 1},
        {"2 × 3 + 4 × 5", 26},
        {"−2² + 10", 6}, // a sign takes the power after it
        {"((C / 2)² − (A / 2)²) × (1.5 × M_d / 0.2) / ((C / 2)³ − (A / 2)³) × 1000",
         ((49.09 * 49.09) - (21.98 * 21.98)) * (1.5 * 130.97 / 0.2) /
             ((49.09 * 49.09 * 49.09) - (21.98 * 21.98 * 21.98)) * 1000},
    };
    for (const auto& c : cases) {
        const std::optional<double> worked = work_by_hand(c.formula, from(values));
        ASSERT_TRUE(worked) << c.formula;
        // The tolerance is relative, only a few rounding steps of a double, so the expected values
        // are written in the formula's own order of operations.
        EXPECT_NEAR(*worked, c.expected, std::fabs(c.expected) * 1e-15) << c.formula;
    }
    // In turn: a symbol without a value, an unclosed bracket, a missing right operand, and two
    // numbers with no operator between them.
    for (const char* no_formula : {"x / 2", "(1 + 2", "1 +", "2 2"}) {
        EXPECT_EQ(work_by_hand(no_formula, from(values)), std::nullopt) << no_formula;
    }
}

TEST(WorkedByHand, ValuesTakeTheDigitsTheWrittenResultNeeds) {
    const auto five = [](double value) { return write_significant(value, 5, {}); };
    // The head's factor: at five digits 31329 ÷ 9900.2 gives 3.1645, not 3.1644.
    const Values head{{"Q", 31328.571428571428}, {"P_g", 9900.169650183003}};
    const std::string written = five(31328.571428571428 / 9900.169650183003);
    ASSERT_EQ(written, "3.1644");
    const int digits = substitution_digits("Q / P_g", from(head), five, written, 5);
    // Six digits would not do either: 31328.6 ÷ 9900.17 is 3.164451, written 3.1645. Seven do:
    // 31328.57 ÷ 9900.170 is 3.164448, written 3.1644.
    EXPECT_GT(digits, 5);
    // Going through the written text and back gives exactly the numbers a reader would key in.
    const Values rounded{{"Q", std::stod(write_significant(head.at("Q"), digits, {}))},
                         {"P_g", std::stod(write_significant(head.at("P_g"), digits, {}))}};
    EXPECT_EQ(five(*work_by_hand("Q / P_g", from(rounded))), written);
    // A step that comes out at five keeps five.
    const Values halves{{"P", 3339.0346915617392}};
    // 3339.0 / 2 is 1669.5, the same as the full value's 1669.517 at five digits.
    EXPECT_EQ(substitution_digits("P / 2", from(halves), five, five(3339.0346915617392 / 2), 5), 5);
}

} // namespace
} // namespace bolt::report

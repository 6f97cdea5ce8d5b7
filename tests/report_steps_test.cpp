#include "report/report_steps.h"

#include <gtest/gtest.h>
#include <string>

namespace bolt::report {
namespace {

// The criterion is written from the required factors the checks apply.
TEST(ReportSteps, FactorConditionsNameTheRequiredFactors) {
    EXPECT_EQ(factor_condition(CheckKind::Conrod), "k > 2");
    EXPECT_EQ(factor_condition(CheckKind::Head), "k > K");
    EXPECT_EQ(factor_condition(CheckKind::MainBearing), "k > 2.5");
    EXPECT_EQ(factor_condition(CheckKind::Flywheel), "k ≥ 1.7");
}

// Symbols take their values; numbers, operators and unknown symbols stay.
TEST(ReportSteps, SubstitutePutsValuesForKnownSymbolsOnly) {
    const auto value_of = [](std::string_view symbol) -> std::optional<double> {
        if (symbol == "r") {
            return 52.5;
        }
        if (symbol == "L") {
            return 184;
        }
        return std::nullopt;
    };
    const auto write = [](double value) { return std::to_string(static_cast<int>(value * 10)); };
    EXPECT_EQ(substitute("(r / L + 1) × G_rec × 1.12", value_of, write),
              "(525 / 1840 + 1) × G_rec × 1.12");
}

} // namespace
} // namespace bolt::report

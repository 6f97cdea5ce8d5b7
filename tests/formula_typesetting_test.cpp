// Formulas and criteria as the report sets them, read by the checks' own
// reading of their formula texts.
#include "report/factor_criterion_text.h"
#include "report/formula_typesetting.h"

#include <gtest/gtest.h>
#include <string>

namespace bolt::report {
namespace {

std::string number(const char* digits) {
    return std::string("<span class=\"num\" style=\"white-space:nowrap\">") + digits + "</span>";
}

TEST(FormulaTypesetting, SymbolsTakeTheirSubscripts) {
    const std::pair<const char*, const char*> cases[] = {
        {"P_b", "<i>P</i><sub>b</sub>"},
        {"G_rec", "<i>G</i><sub>rec</sub>"},
        {"Q0", "<i>Q</i><sub>0</sub>"},
        {"n13", "<i>n</i><sub>13</sub>"},
        {"k", "<i>k</i>"},
        {"<b>", "<i>&lt;b&gt;</i>"},
    };
    for (const auto& [symbol, typeset] : cases) {
        EXPECT_EQ(typeset_symbol(symbol), typeset) << symbol;
    }
}

TEST(FormulaTypesetting, OperatorsAsPrintedAndQuotientsKeptTogether) {
    EXPECT_EQ(typeset_formula("0.7 × F / 9.8", {}),
              number("0.7") + " × <i>F</i>\u00A0÷\u00A0" + number("9.8"));
    // The constants in the run's separator, as every other number of the report.
    EXPECT_EQ(typeset_formula("0.7 × F / 9.8", DecimalSeparator{U'٫'}),
              number("0٫7") + " × <i>F</i>\u00A0÷\u00A0" + number("9٫8"));
    EXPECT_EQ(typeset_formula("(D_h / 2)² × π - S_0", {}),
              "(<i>D</i><sub>h</sub>\u00A0÷\u00A0" + number("2") + ")² × π − <i>S</i><sub>0</sub>");
    // A negative value goes in brackets; a symbol without a value stays.
    const auto value_of = [](std::string_view symbol) -> std::optional<double> {
        return symbol == "S" ? std::optional(-3.5) : std::nullopt;
    };
    const auto write = [](double value) { return value < 0 ? "-3.5" : "?"; };
    EXPECT_EQ(typeset_with_values("Q - S", {}, value_of, write),
              "<i>Q</i> − (" + number("−3.5") + ")");
}

// The criterion is written from the required factors the checks apply.
TEST(FormulaTypesetting, FactorConditionsNameTheRequiredFactors) {
    EXPECT_EQ(factor_condition(CheckKind::Conrod), "k > 2");
    EXPECT_EQ(factor_condition(CheckKind::Head), "k > K");
    EXPECT_TRUE(criterion_text(CheckKind::Head).against_held);
    EXPECT_EQ(factor_condition(CheckKind::MainBearing), "k > 2.5");
    EXPECT_EQ(factor_condition(CheckKind::Flywheel), "k ≥ 1.7");
}

} // namespace
} // namespace bolt::report

#include "check_fixtures.h"
#include "checks/check_specs.h"
#include "checks/check_steps.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <string>
#include <vector>

namespace bolt {
namespace {

using testing::ScriptedConfirmation;
using testing::ScriptedFactor;

// A run on the reference engine holds every step, the torque included.
CheckOutcome run_to_the_torque(CheckKind check, PressureUnit unit) {
    CheckInputs inputs = CheckInputs::defaults();
    inputs.set_unit(unit);
    if (unit == PressureUnit::KgfPerMm2) {
        // 130 kgf/mm² would fail the joints before their torque is held.
        inputs.set_text(Field::FiringPressure, "1.3");
    }
    ScriptedFactor factor = ScriptedFactor::cancelled();
    ScriptedConfirmation yes(true);
    return run_check(check, inputs, DecimalSeparator{}, factor, yes);
}

// Each step's formula as its expression typesets it: the texts a report
// shows, ², ³, π and − included, for the firing pressure in either unit.
TEST(CheckSteps, TypesetTheirFormulas) {
    using Formulas = std::vector<std::string_view>;
    const struct {
        CheckKind check;
        PressureUnit unit;
        Formulas formulas;
    } cases[] = {
        {CheckKind::Conrod,
         PressureUnit::Bar,
         {"n × 1.3", "((n13 / 1000)² × 1.12 × r) × ((G_rot − G_cap) + (r / L + 1) × G_rec)",
          "P / 2", "44 × t × b", "S / 2", "0.7 × F / 9.8", "(Q0 − S_b) / P_b",
          "0.2 × Q0 × d × 9.8 / 1000"}},
        {CheckKind::Head,
         PressureUnit::Bar,
         {"1.02 × p / 100", "(D_h / 2)² × π × p", "0.7 × z × F / 9.8", "Q / P_g", "K",
          "0.2 × Q / z × d × 9.8 / 1000"}},
        {CheckKind::Head,
         PressureUnit::KgfPerMm2,
         {"p", "(D_h / 2)² × π × p", "0.7 × z × F / 9.8", "Q / P_g", "K",
          "0.2 × Q / z × d × 9.8 / 1000"}},
        {CheckKind::MainBearing,
         PressureUnit::Bar,
         {"1.02 × p / 100", "(D / 2)² × π × p", "P_g / (z × 2)", "B × t × 44 / z", "0.7 × F / 9.8",
          "(Q0 − S) / P_b", "0.2 × Q0 × d × 9.8 / 1000"}},
        {CheckKind::MainBearing,
         PressureUnit::KgfPerMm2,
         {"p", "(D / 2)² × π × p", "P_g / (z × 2)", "B × t × 44 / z", "0.7 × F / 9.8",
          "(Q0 − S) / P_b", "0.2 × Q0 × d × 9.8 / 1000"}},
        {CheckKind::Flywheel,
         PressureUnit::Bar,
         {"k_T × T / 9.8", "(T / 9.8 + T_f) × k_A",
          "((C / 2)² − (A / 2)²) × (1.5 × M_d / 0.2) / ((C / 2)³ − (A / 2)³) × 1000",
          "0.7 × z × F / 9.8", "Q / W", "0.2 × Q / z × d × 9.8 / 1000"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(check_name(c.check).command_name) + " " +
                     std::string(caption(c.unit)));
        Formulas typeset;
        for (const StepFormula& step : check_steps(c.check, c.unit)) {
            typeset.push_back(step.formula);
        }
        EXPECT_EQ(typeset, c.formulas);
    }
}

// The sheet of a run and the table of its check name the same steps in the
// same order, so a report's formula always belongs to the value beside it.
TEST(CheckSteps, AreHeldInTheOrderTheTableDeclares) {
    for (const CheckKind check : kAllChecks) {
        for (const PressureUnit unit : {PressureUnit::Bar, PressureUnit::KgfPerMm2}) {
            SCOPED_TRACE(std::string(check_name(check).command_name) + " " +
                         std::string(caption(unit)));
            const CheckOutcome outcome = run_to_the_torque(check, unit);
            ASSERT_NE(outcome.result(), nullptr);
            ASSERT_TRUE(outcome.result()->Safe);
            std::vector<std::pair<std::string_view, std::string_view>> held;
            for (const Quantity& quantity : outcome.sheet.quantities()) {
                held.emplace_back(quantity.symbol, quantity.unit);
            }
            std::vector<std::pair<std::string_view, std::string_view>> declared;
            for (const StepFormula& step : check_steps(check, unit)) {
                declared.emplace_back(step.symbol, step.unit);
            }
            EXPECT_EQ(held, declared);
        }
    }
}

// Every symbol in a formula is a field the check reads or a quantity held by
// an earlier step; a step whose formula is its own symbol takes a value as
// given (the pressure typed in kgf/mm², the required factor K).
TEST(CheckSteps, FormulasUseOnlyWhatTheCheckHasAtThatStep) {
    for (const CheckKind check : kAllChecks) {
        for (const PressureUnit unit : {PressureUnit::Bar, PressureUnit::KgfPerMm2}) {
            std::vector<std::string_view> held;
            for (const StepFormula& step : check_steps(check, unit)) {
                SCOPED_TRACE(std::string(check_name(check).command_name) + " " +
                             std::string(step.symbol) + " = " + std::string(step.formula));
                for (const FormulaToken token : FormulaTokens(step.formula)) {
                    if (token.kind != FormulaTokenKind::Symbol || step.formula == step.symbol) {
                        continue;
                    }
                    const bool is_field = field_by_symbol(check, token.text).has_value();
                    const bool is_held =
                        std::find(held.begin(), held.end(), token.text) != held.end();
                    EXPECT_TRUE(is_field || is_held) << token.text;
                }
                held.push_back(step.symbol);
            }
        }
    }
}

TEST(FormulaTokens, SplitAFormulaIntoSymbolsNumbersAndOperators) {
    const std::string_view formula = "((n13 / 1000)² × 1.12 × r) − k_T × π";
    std::vector<std::pair<FormulaTokenKind, std::string_view>> tokens;
    std::string joined;
    for (const FormulaToken token : FormulaTokens(formula)) {
        joined += token.text;
        if (token.text != " ") {
            tokens.emplace_back(token.kind, token.text);
        }
    }
    EXPECT_EQ(joined, formula);
    using enum FormulaTokenKind;
    const std::vector<std::pair<FormulaTokenKind, std::string_view>> expected = {
        {Operator, "("},  {Operator, "("}, {Symbol, "n13"}, {Operator, "/"},
        {Number, "1000"}, {Operator, ")"}, {Operator, "²"}, {Operator, "×"},
        {Number, "1.12"}, {Operator, "×"}, {Symbol, "r"},   {Operator, ")"},
        {Operator, "−"},  {Symbol, "k_T"}, {Operator, "×"}, {Operator, "π"},
    };
    EXPECT_EQ(tokens, expected);
}

TEST(FormulaTokens, NameTheSubscriptOfEverySymbol) {
    const struct {
        std::string_view symbol, base, subscript;
    } cases[] = {
        {"P_b", "P", "b"},  {"G_rec", "G", "rec"}, {"Q0", "Q", "0"},
        {"n13", "n", "13"}, {"k", "k", ""},        {"D", "D", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.symbol));
        const SymbolParts parts = symbol_parts(c.symbol);
        EXPECT_EQ(parts.base, c.base);
        EXPECT_EQ(parts.subscript, c.subscript);
    }
}

// The string literals of a C++ source text, comments and character literals
// passed over.
std::vector<std::string> string_literals(const std::string& source) {
    std::vector<std::string> literals;
    for (std::size_t at = 0; at < source.size(); ++at) {
        if (source.compare(at, 2, "//") == 0) {
            at = source.find('\n', at);
        } else if (source.compare(at, 2, "/*") == 0) {
            at = source.find("*/", at) + 1;
        } else if (source[at] == '"' || source[at] == '\'') {
            const char quote = source[at];
            std::string literal;
            for (++at; at < source.size() && source[at] != quote; ++at) {
                if (source[at] == '\\') {
                    literal += source[at++];
                }
                literal += source[at];
            }
            if (quote == '"') {
                literals.push_back(literal);
            }
        }
        if (at == std::string::npos) {
            break;
        }
    }
    return literals;
}

TEST(StringLiterals, AreFoundOutsideCommentsOnly) {
    EXPECT_EQ(string_literals("f(\"a × b\"); // \"c × d\"\n/* \"e\" */ g('\"', \"h\\\"i\");"),
              (std::vector<std::string>{"a × b", "h\\\"i"}));
}

// A formula or its operators are written only by the expressions that
// typeset themselves: nowhere else in the checks does a text hold "×" or "÷",
// so no note or table can restate a formula apart from its arithmetic.
TEST(CheckSteps, NoTextOutsideTheTypesettingWritesAnOperator) {
    const std::filesystem::path checks(BOLTCHECK_CHECKS_SOURCE_DIR);
    std::size_t files = 0;
    std::size_t allowed = 0;
    for (const auto& entry : std::filesystem::directory_iterator(checks)) {
        const std::string name = entry.path().filename().string();
        if (!name.ends_with(".h") && !name.ends_with(".cpp")) {
            continue;
        }
        ++files;
        std::ifstream file(entry.path(), std::ios::binary);
        const std::string source{std::istreambuf_iterator<char>(file), {}};
        for (const std::string& literal : string_literals(source)) {
            if (literal.find("×") == std::string::npos && literal.find("÷") == std::string::npos) {
                continue;
            }
            // The operators' signs as the expressions typeset them, and the
            // guard that keeps them out of a method note's words.
            if ((name == "step_expression.h" && literal == " × ") ||
                (name == "method_note.h" && (literal == "×" || literal == "÷"))) {
                ++allowed;
                continue;
            }
            ADD_FAILURE() << name << ": \"" << literal << "\"";
        }
    }
    EXPECT_GT(files, 20u);
    EXPECT_EQ(allowed, 3u);
}

} // namespace
} // namespace bolt

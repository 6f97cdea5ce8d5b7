// What an outcome without a result says about itself: where a fault arose
// and what made it, and why a run has no result.
#include "check_fixtures.h"
#include "checks/checks.h"

#include <cmath>
#include <gtest/gtest.h>
#include <limits>

namespace bolt::testing {
namespace {

// A question the checks here do not expect: the input ended first.
class NoAnswerAtAll : public PromptSafetyFactor {
public:
    // The question is ignored, so every call gives the same answer whatever the check asks.
    SafetyFactorAnswer ask(const SafetyFactorQuestion&) override {
        return {SafetyFactorAnswer::Kind::NoAnswer, 0.0};
    }
};

// Each row changes one field of the default inputs and states the whole fault expected: its kind,
// the step, the operand and that operand's value.
TEST(FaultSite, NamesTheStepAndTheOperandThatMadeIt) {
    constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
    constexpr double kInfinity = std::numeric_limits<double>::infinity();
    const struct {
        const char* name;
        CheckKind check;
        CheckInputs inputs;
        FaultKind kind;
        // Empty when the input's own text is at fault: "1,4" and "1e400" are reported against the
        // symbols k_A and D_h, with no step named.
        std::string_view step;
        std::string_view operand;
        // The value that made the fault, not the step's result. A speed of 1.5e308 times 1.3 would
        // be 1.95e308, above the greatest double of about 1.8e308, so n13 is infinite; with A
        // equal to C the difference of cubes is 0.
        double operand_value;
    } cases[] = {
        {"rod length 0", CheckKind::Conrod, defaults_with({{"Edit6", "0"}}),
         FaultKind::DivisionByZero, "P", "L", 0.0},
        {"speed 0: the factor divides by the force", CheckKind::Conrod,
         defaults_with({{"Edit1", "0"}}), FaultKind::DivisionByZero, "k", "P_b", 0.0},
        {"a speed no double holds 1.3 times", CheckKind::Conrod,
         defaults_with({{"Edit1", "1.5e308"}}), FaultKind::Overflow, "n13", "n13", kInfinity},
        {"bolt count 0 on the main bearing", CheckKind::MainBearing,
         defaults_with({{"Edit19", "0"}}), FaultKind::DivisionByZero, "P_b", "(z × 2)", 0.0},
        {"A equal to C", CheckKind::Flywheel, defaults_with({{"Edit27", "98.18"}}),
         FaultKind::InvalidOperation, "W", "((C / 2)³ − (A / 2)³)", 0.0},
        {"head pressure 0 in kgf/mm²", CheckKind::Head,
         defaults_with({{"Edit12", "0"}}, PressureUnit::KgfPerMm2), FaultKind::DivisionByZero, "k",
         "P_g", 0.0},
        {"a field that is no number", CheckKind::Flywheel, defaults_with({{"Edit26", "1,4"}}),
         FaultKind::NotANumber, "", "k_A", kNaN},
        {"a field beyond a double", CheckKind::Head, defaults_with({{"Edit13", "1e400"}}),
         FaultKind::Overflow, "", "D_h", kInfinity},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Both scripts are made anew for each row, so no answer used in one run carries over to
        // the next.
        ScriptedFactor factor = ScriptedFactor::cancelled();
        ScriptedConfirmation yes(true);
        const CheckOutcome outcome = run_check(c.check, c.inputs, DecimalSeparator{}, factor, yes);
        const Fault* fault = outcome.fault();
        // An assertion that ends the test, because the lines below read through the pointer.
        ASSERT_NE(fault, nullptr);
        EXPECT_EQ(fault->kind, c.kind);
        EXPECT_EQ(fault->step, c.step);
        EXPECT_EQ(fault->operand, c.operand);
        // NaN is unequal even to itself, so an equality check would fail on the right value.
        if (std::isnan(c.operand_value)) {
            EXPECT_TRUE(std::isnan(fault->operand_value));
        } else {
            // Exact comparison suits the values left, 0 and infinity, which carry no rounding.
            EXPECT_EQ(fault->operand_value, c.operand_value);
        }
    }
}

// The three runs take place while the table is built, in row order; the loop only reads their
// outcomes.
TEST(NoResultReason, SaysWhichQuestionEndedTheRun) {
    ScriptedConfirmation no(false);
    ScriptedConfirmation yes(true);
    // "x" is no number. The first row is handed this answer too, yet must report Declined, since
    // there the refused confirmation ends the run.
    ScriptedFactor rejected = ScriptedFactor::typed("x");
    NoAnswerAtAll silent;
    // With 5 in this field the head check is expected to ask for a safety factor, which the last
    // two rows depend on.
    const CheckInputs five_bolts = defaults_with({{"Edit14", "5"}});
    const struct {
        const char* name;
        CheckOutcome outcome;
        NoResultReason reason;
    } cases[] = {
        {"pressure not confirmed",
         run_check(CheckKind::MainBearing, CheckInputs::defaults(), DecimalSeparator{}, rejected,
                   no),
         NoResultReason::Declined},
        {"factor rejected",
         run_check(CheckKind::Head, five_bolts, DecimalSeparator{}, rejected, yes),
         NoResultReason::RejectedFactor},
        {"no answer", run_check(CheckKind::Head, five_bolts, DecimalSeparator{}, silent, yes),
         NoResultReason::NoAnswer},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const NoResult* no_result = c.outcome.no_result_reason();
        ASSERT_NE(no_result, nullptr);
        EXPECT_EQ(no_result->reason, c.reason);
    }
}

// The words the front ends show for a reason: the window's Chinese, the
// command line's English.
TEST(NoResultReason, IsWordedOnceInEachLanguage) {
    EXPECT_EQ(no_result_words(NoResultReason::Declined).chinese, "最大爆发压力未经确认");
    EXPECT_EQ(no_result_words(NoResultReason::Declined).english,
              "the firing pressure was not confirmed");
    EXPECT_EQ(no_result_words(NoResultReason::NoAnswer).english, "no answer was given");
    // The list is written by hand, so a new reason must be added here to be checked. For
    // RejectedFactor this loop asks only that both wordings exist, not what they say.
    for (const NoResultReason reason :
         {NoResultReason::Declined, NoResultReason::RejectedFactor, NoResultReason::NoAnswer}) {
        EXPECT_FALSE(no_result_words(reason).chinese.empty());
        EXPECT_FALSE(no_result_words(reason).english.empty());
    }
}

} // namespace
} // namespace bolt::testing

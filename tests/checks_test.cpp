/*
 * Runs the connecting-rod, head, main-bearing and flywheel checks on a reference engine and on
 * variants of it, and compares each outcome with written expectations. Inputs start from the
 * defaults, often with a few fields retyped by control name, and go through run, or straight to
 * the head and main-bearing functions where the question put to the user is itself under test. An
 * outcome carries a result, a fault or neither, and expect_verdict and expect_fault each insist on
 * their own kind before comparing texts. The sheet of held quantities is looked at separately,
 * since it keeps its values even when a check ends early. Every test builds its own inputs and
 * answerers, so no test depends on another having run.
 */
#include "check_fixtures.h"
#include "checks/check_specs.h"

#include <cmath>
#include <gtest/gtest.h>

namespace bolt {
namespace {

using testing::defaults_with;
using testing::ScriptedConfirmation;
using testing::ScriptedFactor;

// The separator is passed explicitly, so the expected texts do not depend on the locale of the
// machine running the tests.
const DecimalSeparator kFullStop{U'.'};

// Runs any check with answers that a test rarely cares about: a yes to the
// firing-pressure confirmation and a cancelled factor question.
CheckOutcome run(CheckKind kind, const CheckInputs& inputs,
                 DecimalSeparator separator = kFullStop) {
    // A cancelled question makes the head check use a required factor of -1.0, so through this
    // helper a bolt count other than four or six passes with any factor above -1.
    ScriptedFactor factor = ScriptedFactor::cancelled();
    // The main-bearing check stops without a result on a no, so a yes is needed to reach its
    // arithmetic.
    ScriptedConfirmation yes(true);
    return run_check(kind, inputs, separator, factor, yes);
}

// What a finished check shows. The torque is empty when the joint is not safe, because the torque
// belongs to a safe verdict only.
struct Verdict {
    bool safe;
    std::string line;
    std::string torque;
};

// The fatal assertion guards the dereferences below it. It returns from this helper only, so the
// calling test carries on with its next expectation; when there is no result, the fault's message
// is printed to say why.
void expect_verdict(const CheckOutcome& outcome, const Verdict& expected) {
    const CheckResult* result = outcome.result();
    ASSERT_NE(result, nullptr) << (outcome.fault() ? outcome.fault()->message : "no result");
    EXPECT_EQ(result->Safe, expected.safe);
    EXPECT_EQ(result->VerdictLine, expected.line);
    EXPECT_EQ(result->TorqueText, expected.torque);
}

// The counterpart of expect_verdict: a check that unexpectedly finished prints its verdict line.
// The message must match in full, not merely contain the expected words.
void expect_fault(const CheckOutcome& outcome, const std::string& message) {
    const Fault* fault = outcome.fault();
    ASSERT_NE(fault, nullptr) << (outcome.result() ? outcome.result()->VerdictLine : "no result");
    EXPECT_EQ(fault->message, message);
}

// The reference engine's worked values, to the digits the design sheet gives:
// a held value must round to the digits written.
struct WorkedValue {
    std::string_view symbol;
    // Kept as text because the number of decimals sets the tolerance: "3.0" is checked to 0.05,
    // which a plain number 3 could not express.
    std::string_view digits;
};

// Turns the written digits into a tolerance of half a unit in the last place. For "2.60785" the
// point is at index 1 of 7 characters, giving 5 decimals and a tolerance of 0.000005; "4160" has
// no point, giving 0 decimals and a tolerance of 0.5.
void expect_worked_values(const CheckOutcome& outcome, std::initializer_list<WorkedValue> values) {
    for (const WorkedValue& worked : values) {
        SCOPED_TRACE(std::string(worked.symbol));
        const std::size_t point = worked.digits.find('.');
        const int decimals = point == std::string_view::npos
                                 ? 0
                                 : static_cast<int>(worked.digits.size() - point - 1);
        const double written = std::stod(std::string(worked.digits));
        // A symbol that was not held reads as NaN, and NaN is never near a number, so a missing
        // step fails here instead of passing unnoticed.
        EXPECT_NEAR(outcome.sheet.value(worked.symbol), written, 0.5 * std::pow(10.0, -decimals));
    }
}

// Pins the complete chain for each joint: the verdict line with its rounded factor, the
// whole-number torque, and the intermediate quantities at finer precision, so that a wrong step
// shows up by its symbol.
TEST(ReferenceEngine, EveryJointIsSafeOnTheDefaults) {
    const CheckInputs inputs = CheckInputs::defaults();
    const CheckOutcome conrod = run(CheckKind::Conrod, inputs);
    expect_verdict(conrod, {true, "连杆安全系数为2.61>2，所以：安全!", "128"});
    // The factor is what the preload leaves after the shell's share, over the load per bolt:
    // (5457.14286 − 1103.3) / 1669.51735 = 2.60785, shown as 2.61. The torque 128.352 is written
    // as 128.
    expect_worked_values(conrod, {{"n13", "4160"},
                                  {"P", "3339.03469"},
                                  {"P_b", "1669.51735"},
                                  {"S", "2206.6"},
                                  {"S_b", "1103.3"},
                                  {"Q0", "5457.14286"},
                                  {"k", "2.60785"},
                                  {"M", "128.352"}});

    const CheckOutcome head = run(CheckKind::Head, inputs);
    expect_verdict(head, {true, "缸盖螺栓安全系数为3.16>3.0，所以：安全!", "123"});
    // The pressure of 130 bar becomes 1.02 × 130 / 100 = 1.326 kgf/mm², and 31328.5714 /
    // 9900.16965 gives 3.16445. With six bolts the required factor K is 3.0 and no question is
    // asked, so the cancelled answer in run plays no part.
    expect_worked_values(head, {{"p", "1.326"},
                                {"P_g", "9900.16965"},
                                {"Q", "31328.5714"},
                                {"k", "3.16445"},
                                {"K", "3.0"},
                                {"M", "122.808"}});

    const CheckOutcome main = run(CheckKind::MainBearing, inputs);
    expect_verdict(main, {true, "主轴承螺栓安全系数为3.32>2.5~3.0，所以：安全!", "291"});
    // The load on one bolt is the total over z × 2, here 9597.89228 / 4 = 2399.47307. The factor
    // follows as (9285.71429 − 1331) / 2399.47307 = 3.31519. The line shows the range 2.5~3.0, but
    // the comparison is with its lower end, as the threshold variants show.
    expect_worked_values(main, {{"p", "1.326"},
                                {"P_g", "9597.89228"},
                                {"P_b", "2399.47307"},
                                {"S", "1331"},
                                {"Q0", "9285.71429"},
                                {"k", "3.31519"},
                                {"M", "291.2"}});

    const CheckOutcome flywheel = run(CheckKind::Flywheel, inputs);
    expect_verdict(flywheel, {true, "飞轮螺栓安全系数为1.98>1.7~2.0，所以：安全!", "159"});
    // Here Q is the preload of all the bolts together, so k = 34800 / 17576.028 = 1.97997, while
    // the torque is worked out for one bolt, from Q / z.
    expect_worked_values(flywheel, {{"T_f", "69.06122"},
                                    {"M_d", "130.97143"},
                                    {"W", "17576.028"},
                                    {"Q", "34800"},
                                    {"k", "1.97997"},
                                    {"M", "159.152"}});
}

// One retyped engine and its verdict. Fields are given by control name, which must be one that
// field_by_control_name knows, because defaults_with dereferences what it finds. The unit comes
// last with a default, so rows in bar can leave it out.
struct VariantCase {
    const char* name;
    CheckKind check;
    std::vector<std::pair<std::string_view, std::string>> texts;
    Verdict expected;
    PressureUnit unit = PressureUnit::Bar;
};

// Variants of the reference engine either side of each threshold, and torques
// that fall exactly half-way (a round-half-to-even writer would give 136 and 178).
TEST(ReferenceEngine, ThresholdsAndHalfWayTorques) {
    // The threshold pairs differ by one unit of proof load. For the rod, 62192 gives a factor of
    // about 1.99997 and fails, while 62193 gives about 2.00001 and passes, though the line shows
    // 2.00. The comparison is strict: a factor of exactly 1.7 fails the flywheel. The half-way
    // torques are exact products, such as 0.2 × 0.7 × 81250 × 12 / 1000 = 136.5, written as 137. A
    // flywheel without bolts has a factor of 0 and fails before the torque step divides by the
    // bolt count, so it ends in a verdict and not a fault.
    const std::vector<VariantCase> cases = {
        {"conrod just below 2",
         CheckKind::Conrod,
         {{"Edit10", "62192"}},
         {false, "连杆螺栓不安全!", ""}},
        {"conrod just above 2",
         CheckKind::Conrod,
         {{"Edit10", "62193"}},
         {true, "连杆安全系数为2.00>2，所以：安全!", "104"}},
        {"conrod shell load above the preload",
         CheckKind::Conrod,
         {{"Edit7", "100"}},
         {false, "连杆螺栓不安全!", ""}},
        {"conrod without proof load or shell",
         CheckKind::Conrod,
         {{"Edit10", "0"}, {"Edit7", "0"}},
         {false, "连杆螺栓不安全!", ""}},
        {"head with the pressure taken as kgf/mm2",
         CheckKind::Head,
         {},
         {false, "缸盖螺栓不安全!", ""},
         PressureUnit::KgfPerMm2},
        {"head with four bolts",
         CheckKind::Head,
         {{"Edit14", "4"}},
         {false, "缸盖螺栓不安全!", ""}},
        {"head with 6.0 bolts counts as six",
         CheckKind::Head,
         {{"Edit14", "6.0"}},
         {true, "缸盖螺栓安全系数为3.16>3.0，所以：安全!", "123"}},
        {"head torque half-way",
         CheckKind::Head,
         {{"Edit16", "81250"}},
         {true, "缸盖螺栓安全系数为3.52>3.0，所以：安全!", "137"}},
        {"main bearing just below 2.5",
         CheckKind::MainBearing,
         {{"Edit21", "102615"}},
         {false, "主轴承螺栓不安全!", ""}},
        {"main bearing just above 2.5",
         CheckKind::MainBearing,
         {{"Edit21", "102616"}},
         {true, "主轴承螺栓安全系数为2.50>2.5~3.0，所以：安全!", "230"}},
        {"main bearing torque half-way",
         CheckKind::MainBearing,
         {{"Edit21", "106250"}, {"Edit20", "12"}},
         {true, "主轴承螺栓安全系数为2.61>2.5~3.0，所以：安全!", "179"}},
        {"flywheel just below 1.7",
         CheckKind::Flywheel,
         {{"Edit32", "69718"}},
         {false, "飞轮螺栓不安全!", ""}},
        {"flywheel just above 1.7",
         CheckKind::Flywheel,
         {{"Edit32", "69719"}},
         {true, "飞轮螺栓安全系数为1.70>1.7~2.0，所以：安全!", "137"}},
        // k_T × T rounded to double inside the first step would hold
        // 1.7000000000000002 here; carried in extended it holds 1.7 itself.
        {"flywheel whose factor lands on 1.7",
         CheckKind::Flywheel,
         {{"Edit23", "188.97935300951423"},
          {"Edit25", "3.805761185799469"},
          {"Edit26", "1.4240650421222791"},
          {"Edit27", "47.758232468695276"},
          {"Edit28", "92.29361778046723"},
          {"Edit32", "72318.59312821583"}},
         {false, "飞轮螺栓不安全!", ""}},
        {"flywheel with five bolts",
         CheckKind::Flywheel,
         {{"Edit31", "5"}},
         {false, "飞轮螺栓不安全!", ""}},
        {"flywheel on a full disc",
         CheckKind::Flywheel,
         {{"Edit27", "0"}},
         {true, "飞轮螺栓安全系数为1.74>1.7~2.0，所以：安全!", "159"}},
        {"flywheel with less additional load",
         CheckKind::Flywheel,
         {{"Edit26", "1.2"}},
         {true, "飞轮螺栓安全系数为2.31>1.7~2.0，所以：安全!", "159"}},
        {"flywheel with A and C swapped",
         CheckKind::Flywheel,
         {{"Edit27", "98.18"}, {"Edit28", "43.96"}},
         {true, "飞轮螺栓安全系数为1.98>1.7~2.0，所以：安全!", "159"}},
        {"flywheel torque half-way",
         CheckKind::Flywheel,
         {{"Edit32", "81250"}, {"Edit30", "12"}},
         {true, "飞轮螺栓安全系数为1.98>1.7~2.0，所以：安全!", "137"}},
        {"flywheel without bolts",
         CheckKind::Flywheel,
         {{"Edit31", "0"}},
         {false, "飞轮螺栓不安全!", ""}},
    };
    for (const VariantCase& variant : cases) {
        SCOPED_TRACE(variant.name);
        expect_verdict(run(variant.check, defaults_with(variant.texts, variant.unit)),
                       variant.expected);
    }
}

// Unsafe verdict lines carry no factor, so the factors behind several variants are checked on the
// sheet instead.
TEST(ReferenceEngine, FactorsOfTheVariants) {
    // Taking 130 as kgf/mm² instead of 1.326 divides the factor by about 98: 3.16445 × 1.326 / 130
    // = 0.03228.
    EXPECT_NEAR(run(CheckKind::Head, defaults_with({}, PressureUnit::KgfPerMm2)).sheet.value("k"),
                0.03228, 5e-6);
    // The preload grows with the bolt count, so four bolts give 3.16445 × 4 / 6 = 2.10963.
    EXPECT_NEAR(run(CheckKind::Head, defaults_with({{"Edit14", "4"}})).sheet.value("k"), 2.10963,
                5e-6);
    EXPECT_NEAR(
        run(CheckKind::MainBearing, defaults_with({}, PressureUnit::KgfPerMm2)).sheet.value("k"),
        0.03381, 5e-6);
    // With A at zero the flange is a full disc. W rises from 17576.028 to 20009.894 and the factor
    // falls to 34800 / 20009.894 = 1.73914, still above 1.7.
    const CheckOutcome full_disc = run(CheckKind::Flywheel, defaults_with({{"Edit27", "0"}}));
    EXPECT_NEAR(full_disc.sheet.value("W"), 20009.894, 5e-4);
    EXPECT_NEAR(full_disc.sheet.value("k"), 1.73914, 5e-6);
    const CheckOutcome swapped =
        run(CheckKind::Flywheel, defaults_with({{"Edit27", "98.18"}, {"Edit28", "43.96"}}));
    // Swapping A and C flips the sign of both differences in W, and the signs cancel in the
    // quotient. Negation is exact in floating point, so the factors must be equal to the last bit
    // and no tolerance is given.
    EXPECT_EQ(swapped.sheet.value("k"),
              run(CheckKind::Flywheel, CheckInputs::defaults()).sheet.value("k"));
    // The connecting-rod check takes no pressure.
    expect_verdict(run(CheckKind::Conrod, defaults_with({}, PressureUnit::KgfPerMm2)),
                   {true, "连杆安全系数为2.61>2，所以：安全!", "128"});
}

// One retyped engine, with the firing pressure in bar, and the exact message its check must end
// with.
struct FaultCase {
    const char* name;
    CheckKind check;
    std::vector<std::pair<std::string_view, std::string>> texts;
    std::string message;
};

TEST(ArithmeticFaults, EndTheCheckWithTheirMessage) {
    const std::string by_zero = "Floating point division by zero";
    const std::string invalid = "Invalid floating point operation";
    const std::string overflow = "Floating point overflow";
    // A nonzero value over zero is a division by zero, while zero over zero is an invalid
    // operation, so the rows pair up. Speed zero makes P_b zero and the factor (Q0 − S_b) / 0;
    // with proof load and shell also zero it becomes 0 / 0. Flange A equal to C makes both
    // differences in W zero, hence invalid. A speed of 1.5e308 is readable, but times 1.3 it is
    // 1.95e308, above the largest double of about 1.8e308.
    const std::vector<FaultCase> cases = {
        {"rod length zero", CheckKind::Conrod, {{"Edit6", "0"}}, by_zero},
        {"crank radius and rod length zero",
         CheckKind::Conrod,
         {{"Edit5", "0"}, {"Edit6", "0"}},
         invalid},
        {"speed zero", CheckKind::Conrod, {{"Edit1", "0"}}, by_zero},
        {"speed zero and preload equal to the shell share",
         CheckKind::Conrod,
         {{"Edit1", "0"}, {"Edit10", "0"}, {"Edit7", "0"}},
         invalid},
        {"speed beyond a double once multiplied",
         CheckKind::Conrod,
         {{"Edit1", "1.5e308"}},
         overflow},
        {"a field beyond the double range", CheckKind::Conrod, {{"Edit2", "1e400"}}, overflow},
        {"pressure face zero", CheckKind::Head, {{"Edit13", "0"}}, by_zero},
        {"pressure zero and no bolts",
         CheckKind::Head,
         {{"Edit12", "0"}, {"Edit14", "0"}},
         invalid},
        {"no head bolts, question cancelled", CheckKind::Head, {{"Edit14", "0"}}, invalid},
        {"no main-bearing bolts", CheckKind::MainBearing, {{"Edit19", "0"}}, by_zero},
        {"no bore", CheckKind::MainBearing, {{"Edit22", "0"}}, by_zero},
        {"no bore, no bolts", CheckKind::MainBearing, {{"Edit22", "0"}, {"Edit19", "0"}}, invalid},
        {"flange A equal to C", CheckKind::Flywheel, {{"Edit27", "98.18"}}, invalid},
        {"no engine torque", CheckKind::Flywheel, {{"Edit23", "0"}}, by_zero},
        {"no additional load", CheckKind::Flywheel, {{"Edit26", "0"}}, by_zero},
        {"no torque and no bolts",
         CheckKind::Flywheel,
         {{"Edit23", "0"}, {"Edit31", "0"}},
         invalid},
    };
    for (const FaultCase& fault : cases) {
        SCOPED_TRACE(fault.name);
        expect_fault(run(fault.check, defaults_with(fault.texts)), fault.message);
    }
}

TEST(ArithmeticFaults, SheetKeepsWhatWasHeldBeforeTheFault) {
    // Without bolts Q and k are 0, and the cancelled question sets K to -1. Since 0 > -1 the joint
    // counts as safe, so the check goes on to the torque, where Q / z is 0 / 0.
    const CheckOutcome outcome = run(CheckKind::Head, defaults_with({{"Edit14", "0"}}));
    ASSERT_NE(outcome.fault(), nullptr);
    std::vector<std::string_view> symbols;
    for (const Quantity& quantity : outcome.sheet.quantities()) {
        symbols.push_back(quantity.symbol);
    }
    // The torque M is absent, because the step that faulted held nothing; the five steps before it
    // stay in the order they were worked out.
    EXPECT_EQ(symbols, (std::vector<std::string_view>{"p", "P_g", "Q", "k", "K"}));
    EXPECT_EQ(outcome.sheet.value("k"), 0.0);
    EXPECT_EQ(outcome.sheet.value("K"), -1.0);
}

// Making every field from one position of the reading order on unreadable must
// report exactly the field at that position: fields after it are not read.
TEST(BadFieldTexts, TheFirstInReadingOrderIsReported) {
    // Each starting position is tried for each check, so changing the order in which a check reads
    // its fields without changing reading_order to match fails here.
    for (const CheckKind check : kAllChecks) {
        const std::span<const Field> order = reading_order(check);
        for (std::size_t first_bad = 0; first_bad < order.size(); ++first_bad) {
            CheckInputs inputs = CheckInputs::defaults();
            for (std::size_t i = first_bad; i < order.size(); ++i) {
                // The control name goes into the bad text, so each field's fault message is
                // different and shows which field was read first.
                inputs.set_text(order[i], std::string(input_field(order[i]).control_name) + "?");
            }
            SCOPED_TRACE(input_field(order[first_bad]).control_name);
            expect_fault(run(check, inputs),
                         "'" + std::string(input_field(order[first_bad]).control_name) +
                             "?' is not a valid floating point value");
        }
    }
}

TEST(BadFieldTexts, MessageQuotesTheWholeTextAsTyped) {
    // Empty and blank texts are refused, not taken as zero, and a comma is no decimal sign while
    // the separator is a full stop. A leading tab is refused too.
    for (const std::string text : {"", "   ", "-", "1,5", "1 000", " 12 x", "\t1"}) {
        SCOPED_TRACE(text);
        expect_fault(run(CheckKind::Flywheel, defaults_with({{"Edit23", text}})),
                     "'" + text + "' is not a valid floating point value");
    }
}

// Whatever lands in a field, pasted or typed, the check ends in its one proper way.
TEST(BadFieldTexts, HostileTextsEndInTheirFault) {
    const std::string not_a_number = " is not a valid floating point value";
    // An empty message stands for the usual one, quoting the row's text whole. A 1 with 100000
    // zeros is refused as no number, unlike 1e400 in the fault table, which is an overflow. The
    // tiny fraction is read as zero, so the engine torque vanishes and the factor divides by zero.
    // The NUL row gives its length explicitly, since a plain literal would end at the NUL.
    const struct {
        const char* name;
        std::string text;
        std::string message;
    } cases[] = {
        {"beyond the extended range", "1" + std::string(100000, '0'), ""},
        {"too small for any double", "0." + std::string(100000, '0') + "1",
         "Floating point division by zero"},
        {"full-width digits", "１２", ""},
        {"an embedded NUL", std::string("1\0", 2), ""},
        {"an endless exponent", "1e99999999999", ""},
        {"a terminal escape", "\x1b[31m", ""},
        {"bytes that are not UTF-8", "\xff\xfe", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string expected =
            c.message.empty() ? "'" + c.text + "'" + not_a_number : c.message;
        expect_fault(run(CheckKind::Flywheel, defaults_with({{"Edit23", c.text}})), expected);
    }
}

// Reading and arithmetic are interleaved: n × 1.3 is held, and overflows, before Edit2 is read. A
// check that read all its fields first would complain about the "x" instead.
TEST(BadFieldTexts, AnOverflowingSpeedIsReportedBeforeTheNextFieldIsRead) {
    expect_fault(run(CheckKind::Conrod, defaults_with({{"Edit1", "1.5e308"}, {"Edit2", "x"}})),
                 "Floating point overflow");
}

TEST(DecimalSeparator, CommaLocaleReadsCommasAndWritesThem) {
    const DecimalSeparator comma{U','};
    // The default texts use full stops. The speed has no decimal part and still reads, so the
    // first field to fail is the next one, 1.957.
    expect_fault(run(CheckKind::Conrod, CheckInputs::defaults(), comma),
                 "'1.957' is not a valid floating point value");
    // Only the fields of this check that have decimals need retyping; whole numbers read the same
    // under either separator.
    const CheckInputs typed_with_commas = defaults_with({{"Edit2", "1,957"},
                                                         {"Edit3", "1,205"},
                                                         {"Edit4", "0,439"},
                                                         {"Edit5", "52,5"},
                                                         {"Edit7", "29,5"},
                                                         {"Edit8", "1,7"}});
    // The same engine gives the same factor and torque as with full stops, and only the written
    // factor changes, from 2.61 to 2,61.
    expect_verdict(run(CheckKind::Conrod, typed_with_commas, comma),
                   {true, "连杆安全系数为2,61>2，所以：安全!", "128"});
}

// Calls the head check directly, with an answerer owned by the test, so that the test can choose
// the answer and afterwards see how often and with what texts the question was asked. The helper
// run hides its answerer.
class HeadQuestion : public ::testing::Test {
protected:
    CheckOutcome run_head(const CheckInputs& inputs, ScriptedFactor& factor) {
        return CheckHeadBolts(inputs, kFullStop, factor);
    }
};

TEST_F(HeadQuestion, AskedOnlyForBoltCountsOtherThanFourAndSix) {
    // The count is compared as a number, so "6.0" is six, but it is not rounded or cut: "5.9" is
    // neither four nor six and brings up the question.
    for (const auto& [count, asked] : std::vector<std::pair<std::string, int>>{
             {"6", 0}, {"4", 0}, {"6.0", 0}, {"5.9", 1}, {"7", 1}, {"8", 1}}) {
        SCOPED_TRACE(count);
        ScriptedFactor factor = ScriptedFactor::cancelled();
        run_head(defaults_with({{"Edit14", count}}), factor);
        EXPECT_EQ(factor.times_asked, asked);
        if (asked) {
            EXPECT_EQ(factor.last_question.caption, "请输入安全系数");
            EXPECT_EQ(factor.last_question.error_text, "输入有错误!   ");
            EXPECT_EQ(factor.last_question.error_caption, "注意:");
        }
    }
}

// Eight bolts give 3.16445 × 8 / 6 = 4.21926 and five give 2.63704, and the answer must lie below
// that. So 4.21 passes and 4.22 fails, although the factor itself would be shown as 4.22. The
// torque stays at 123 whatever the count, because Q / z cancels it.
TEST_F(HeadQuestion, AnswersDecideTheRequiredFactor) {
    struct Case {
        std::string count;
        std::optional<std::string> typed; // empty: cancelled
        Verdict expected;
    };
    // The two long answers for five bolts differ only in their last digit and get opposite
    // verdicts, so any rounding before the comparison would break one of them. In the line the
    // required factor keeps one decimal, with halves rounded up: 2.25 is shown as 2.3.
    const std::vector<Case> cases = {
        {"8", std::nullopt, {true, "缸盖螺栓安全系数为4.22>-1.0，所以：安全!", "123"}},
        {"8", "2.5", {true, "缸盖螺栓安全系数为4.22>2.5，所以：安全!", "123"}},
        {"8", "-2", {true, "缸盖螺栓安全系数为4.22>-2.0，所以：安全!", "123"}},
        // The comparison takes the full factor, the line shows it with one or two decimals.
        {"5", "2.637039947384336", {false, "缸盖螺栓不安全!", ""}},
        {"5", "2.637039947384335", {true, "缸盖螺栓安全系数为2.64>2.6，所以：安全!", "123"}},
        {"5", "2.64", {false, "缸盖螺栓不安全!", ""}},
        {"8", "4.22", {false, "缸盖螺栓不安全!", ""}},
        {"8", "4.21", {true, "缸盖螺栓安全系数为4.22>4.2，所以：安全!", "123"}},
        {"8", " 2.25 ", {true, "缸盖螺栓安全系数为4.22>2.3，所以：安全!", "123"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.count + " / " + c.typed.value_or("cancelled"));
        // An absent text means the box was cancelled, which lets the check go on with -1.0. A
        // typed empty text is a different answer and is rejected.
        ScriptedFactor factor =
            c.typed ? ScriptedFactor::typed(*c.typed) : ScriptedFactor::cancelled();
        expect_verdict(run_head(defaults_with({{"Edit14", c.count}}), factor), c.expected);
    }
}

// An entry that cannot be used ends the check with neither verdict nor fault, and the check does
// not ask again. The factor k was held before the question and stays on the sheet, whereas K was
// never held and reads as NaN.
TEST_F(HeadQuestion, RejectedEntryEndsWithoutResult) {
    for (const std::string typed : {"", "abc", "1e400", "2,5"}) {
        SCOPED_TRACE(typed);
        ScriptedFactor factor = ScriptedFactor::typed(typed);
        const CheckOutcome outcome = run_head(defaults_with({{"Edit14", "8"}}), factor);
        EXPECT_TRUE(outcome.no_result());
        EXPECT_EQ(factor.times_asked, 1);
        EXPECT_NEAR(outcome.sheet.value("k"), 4.21926, 5e-6);
        EXPECT_TRUE(std::isnan(outcome.sheet.value("K")));
    }
}

// A pressure face of zero makes P_g zero, so Q / P_g faults while k is being worked out. The
// question comes only after that step, and the user is not bothered with it.
TEST_F(HeadQuestion, FaultInTheFactorComesBeforeAnyQuestion) {
    ScriptedFactor factor = ScriptedFactor::cancelled();
    expect_fault(run_head(defaults_with({{"Edit14", "8"}, {"Edit13", "0"}}), factor),
                 "Floating point division by zero");
    EXPECT_EQ(factor.times_asked, 0);
}

TEST(MainBearingConfirmation, ShowsThePressureAsTypedBeforeReadingAnything) {
    struct Case {
        std::string pressure;
        PressureUnit unit;
        std::string first_line;
    };
    // The pressure is quoted as text, with its blanks and stray letters, and the unit's caption is
    // added directly behind it. Even " 13x " gets as far as the question.
    for (const Case& c :
         std::vector<Case>{{"130", PressureUnit::Bar, "最大爆发压力值是130Bar吗?"},
                           {"130", PressureUnit::KgfPerMm2, "最大爆发压力值是130kgf/mm2吗?"},
                           {" 13x ", PressureUnit::Bar, "最大爆发压力值是 13x Bar吗?"},
                           // Longer than a question holds in place: quoted whole all the same.
                           {std::string(400, ' ') + "130", PressureUnit::Bar,
                            "最大爆发压力值是" + std::string(400, ' ') + "130Bar吗?"}}) {
        SCOPED_TRACE(c.first_line);
        ScriptedConfirmation no(false);
        const CheckOutcome outcome =
            CheckMainBearingBolts(defaults_with({{"Edit12", c.pressure}}, c.unit), kFullStop, no);
        // A no ends the check with neither result nor fault and with an empty sheet, which shows
        // that the question comes before the first step is held.
        EXPECT_TRUE(outcome.no_result());
        EXPECT_TRUE(outcome.sheet.quantities().empty());
        EXPECT_EQ(no.times_asked, 1);
        EXPECT_EQ(no.last_caption, "注意：");
        // The lines of the question are parted by bare carriage returns, and the comparison covers
        // the full text.
        EXPECT_EQ(no.last_text,
                  c.first_line + "\r如果是，继续计算；\r如果否，请在光标处，输入最大爆发压力值！");
    }
}

// The same unreadable pressure that a no leaves unreported becomes a fault once the user says yes,
// because only then is the field read as a number.
TEST(MainBearingConfirmation, BadPressureIsRejectedOnlyAfterYes) {
    ScriptedConfirmation yes(true);
    expect_fault(CheckMainBearingBolts(defaults_with({{"Edit12", " 13x "}}), kFullStop, yes),
                 "' 13x ' is not a valid floating point value");
}

} // namespace
} // namespace bolt

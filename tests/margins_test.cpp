// The margin search against the real checks: every limit is exact to the
// double, agrees with the closed form where there is one, and the outcomes
// other than a limit are named for what they are.
#include "check_fixtures.h"
#include "checks/check_specs.h"
#include "checks/required_factors.h"
#include "margins/limit_text.h"
#include "margins/margin_search.h"
#include "margins/sweep.h"

#include <cmath>
#include <gtest/gtest.h>
#include <random>

namespace bolt::margins {
namespace {

using bolt::testing::defaults_with;
using bolt::testing::ScriptedConfirmation;
using bolt::testing::ScriptedFactor;

const DecimalSeparator kFullStop{U'.'};

Design examine(CheckKind check, const CheckInputs& inputs,
               ScriptedFactor factor = ScriptedFactor::cancelled(), bool confirm = true,
               DecimalSeparator separator = kFullStop) {
    ScriptedConfirmation confirmation(confirm);
    return Design::examine(check, inputs, separator, factor, confirmation);
}

// The check's verdict with one field retyped; a question for a required
// factor that `factor` does not answer ends it as NeedsRequiredFactor.
RunState verdict_with(const Design& design, Field field, const std::string& text,
                      const std::optional<std::string>& factor = std::nullopt) {
    ScriptedFactor asked = factor ? ScriptedFactor::typed(*factor) : ScriptedFactor::cancelled();
    ScriptedConfirmation yes(true);
    CheckInputs inputs = design.inputs();
    inputs.set_text(field, text);
    const RunState state =
        run_point(design.check(), run_check(design.check(), inputs, design.separator(), asked, yes))
            .state;
    return asked.times_asked > 0 && !factor ? RunState::NeedsRequiredFactor : state;
}

// Every limit on the reference engine, checked with the check itself: safe at
// the last safe value, not safe at the first unsafe one, and the two one
// double (or, for a count, one bolt) apart.
TEST(MarginSearch, EveryLimitOfTheReferenceEngineIsExact) {
    int limits = 0;
    for (const CheckKind check : kAllChecks) {
        const Design design = examine(check, CheckInputs::defaults());
        for (const InputMargin& margin : find_margins(design)) {
            if (margin.kind != MarginKind::Limit) {
                continue;
            }
            ++limits;
            const Limit& limit = margin.limit;
            SCOPED_TRACE(std::string(input_field(margin.field).control_name));
            EXPECT_EQ(verdict_with(design, margin.field, exact_text(limit.last_safe, kFullStop)),
                      RunState::Safe);
            EXPECT_EQ(verdict_with(design, margin.field, exact_text(limit.first_unsafe, kFullStop)),
                      RunState::Unsafe);
            if (counts_bolts(margin.field)) {
                EXPECT_EQ(limit.last_safe, std::round(limit.last_safe));
                EXPECT_EQ(std::fabs(limit.last_safe - limit.first_unsafe), 1.0);
            } else {
                EXPECT_EQ(std::nextafter(limit.last_safe, limit.first_unsafe), limit.first_unsafe);
            }
            EXPECT_EQ(limit.safe_side == SafeSide::Below, limit.last_safe < limit.first_unsafe);
            EXPECT_NEAR(limit.margin_percent,
                        (limit.first_unsafe - margin.current) / margin.current * 100, 1e-9);
        }
    }
    EXPECT_EQ(limits, 23); // 8 of the rod, 3 of the head, 6 of the main bearing, 6 of the flywheel
}

double ulps_apart(double a, Extended b) {
    return static_cast<double>(magnitude_of(a - b) / (std::nextafter(a, INFINITY) - a));
}

// Where the factor is linear in the proof load, the limit has a closed form
// over the quantities the check held; the steps' rounding moves the searched
// limit by an ulp or two from it.
TEST(MarginSearch, ProofLoadLimitsMeetTheirClosedForm) {
    struct Row {
        CheckKind check;
        Field proof_load;
        // The proof load at which the factor is the required factor K.
        Extended (*closed_form)(const CalculationSheet&, Extended K);
    };
    const Row rows[] = {
        // (0.7 F / 9.8 - S_b) / P_b = K
        {CheckKind::Conrod, Field::RodBoltProofLoad,
         [](const CalculationSheet& s, Extended K) {
             return (K * s.value("P_b") + s.value("S_b")) * 9.8_ext / 0.7_ext;
         }},
        // 0.7 z F / 9.8 / P_g = K, six bolts
        {CheckKind::Head, Field::HeadBoltProofLoad,
         [](const CalculationSheet& s, Extended K) {
             return K * s.value("P_g") * 9.8_ext / (0.7_ext * 6);
         }},
        // (0.7 F / 9.8 - S) / P_b = K
        {CheckKind::MainBearing, Field::MainBoltProofLoad,
         [](const CalculationSheet& s, Extended K) {
             return (K * s.value("P_b") + s.value("S")) * 9.8_ext / 0.7_ext;
         }},
        // 0.7 z F / 9.8 / W = K, six bolts
        {CheckKind::Flywheel, Field::FlywheelBoltProofLoad,
         [](const CalculationSheet& s, Extended K) {
             return K * s.value("W") * 9.8_ext / (0.7_ext * 6);
         }},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(std::string(check_name(row.check).command_name));
        const Design design = examine(row.check, CheckInputs::defaults());
        const InputMargin margin = find_margin(design, row.proof_load);
        ASSERT_EQ(margin.kind, MarginKind::Limit);
        EXPECT_EQ(margin.limit.safe_side, SafeSide::Above);
        const CalculationSheet& sheet = design.outcome().sheet;
        const FactorCriterion& criterion = factor_criterion(row.check);
        const Extended K = criterion.against_held_K ? Extended{sheet.value("K")} : criterion.bound;
        EXPECT_LE(ulps_apart(margin.limit.last_safe, row.closed_form(sheet, K)), 4.0);
    }
}

TEST(MarginSearch, TheReferenceEnginesNearestLimits) {
    struct Row {
        CheckKind check;
        Field field;
        std::string phrase;
    };
    const Row rows[] = {
        {CheckKind::Conrod, Field::RatedSpeed, "标定转速 ≤ 3654 rpm（+14.2%）"},
        {CheckKind::Conrod, Field::RodBoltProofLoad, "螺栓保证载荷 ≥ 62193 N（−18.6%）"},
        {CheckKind::Conrod, Field::CrankRadius, "曲柄半径 ≤ 65.65 mm（+25.1%）"},
        {CheckKind::Head, Field::FiringPressure, "最大爆发压力 ≤ 137.1 Bar（+5.5%）"},
        {CheckKind::MainBearing, Field::MainShellBackThickness,
         "主轴瓦钢背厚度 ≤ 5.433（+147.0%）"},
        {CheckKind::MainBearing, Field::MainBoltCount, "螺栓数目 ≥ 2（少 1 个即不安全）"},
        {CheckKind::Flywheel, Field::FlywheelBoltCount, "螺栓数量 ≥ 6（少 1 个即不安全）"},
    };
    for (const Row& row : rows) {
        const Design design = examine(row.check, CheckInputs::defaults());
        EXPECT_EQ(limit_phrase(find_margin(design, row.field), design.inputs(), kFullStop),
                  row.phrase);
    }
    std::vector<InputMargin> conrod =
        find_margins(examine(CheckKind::Conrod, CheckInputs::defaults()));
    sort_nearest_first(conrod);
    EXPECT_EQ(conrod[0].field, Field::RatedSpeed);
    EXPECT_EQ(conrod[1].field, Field::RodBoltProofLoad);
    EXPECT_EQ(conrod[2].field, Field::CrankRadius);
}

// A shown limit is rounded toward the safe side: typed back, it is safe.
TEST(LimitText, EveryShownLimitIsSafeWhenTyped) {
    for (const DecimalSeparator separator : {kFullStop, DecimalSeparator{U','}}) {
        for (const CheckKind check : kAllChecks) {
            CheckInputs inputs = CheckInputs::defaults();
            for (const Field field : reading_order(check)) {
                std::string text = inputs.text(field);
                for (char& c : text) {
                    c = c == '.' ? ',' : c;
                }
                inputs.set_text(field, separator == kFullStop ? inputs.text(field) : text);
            }
            const Design design =
                examine(check, inputs, ScriptedFactor::cancelled(), true, separator);
            for (const InputMargin& margin : find_margins(design)) {
                if (margin.kind == MarginKind::Limit) {
                    const std::string shown = shown_limit(margin.field, margin.limit, separator);
                    SCOPED_TRACE(shown);
                    EXPECT_EQ(verdict_with(design, margin.field, shown), RunState::Safe);
                }
            }
        }
    }
}

TEST(LimitText, EngineeringPrecisionRoundsTowardTheSafeSide) {
    struct Row {
        Field field;
        double last_safe;
        SafeSide side;
        std::string shown;
    };
    const Row rows[] = {
        {Field::RodBoltProofLoad, 62192.685681864365, SafeSide::Above, "62193"},
        {Field::RodBoltProofLoad, 62192.0, SafeSide::Above, "62192"},
        {Field::RatedSpeed, 3654.9, SafeSide::Below, "3654"},
        {Field::CrankRadius, 65.656174520610065, SafeSide::Below, "65.65"},
        {Field::CrankRadius, 65.656174520610065, SafeSide::Above, "65.66"},
        {Field::CrankRadius, 0.00012345, SafeSide::Above, "0.0001235"},
        {Field::CrankRadius, 1.7, SafeSide::Below, "1.7"},
        {Field::CrankRadius, 184000.4, SafeSide::Above, "184100"},
        {Field::CrankRadius, -0.5592, SafeSide::Below, "-0.5592"},
        {Field::CrankRadius, -0.55921, SafeSide::Below, "-0.5593"},
        {Field::CrankRadius, 3.2e-9, SafeSide::Below, "3.2e-9"},
        {Field::MainBoltCount, 2.0, SafeSide::Above, "2"},
        // The double nearest 0.3 lies below 0.3, yet typing "0.3" gives it.
        {Field::CrankRadius, 0.3, SafeSide::Below, "0.3"},
        // Under a decade the limit keeps its four digits.
        {Field::CrankRadius, 0.0999999, SafeSide::Below, "0.09999"},
        {Field::CrankRadius, 999.991, SafeSide::Below, "999.9"},
        {Field::RatedSpeed, 9999.7, SafeSide::Above, "10000"},
        // Below one unit a whole-unit field keeps four digits: a speed shown
        // as 0 rpm would divide by zero when typed.
        {Field::RatedSpeed, 0.592345, SafeSide::Below, "0.5923"},
        {Field::RodBoltProofLoad, 0.25, SafeSide::Above, "0.25"},
    };
    for (const Row& row : rows) {
        EXPECT_EQ(shown_limit(row.field, {row.last_safe, 0.0, row.side, 0.0}, kFullStop), row.shown)
            << row.last_safe;
    }
}

// A true minus sign, and a move that is not zero never shown as zero.
TEST(LimitText, PercentsShowEveryMove) {
    const std::pair<double, std::string> rows[] = {
        {14.19, "+14.2%"},
        {-18.63, "−18.6%"},
        {-0.04, "−0.040%"},
        {-0.000354, "−0.00035%"},
        {3.4e-12, "+0.0000000000034%"},
        {0.0, "0.0%"},
        {-0.06, "−0.1%"},
        {747.47, "+747.5%"},
    };
    for (const auto& [percent, shown] : rows) {
        EXPECT_EQ(shown_percent(percent, kFullStop), shown) << percent;
    }
    EXPECT_EQ(shown_percent(14.19, DecimalSeparator{U','}), "+14,2%");
    EXPECT_EQ(shown_percent(NAN, kFullStop), "");
}

TEST(LimitText, CurrentValuesAreShownToNearestAtTheFieldsPrecision) {
    struct Row {
        Field field;
        double value;
        std::string shown;
    };
    const Row rows[] = {
        {Field::ReciprocatingWeight, 1.957, "1.957"},
        {Field::ReciprocatingWeight, 1.0625, "1.063"}, // a half away from zero
        {Field::ReciprocatingWeight, -1.0625, "-1.063"},
        {Field::RodLength, 184000.4, "184000"},
        {Field::RatedSpeed, 3200.5, "3201"},
        {Field::RodBoltProofLoad, 76400.0, "76400"},
        {Field::RodBoltProofLoad, 1.23456e17, "1.235e17"}, // too long to show whole
        {Field::MainBoltCount, 2.0, "2"},
        {Field::CrankRadius, 1.2345678e15, "1.235e15"},
        {Field::CrankRadius, 0.0, "0"},
    };
    for (const Row& row : rows) {
        EXPECT_EQ(shown_value(row.field, row.value, kFullStop), row.shown) << row.value;
    }
    EXPECT_EQ(shown_value(Field::CrankRadius, 52.5, DecimalSeparator{U','}), "52,5");
}

// A bolt diameter only sets the torque.
TEST(MarginSearch, ABoltDiameterDoesNotMoveTheFactor) {
    const std::pair<CheckKind, Field> diameters[] = {
        {CheckKind::Conrod, Field::RodBoltDiameter},
        {CheckKind::Head, Field::HeadBoltDiameter},
        {CheckKind::MainBearing, Field::MainBoltDiameter},
        {CheckKind::Flywheel, Field::FlywheelBoltDiameter},
    };
    for (const auto& [check, field] : diameters) {
        EXPECT_EQ(find_margin(examine(check, CheckInputs::defaults()), field).kind,
                  MarginKind::DoesNotMoveFactor);
    }
}

// Each side's nearest change of verdict, measured on the check itself: the
// current verdict holds at `last_same`, another one holds one double (one
// bolt) on at `place`, and the texts name the change for what it is.
TEST(MarginSearch, EachSideEndsAtItsNearestChangeOfVerdict) {
    enum class Side : std::uint8_t { Below, Above };
    struct Row {
        const char* name;
        CheckKind check;
        std::vector<std::pair<std::string_view, std::string>> typed;
        Field field;
        Side side;
        FindingKind kind;
        double place;     // as bisected on the check, to the digits shown
        double tolerance; // of `place`
        std::string english;
        std::string chinese;
    };
    const Row rows[] = {
        {"the cap weight's pole ends the safe side",
         CheckKind::Conrod,
         {},
         Field::RodCapWeight,
         Side::Above,
         FindingKind::Pole,
         3.7203831521739135,
         1e-15,
         "< 3.72 kgf: just above it the factor goes through infinity, and above that the joint is "
         "not safe",
         "连杆盖重量 < 3.72 kgf（略高于此处安全系数经过无穷大，高于该点即不安全；+747.5%）"},
        {"a safe side that begins at the pole",
         CheckKind::Conrod,
         {{"Edit8", "10"}, {"Edit4", "3.73"}},
         Field::RodCapWeight,
         Side::Below,
         FindingKind::Pole,
         3.720383152173913,
         1e-15,
         "> 3.721 kgf: just below it the factor goes through infinity, and below that the joint "
         "is not safe",
         "连杆盖重量 > 3.721 kgf（略低于此处安全系数经过无穷大，低于该点即不安全；−0.3%）"},
        {"a pole nearer than the rod length's limit",
         CheckKind::Conrod,
         {{"Edit4", "3.5"}},
         Field::RodLength,
         Side::Above,
         FindingKind::Pole,
         303.97189349112443,
         1e-12,
         // 304 mm, to nearest, would be past the pole.
         "< 303.9 mm: just above it the factor goes through infinity, and above that the joint is "
         "not safe",
         "连杆长度 < 303.9 mm（略高于此处安全系数经过无穷大，高于该点即不安全；+65.2%）"},
        {"a pole nearer than the rotating weight's limit",
         CheckKind::Conrod,
         {{"Edit4", "3.5"}},
         Field::RodRotatingWeight,
         Side::Below,
         FindingKind::Pole,
         0.9846168478260868,
         1e-15,
         "> 0.9847 kgf: just below it the factor goes through infinity, and below that the joint "
         "is not safe",
         "连杆旋转重量 > 0.9847 kgf（略低于此处安全系数经过无穷大，低于该点即不安全；−18.3%）"},
        {"an unsafe design's safe side begins past a pole",
         CheckKind::Conrod,
         {{"Edit4", "3.75"}},
         Field::ReciprocatingWeight,
         Side::Above,
         FindingKind::Pole,
         1.9800422832980973,
         1e-15,
         "needs G_rec > 1.981 kgf: just below it the factor goes through infinity, and above that "
         "the joint is safe",
         "连杆往复重量 需 G_rec > 1.981 "
         "kgf（略低于此处安全系数经过无穷大，高于该点即安全；+1.2%）"},
        {"a fault shown on the safe side of it",
         CheckKind::Conrod,
         {{"Edit8", "10"}, {"Edit4", "3.73"}},
         Field::RatedSpeed,
         Side::Below,
         FindingKind::FaultInRange,
         3.4675997198054286e-150,
         1e-165,
         "the check faults just below n = 3.468e−150 rpm",
         "标定转速 略低于 n = 3.468e−150 rpm 处计算出错（−100.0%）"},
        {"an unsafe design that no rod length makes safe",
         CheckKind::Conrod,
         {{"Edit10", "30000"}},
         Field::RodLength,
         Side::Below,
         FindingKind::FaultInRange,
         5.815653946879384e-304,
         1e-318,
         // Nothing is offered as what it needs, and no move.
         "the check faults just below L = 5.816e−304 mm; no limit up to 184000 mm",
         "连杆长度 略低于 L = 5.816e−304 mm 处计算出错；至 184000 mm 无极限"},
        {"C stops at A, where the check faults",
         CheckKind::Flywheel,
         {{"Edit30", "16"}, {"Edit32", "139000"}},
         Field::FlangeDiameterC,
         Side::Below,
         FindingKind::FaultInRange,
         43.96,
         0,
         "the check faults at C = A = 43.96 mm",
         "右图C值 C = A = 43.96 mm 处计算出错（−55.2%）"},
        {"an unsafe design needs a stronger bolt",
         CheckKind::Conrod,
         {{"Edit10", "60000"}},
         Field::RodBoltProofLoad,
         Side::Above,
         FindingKind::Limit,
         62192.685681864365,
         1e-9,
         "needs F ≥ 62193 N",
         "螺栓保证载荷 需 F ≥ 62193 N（+3.7%）"},
        {"a move too small for one decimal",
         CheckKind::Flywheel,
         {{"Edit32", "69718"}},
         Field::AdditionalLoadFactor,
         Side::Below,
         FindingKind::Limit,
         1.3999951062721476,
         1e-15,
         "needs k_A ≤ 1.399",
         "附加载荷系数 需 k_A ≤ 1.399（−0.00035%）"},
        {"one bolt more makes it safe",
         CheckKind::Flywheel,
         {{"Edit32", "69718"}},
         Field::FlywheelBoltCount,
         Side::Above,
         FindingKind::Limit,
         7,
         0,
         "needs z ≥ 7",
         "螺栓数量 需 z ≥ 7（多 1 个）"},
        {"the main bearing's third bolt",
         CheckKind::MainBearing,
         {{"Edit21", "100000"}},
         Field::MainBoltCount,
         Side::Above,
         FindingKind::Limit,
         3,
         0,
         "needs z ≥ 3",
         "螺栓数目 需 z ≥ 3（多 1 个）"},
        {"one bolt fewer is not safe",
         CheckKind::Flywheel,
         {},
         Field::FlywheelBoltCount,
         Side::Below,
         FindingKind::Limit,
         5,
         0,
         "≥ 6",
         "螺栓数量 ≥ 6（少 1 个即不安全）"},
        {"a bolt apart the factor changes sign, yet through no pole",
         CheckKind::MainBearing,
         {{"Edit12", "69.714"},
          {"Edit17", "35.7853485195703"},
          {"Edit18", "3.4582"},
          {"Edit19", "2"},
          {"Edit20", "18.768"},
          {"Edit21", "71711"},
          {"Edit22", "72.239"}},
         Field::MainBoltCount,
         Side::Below,
         FindingKind::Limit,
         1,
         0,
         "≥ 2",
         "螺栓数目 ≥ 2（少 1 个即不安全）"},
        {"five head bolts would ask",
         CheckKind::Head,
         {},
         Field::HeadBoltCount,
         Side::Below,
         FindingKind::NeedsRequiredFactor,
         5,
         0,
         "6 is safe; at 5 a required factor must be given; 4 is not safe",
         "每缸所用螺栓数量 6 个安全；5 个时须另给要求安全系数；4 个不安全"},
        {"four head bolts need six",
         CheckKind::Head,
         {{"Edit14", "4"}},
         Field::HeadBoltCount,
         Side::Above,
         FindingKind::NeedsRequiredFactor,
         5,
         0,
         "needs z ≥ 6 (at 5 a required factor must be given)",
         "每缸所用螺栓数量 需 z ≥ 6（5 个时须另给要求安全系数；多 2 个）"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const Design design = examine(row.check, defaults_with(row.typed));
        const InputMargin margin = find_margin(design, row.field);
        const Finding& finding = row.side == Side::Below ? margin.below : margin.above;
        ASSERT_EQ(finding.kind, row.kind);
        EXPECT_NEAR(finding.place, row.place, row.tolerance);
        ASSERT_EQ(margin.decisive(), &finding);
        // Held against the check itself.
        const RunState current = design.current().state;
        EXPECT_EQ(verdict_with(design, row.field, exact_text(finding.last_same, kFullStop)),
                  current);
        EXPECT_NE(verdict_with(design, row.field, exact_text(finding.place, kFullStop)), current);
        if (counts_bolts(row.field)) {
            EXPECT_EQ(std::fabs(finding.place - finding.last_same), 1.0);
        } else {
            EXPECT_EQ(std::nextafter(finding.last_same, finding.place), finding.place);
        }
        // The place shown, typed, ends as the text claims.
        const ShownPlace shown = shown_place(margin, finding, kFullStop);
        EXPECT_EQ(verdict_with(design, row.field, shown.text), shown.verdict) << shown.text;
        EXPECT_EQ(limit_cell(margin, design.inputs(), kFullStop, Language::English), row.english);
        EXPECT_EQ(limit_phrase(margin, design.inputs(), kFullStop), row.chinese);
    }
}

// Poles take their place among the limits, nearest first.
TEST(MarginSearch, PolesAreSortedWithTheLimits) {
    std::vector<InputMargin> margins =
        find_margins(examine(CheckKind::Conrod, defaults_with({{"Edit4", "3.5"}})));
    sort_nearest_first(margins);
    const Field expected[] = {Field::RodCapWeight,      Field::ReciprocatingWeight,
                              Field::RodRotatingWeight, Field::CrankRadius,
                              Field::RodLength,         Field::RodBoltProofLoad};
    for (std::size_t i = 0; i < std::size(expected); ++i) {
        EXPECT_EQ(margins[i].field, expected[i]) << i;
    }
    EXPECT_EQ(margins.back().kind, MarginKind::DoesNotMoveFactor);
}

// Only a denominator that crosses zero is a pole: a single value the check
// cannot take, with finite factors either side, is a fault in range, and so is
// whatever the search meets near the end of the doubles.
TEST(MarginSearch, NoPoleWhereTheFactorStaysFinite) {
    // A equal to C is zero over zero; the factor is about 2.66 on either side.
    const Design flange =
        examine(CheckKind::Flywheel, defaults_with({{"Edit27", "0.1"}, {"Edit28", "100"}}));
    const InputMargin a = find_margin(flange, Field::FlangeDiameterA);
    EXPECT_EQ(a.kind, MarginKind::FaultInRange);
    EXPECT_EQ(a.above.kind, FindingKind::FaultInRange);
    EXPECT_EQ(a.above.place, 100.0);
    EXPECT_EQ(a.above.fault, FaultKind::InvalidOperation);
    EXPECT_TRUE(a.above.at_other_diameter);
    // Down to 0, the full disc, which the check takes.
    EXPECT_EQ(a.below.kind, FindingKind::NothingInRange);
    EXPECT_EQ(a.below.place, 0.0);

    // A thousand times the current value is beyond the doubles: the search
    // stops at the largest one instead of at a value no text can hold.
    const Design strong = examine(CheckKind::Head, defaults_with({{"Edit16", "1e306"}}));
    const InputMargin f = find_margin(strong, Field::HeadBoltProofLoad);
    EXPECT_EQ(f.kind, MarginKind::NoLimitInRange);
    EXPECT_EQ(f.above.kind, FindingKind::NothingInRange);
}

TEST(MarginSearch, BoltCountsStepInWholeBolts) {
    // Six bolts ask nothing; five and seven to 64 would ask for a factor
    // nobody gave, and four is judged against 4.0.
    const Design six = examine(CheckKind::Head, CheckInputs::defaults());
    const InputMargin needs = find_margin(six, Field::HeadBoltCount);
    EXPECT_EQ(needs.kind, MarginKind::NeedsRequiredFactor);
    EXPECT_EQ(needs.below.place, 5.0);
    EXPECT_EQ(needs.below.asks_to, 5.0);
    EXPECT_EQ(needs.below.beyond, 4.0);
    EXPECT_EQ(needs.below.beyond_state, RunState::Unsafe);
    EXPECT_EQ(needs.above.place, 7.0);
    EXPECT_EQ(needs.above.asks_to, 64.0);
    EXPECT_FALSE(needs.above.beyond);
    EXPECT_EQ(verdict_with(six, Field::HeadBoltCount, "4"), RunState::Unsafe);

    // A cancelled answer held for the other counts is no criterion either.
    Design held = examine(CheckKind::Head, CheckInputs::defaults());
    held.answers().required_factor = SafetyFactorAnswer{SafetyFactorAnswer::Kind::Cancelled, 0.0};
    EXPECT_EQ(find_margin(held, Field::HeadBoltCount).below.kind, FindingKind::NeedsRequiredFactor);

    // A factor typed for five bolts is used again on every count that asks.
    ScriptedFactor typed = ScriptedFactor::typed("2.5");
    const Design five = examine(CheckKind::Head, defaults_with({{"Edit14", "5"}}), typed);
    const InputMargin answered = find_margin(five, Field::HeadBoltCount);
    ASSERT_EQ(answered.kind, MarginKind::Limit);
    EXPECT_EQ(answered.limit.last_safe, 5.0);
    EXPECT_EQ(answered.limit.first_unsafe, 4.0);

    // From a fractional count the whole counts on either side are tried.
    const Design fraction = examine(CheckKind::Flywheel, defaults_with({{"Edit31", "5.5"}}));
    const InputMargin half = find_margin(fraction, Field::FlywheelBoltCount);
    // Limits and margins are whole bolts all the same.
    ASSERT_EQ(half.kind, MarginKind::Limit);
    EXPECT_EQ(half.limit.last_safe, 6.0);
    EXPECT_EQ(half.limit.first_unsafe, 5.0);
    EXPECT_EQ(limit_cell(half, fraction.inputs(), kFullStop, Language::English), "≥ 6");
    EXPECT_EQ(margin_cell(half, kFullStop, Language::English), "5 is not safe");
    EXPECT_EQ(limit_phrase(half, fraction.inputs(), kFullStop), "螺栓数量 ≥ 6（5 个不安全）");
    const Design unsafe_half =
        examine(CheckKind::Flywheel, defaults_with({{"Edit31", "5.5"}, {"Edit32", "69718"}}));
    const InputMargin short_half = find_margin(unsafe_half, Field::FlywheelBoltCount);
    EXPECT_EQ(limit_cell(short_half, unsafe_half.inputs(), kFullStop, Language::English),
              "needs z ≥ 7");
    EXPECT_EQ(margin_cell(short_half, kFullStop, Language::English), "7 is safe");

    // Past 64 bolts, 64 either side are tried.
    const Design hundred = examine(CheckKind::Flywheel, defaults_with({{"Edit31", "100"}}));
    const InputMargin many = find_margin(hundred, Field::FlywheelBoltCount);
    EXPECT_EQ(many.kind, MarginKind::NoLimitInRange);
    EXPECT_EQ(many.below.place, 36.0);
    EXPECT_EQ(many.above.place, 164.0);
    EXPECT_EQ(limit_cell(many, hundred.inputs(), kFullStop, Language::English),
              "no limit from 36 to 164");
}

// The head's question cancelled leaves -1.0 as the required factor: no
// margin is measured against it.
TEST(MarginSearch, ACancelledRequiredFactorIsNoCriterion) {
    const Design cancelled =
        examine(CheckKind::Head, defaults_with({{"Edit14", "8"}}), ScriptedFactor::cancelled());
    ASSERT_EQ(cancelled.current().state, RunState::Safe);
    EXPECT_TRUE(cancelled.factor_cancelled());
    for (const InputMargin& margin : find_margins(cancelled)) {
        EXPECT_EQ(margin.kind, MarginKind::FactorCancelled);
    }
    EXPECT_FALSE(examine(CheckKind::Head, CheckInputs::defaults()).factor_cancelled());
    EXPECT_EQ(factor_cancelled_text(Language::Chinese), "要求安全系数已取消，不计算裕度");
}

// A side without a change names the range searched.
TEST(LimitText, NoLimitNamesTheRangeSearched) {
    InputMargin margin;
    margin.field = Field::RodCapWeight;
    margin.kind = MarginKind::NoLimitInRange;
    margin.current = 0.439;
    margin.below.place = 0.000439;
    margin.above.place = 439;
    margin.below_searched = margin.above_searched = true;
    const CheckInputs inputs = CheckInputs::defaults();
    EXPECT_EQ(limit_cell(margin, inputs, kFullStop, Language::English),
              "no limit from 0.000439 to 439 kgf");
    EXPECT_EQ(limit_cell(margin, inputs, kFullStop, Language::Chinese),
              "0.000439 至 439 kgf 无极限");
    margin.below_searched = false;
    EXPECT_EQ(limit_cell(margin, inputs, kFullStop, Language::English), "no limit up to 439 kgf");
    EXPECT_EQ(limit_cell(margin, inputs, kFullStop, Language::Chinese), "至 439 kgf 无极限");
    EXPECT_EQ(margin_cell(margin, kFullStop, Language::English), "");
}

TEST(MarginSearch, AValueOfZeroIsSearchedUpToAMillion) {
    // Without a shell the conrod is safe; a shell wide enough takes too much preload.
    const Design design = examine(CheckKind::Conrod, defaults_with({{"Edit7", "0"}}));
    const InputMargin margin = find_margin(design, Field::BigEndShellWidth);
    ASSERT_EQ(margin.kind, MarginKind::Limit);
    EXPECT_EQ(margin.below.kind, FindingKind::NothingInRange);
    EXPECT_EQ(margin.limit.safe_side, SafeSide::Below);
    EXPECT_TRUE(std::isnan(margin.limit.margin_percent));
    EXPECT_EQ(verdict_with(design, Field::BigEndShellWidth,
                           exact_text(margin.limit.first_unsafe, kFullStop)),
              RunState::Unsafe);
}

TEST(MarginSearch, AnUnsafeDesignFindsWhereItBecomesSafe) {
    const Design design = examine(CheckKind::Conrod, defaults_with({{"Edit10", "50000"}}));
    const InputMargin margin = find_margin(design, Field::RodBoltProofLoad);
    ASSERT_EQ(margin.kind, MarginKind::Limit);
    EXPECT_FALSE(margin.current_safe);
    EXPECT_EQ(margin.limit.safe_side, SafeSide::Above);
    EXPECT_NEAR(margin.limit.last_safe, 62192.69, 0.01);
}

TEST(MarginSearch, ADesignWithoutAVerdictFindsNothing) {
    struct Row {
        const char* name;
        CheckKind check;
        CheckInputs inputs;
        bool confirm;
        MarginKind kind;
    };
    const Row rows[] = {
        {"rod length 0", CheckKind::Conrod, defaults_with({{"Edit6", "0"}}), true,
         MarginKind::CurrentFaults},
        {"speed no number", CheckKind::Conrod, defaults_with({{"Edit1", "1,5"}}), true,
         MarginKind::CurrentFaults},
        {"pressure declined", CheckKind::MainBearing, CheckInputs::defaults(), false,
         MarginKind::CurrentNoResult},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const Design design =
            examine(row.check, row.inputs, ScriptedFactor::cancelled(), row.confirm);
        for (const InputMargin& margin : find_margins(design)) {
            EXPECT_EQ(margin.kind, row.kind);
        }
    }
    // A typed factor that is no number leaves the head without a result.
    const Design rejected =
        examine(CheckKind::Head, defaults_with({{"Edit14", "5"}}), ScriptedFactor::typed("x"));
    EXPECT_EQ(find_margin(rejected, Field::HeadBoltProofLoad).kind, MarginKind::CurrentNoResult);
}

// The probe texts read back as the very double probed, whatever its digits.
TEST(ExactText, ReadsBackAsTheSameDouble) {
    std::mt19937_64 random(17);
    std::uniform_int_distribution<std::uint64_t> bits;
    for (const DecimalSeparator separator : {kFullStop, DecimalSeparator{U','}}) {
        for (int i = 0; i < 20000; ++i) {
            const double value = std::bit_cast<double>(bits(random));
            if (!std::isfinite(value)) {
                continue;
            }
            const ReadResult read = read_number(exact_text(value, separator), separator);
            ASSERT_EQ(read.status, ReadStatus::Number) << value;
            ASSERT_EQ(std::bit_cast<std::uint64_t>(read.value),
                      std::bit_cast<std::uint64_t>(value));
        }
    }
}

TEST(Sweep, ValuesAreEvenlySpacedAndRunTheRealCheck) {
    const Design design = examine(CheckKind::Conrod, CheckInputs::defaults());
    const SweepAxis speed{Field::RatedSpeed, 2000, 6000, 101};
    ASSERT_FALSE(sweep_problem(CheckKind::Conrod, speed, std::nullopt));
    const Sweep line = sweep(design, speed, std::nullopt);
    ASSERT_EQ(line.points.size(), 101u);
    EXPECT_EQ(line.points.front().x, 2000);
    EXPECT_EQ(line.points[30].x, 3200);
    EXPECT_EQ(line.points.back().x, 6000);
    EXPECT_EQ(line.points[30].run.factor, design.current().factor);
    EXPECT_EQ(line.points[30].run.required,
              static_cast<double>(factor_criterion(CheckKind::Conrod).bound));
    EXPECT_EQ(line.points[41].run.state, RunState::Safe);   // 3640 rpm
    EXPECT_EQ(line.points[42].run.state, RunState::Unsafe); // 3680 rpm

    const SweepAxis radius{Field::CrankRadius, 40, 70, 4};
    const Sweep map = sweep(design, speed, radius);
    ASSERT_EQ(map.points.size(), 404u);
    const SweepPoint& corner = map.points[3 * 101 + 100];
    EXPECT_EQ(corner.x, 6000);
    EXPECT_EQ(corner.y, 70);
    EXPECT_EQ(
        corner.run.factor,
        run_point(CheckKind::Conrod,
                  CheckConrodBolts(defaults_with({{"Edit1", "6000"}, {"Edit5", "70"}}), kFullStop))
            .factor);
}

// The values a user would type: the fewest decimals that move no value by
// more than 0.1 % of the step, and the check reads those very texts.
TEST(Sweep, ValuesAreTheDecimalsAUserWouldType) {
    const SweepAxis factor{Field::AdditionalLoadFactor, 1.2, 1.3, 21, 1};
    const std::vector<std::string> texts = axis_texts(factor, kFullStop);
    ASSERT_EQ(texts.size(), 21u);
    EXPECT_EQ(texts[0], "1.2");
    EXPECT_EQ(texts[1], "1.205");
    EXPECT_EQ(texts[2], "1.21");
    EXPECT_EQ(texts[3], "1.215");
    EXPECT_EQ(texts[20], "1.3");
    EXPECT_EQ(axis_texts({Field::RatedSpeed, 2000, 6000, 7}, kFullStop),
              (std::vector<std::string>{"2000", "2667", "3333", "4000", "4667", "5333", "6000"}));
    EXPECT_EQ(axis_texts({Field::CrankRadius, 40, 41, 3, 0}, DecimalSeparator{U','})[1], "40,5");

    const Design design = examine(CheckKind::Flywheel, CheckInputs::defaults());
    const Sweep line = sweep(design, factor, std::nullopt);
    EXPECT_EQ(line.points[3].x, 1.215);
    EXPECT_EQ(line.points[3].run.factor,
              run_point(CheckKind::Flywheel,
                        CheckFlywheelBolts(defaults_with({{"Edit26", "1.215"}}), kFullStop))
                  .factor);

    // Between two points the factor may pass zero or jump through infinity:
    // only the jump is a pole.
    const Design conrod = examine(CheckKind::Conrod, CheckInputs::defaults());
    const Sweep cap = sweep(conrod, {Field::RodCapWeight, 0.1, 8, 80}, std::nullopt);
    ASSERT_EQ(cap.poles.size(), 1u);
    EXPECT_EQ(cap.poles[0], find_margin(conrod, Field::RodCapWeight).above.place);
    const Sweep shell = sweep(conrod, {Field::BigEndShellWidth, 0, 200, 41}, std::nullopt);
    EXPECT_TRUE(shell.poles.empty()); // the factor passes zero where the shell takes the preload

    const std::pair<const char*, int> typed[] = {{"1.25", 2}, {"130", 0}, {"1.5e-3", 4},
                                                 {"2e3", 0},  {"1.", 0},  {" 0.50 ", 2}};
    for (const auto& [text, decimals] : typed) {
        EXPECT_EQ(typed_decimals(text, kFullStop), decimals) << text;
    }
}

TEST(Sweep, RequestsOutOfBoundsAreRefused) {
    const auto problem = [](SweepAxis x, std::optional<SweepAxis> y = std::nullopt) {
        return sweep_problem(CheckKind::Conrod, x, y).has_value();
    };
    EXPECT_TRUE(problem({Field::HeadBoltCount, 1, 2, 10})); // not a conrod input
    EXPECT_TRUE(problem({Field::RatedSpeed, 1, INFINITY, 10}));
    EXPECT_TRUE(problem({Field::RatedSpeed, -1e308, 1e308, 3})); // the width overflows
    EXPECT_TRUE(problem({Field::RatedSpeed, 1, 2, 1}));
    EXPECT_TRUE(problem({Field::RatedSpeed, 1, 2, kMostSteps + 1}));
    EXPECT_TRUE(problem({Field::RatedSpeed, 1, 2, 10}, SweepAxis{Field::RatedSpeed, 1, 2, 10}));
    EXPECT_TRUE(
        problem({Field::RatedSpeed, 1, 2, 1001}, SweepAxis{Field::CrankRadius, 1, 2, 1001}));
    EXPECT_FALSE(
        problem({Field::RatedSpeed, 1, 2, 1000}, SweepAxis{Field::CrankRadius, 1, 2, 1000}));
}

} // namespace
} // namespace bolt::margins

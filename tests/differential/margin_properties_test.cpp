// The margins on random engines of all four checks, held against the checks
// themselves: every claimed change of verdict is one, with the current
// verdict unbroken from the current value up to it, every place shown keeps,
// typed as shown, the verdict its text claims, and every side said to hold
// no limit keeps the verdict at a thousand points and more of its range.
#include "checks/check_specs.h"
#include "checks/checks.h"
#include "margins/limit_text.h"
#include "margins/margin_search.h"
#include "tests/differential/case_budget.h"
#include "tests/differential/found_report.h"
#include "tests/differential/random_inputs.h"

#include <bit>
#include <cmath>
#include <cstdio>
#include <gtest/gtest.h>
#include <optional>
#include <string>

namespace bolt::differential {
namespace {

constexpr std::size_t kSamplesASide = 1000;
const DecimalSeparator kFullStop{U'.'};

// Answers the head's question with one factor, and notes that it was asked.
class GivenFactor : public PromptSafetyFactor {
public:
    explicit GivenFactor(std::optional<double> factor) : factor_(factor) {}
    SafetyFactorAnswer ask(const SafetyFactorQuestion&) override {
        asked = true;
        return factor_ ? SafetyFactorAnswer{SafetyFactorAnswer::Kind::Number, *factor_}
                       : SafetyFactorAnswer{SafetyFactorAnswer::Kind::Cancelled, 0.0};
    }
    bool asked = false;

private:
    std::optional<double> factor_;
};

class Yes : public ConfirmFiringPressure {
public:
    bool ask(const FiringPressureQuestion&) override { return true; }
};

// How the check itself ends with one field retyped: "safe", "unsafe",
// "asks" (a required factor nobody gave), or a fault's message.
struct Verdict {
    std::string ending;
    double factor = NAN;
    bool operator==(const Verdict& other) const { return ending == other.ending; }
};

std::string typed(double value) {
    char text[40];
    std::snprintf(text, sizeof text, "%.17g", value);
    return text;
}

class Engine {
public:
    Engine(CheckKind check, CheckInputs inputs, std::optional<double> factor)
        : check_(check), inputs_(std::move(inputs)), factor_(factor) {}

    // `answered`: whether the current run's question is the one replayed.
    Verdict at(Field field, double value, bool answered) const {
        return at_text(field, typed(value), answered);
    }

    Verdict at_text(Field field, const std::string& text, bool answered) const {
        CheckInputs inputs = inputs_;
        inputs.set_text(field, text);
        GivenFactor factor(answered ? factor_ : std::nullopt);
        Yes yes;
        const CheckOutcome outcome = run_check(check_, inputs, kFullStop, factor, yes);
        if (factor.asked && !answered) {
            return {"asks"};
        }
        if (const CheckResult* result = outcome.result()) {
            return {result->Safe ? "safe" : "unsafe", outcome.sheet.value("k")};
        }
        return {outcome.fault() != nullptr ? outcome.fault()->message : "no result"};
    }

private:
    CheckKind check_;
    CheckInputs inputs_;
    std::optional<double> factor_;
};

// The number an unsafe design's "needs …" text offers, as a user would type
// it (an ASCII minus for the text's U+2212): "needs F ≥ 62193 N, …" gives
// "62193"; nullopt for a text that offers nothing.
std::optional<std::string> needed_number(std::string_view text) {
    constexpr std::string_view kNeeds = "needs ";
    if (!text.starts_with(kNeeds)) {
        return std::nullopt;
    }
    // "needs SYMBOL SIGN NUMBER…"
    std::size_t at = text.find(' ', kNeeds.size());
    at = text.find(' ', at + 1);
    if (at == std::string_view::npos) {
        return std::nullopt;
    }
    const std::size_t begin = at + 1;
    const std::size_t end = text.find_first_of(" :(", begin);
    std::string number(text.substr(begin, end == std::string_view::npos ? end : end - begin));
    constexpr std::string_view kMinus = "−";
    for (std::size_t minus = number.find(kMinus); minus != std::string::npos;
         minus = number.find(kMinus)) {
        number.replace(minus, kMinus.size(), "-");
    }
    return number;
}

// Points strictly between `from` and `to`, or up to `to` itself: half evenly
// spread, half evenly spread in the doubles' order, which reaches into every
// decade of a wide range.
std::vector<double> samples(Random& random, double from, double to, bool to_included) {
    std::vector<double> points;
    const auto key = [](double value) {
        const auto bits = std::bit_cast<std::int64_t>(value);
        return bits < 0 ? -(bits & INT64_MAX) : bits;
    };
    const auto value_of = [](std::int64_t k) {
        return k >= 0 ? std::bit_cast<double>(k) : -std::bit_cast<double>(-k);
    };
    const std::int64_t low = std::min(key(from), key(to));
    const std::int64_t high = std::max(key(from), key(to));
    if (high - low < 2) {
        return to_included ? std::vector<double>{to} : std::vector<double>{};
    }
    std::uniform_int_distribution<std::int64_t> in_order(low + 1, high - 1);
    for (std::size_t i = 0; i < kSamplesASide; ++i) {
        points.push_back(i % 2 == 0 ? from + (to - from) * uniform(random, 0.0, 1.0)
                                    : value_of(in_order(random)));
    }
    if (to_included) {
        points.push_back(to);
    }
    std::erase_if(points, [&](double x) { return x == from || (!to_included && x == to); });
    return points;
}

TEST(MarginProperties, EveryClaimHoldsOnTheCheckItself) {
    const std::size_t count = case_count(12);
    report_cases("designs for each check", count, case_seed());
    std::size_t changes = 0, unchanged_sides = 0, needs = 0, nothing_needed = 0;
    for (const CheckKind kind : kAllChecks) {
        Random random(case_seed() + static_cast<std::uint64_t>(kind));
        for (std::size_t n = 0; n < count; ++n) {
            const CheckInputs inputs = plausible_inputs(kind, random, ".");
            const std::optional<double> factor = std::optional<double>(uniform(random, 1.5, 5.0));
            GivenFactor asked(factor);
            Yes yes;
            const margins::Design design =
                margins::Design::examine(kind, inputs, kFullStop, asked, yes);
            const Engine engine(kind, inputs, factor);
            for (const margins::InputMargin& margin : margins::find_margins(design)) {
                if (margin.kind >= margins::MarginKind::CurrentFaults) {
                    continue;
                }
                const Field field = margin.field;
                const bool count_field = margins::counts_bolts(field);
                const bool answered = asked.asked;
                const Verdict current = engine.at(field, margin.current, answered);
                SCOPED_TRACE(std::string(check_name(kind).command_name) + " case " +
                             std::to_string(n) + " " + std::string(input_field(field).symbol) +
                             " = " + typed(margin.current));
                if (!margin.current_safe) {
                    // What an unsafe design is said to need makes it safe,
                    // typed as shown; a row that offers nothing has no move.
                    const std::string cell = margins::limit_cell(margin, design.inputs(), kFullStop,
                                                                 margins::Language::English);
                    const std::string moved =
                        margins::margin_cell(margin, kFullStop, margins::Language::English);
                    SCOPED_TRACE(cell);
                    if (const std::optional<std::string> number = needed_number(cell)) {
                        ++needs;
                        EXPECT_EQ(engine.at_text(field, *number, answered).ending, "safe")
                            << *number;
                        // No percent is a move from 0.
                        EXPECT_EQ(moved.empty(),
                                  margin.current == 0 && !margins::counts_bolts(field));
                    } else {
                        ++nothing_needed;
                        EXPECT_EQ(cell.find("needs"), std::string::npos);
                        EXPECT_TRUE(moved.empty()) << moved;
                    }
                }
                for (const auto* side : {&margin.below, &margin.above}) {
                    const bool searched =
                        side == &margin.below ? margin.below_searched : margin.above_searched;
                    if (!searched) {
                        continue;
                    }
                    const margins::Finding& finding = *side;
                    SCOPED_TRACE("place " + typed(finding.place));
                    // The place its text shows, typed as shown, ends as the text claims.
                    const margins::ShownPlace shown =
                        margins::shown_place(margin, finding, kFullStop);
                    const Verdict typed_shown = engine.at_text(field, shown.text, answered);
                    const char* claimed = shown.verdict == margins::RunState::Safe     ? "safe"
                                          : shown.verdict == margins::RunState::Unsafe ? "unsafe"
                                          : shown.verdict == margins::RunState::NeedsRequiredFactor
                                              ? "asks"
                                              : nullptr; // a fault
                    if (claimed != nullptr) {
                        EXPECT_EQ(typed_shown.ending, claimed) << shown.text;
                    } else {
                        EXPECT_TRUE(typed_shown.ending != "safe" &&
                                    typed_shown.ending != "unsafe" && typed_shown.ending != "asks")
                            << shown.text << " " << typed_shown.ending;
                    }
                    // The current verdict, unbroken up to the last value of it.
                    if (count_field) {
                        const double step = finding.place > margin.current ? 1 : -1;
                        for (double bolts = std::round(margin.current) == margin.current
                                                ? margin.current + step
                                                : (step > 0 ? std::ceil(margin.current)
                                                            : std::floor(margin.current));
                             step * (bolts - finding.last_same) <= 0; bolts += step) {
                            ASSERT_EQ(engine.at(field, bolts, answered).ending, current.ending)
                                << bolts;
                        }
                    } else {
                        for (const double x :
                             samples(random, margin.current, finding.last_same, true)) {
                            ASSERT_EQ(engine.at(field, x, answered).ending, current.ending)
                                << typed(x);
                        }
                    }
                    if (!finding.changes()) {
                        ++unchanged_sides;
                        continue;
                    }
                    ++changes;
                    // Next to it, one double or one bolt on, the verdict is another.
                    if (count_field) {
                        EXPECT_EQ(finding.place, std::round(finding.place));
                        EXPECT_TRUE(std::fabs(finding.place - finding.last_same) == 1 ||
                                    finding.last_same == margin.current);
                    } else {
                        EXPECT_EQ(std::nextafter(finding.last_same, finding.place), finding.place);
                    }
                    const Verdict there = engine.at(field, finding.place, answered);
                    EXPECT_NE(there.ending, current.ending);
                    switch (finding.kind) {
                    case margins::FindingKind::Limit:
                        EXPECT_TRUE(there.ending == "safe" || there.ending == "unsafe");
                        break;
                    case margins::FindingKind::Pole: {
                        // Through infinity: a division by zero, or a jump of sign.
                        const Verdict before = engine.at(field, finding.last_same, answered);
                        EXPECT_TRUE(there.ending == "Floating point division by zero" ||
                                    (std::signbit(before.factor) != std::signbit(there.factor) &&
                                     std::fabs(before.factor - there.factor) > 1e3))
                            << before.factor << " " << there.factor;
                        break;
                    }
                    case margins::FindingKind::FaultInRange:
                        EXPECT_NE(there.ending, "safe");
                        EXPECT_NE(there.ending, "unsafe");
                        EXPECT_NE(there.ending, "asks");
                        break;
                    case margins::FindingKind::NeedsRequiredFactor:
                        EXPECT_EQ(there.ending, "asks");
                        break;
                    case margins::FindingKind::NothingInRange:
                        break;
                    }
                }
            }
        }
    }
    // The designs reach both kinds of side.
    EXPECT_GT(changes, 0u);
    EXPECT_GT(unchanged_sides, 0u);
    // And unsafe designs, both those that some value makes safe and those
    // that none found does.
    EXPECT_GT(needs, 0u);
    EXPECT_GT(nothing_needed, 0u);
}

} // namespace
} // namespace bolt::differential

// The four checks on random engines: the held quantities against the formulas
// computed again, the verdict against the held factor, the flange diameters
// swapped, the head's bolt count varied, and hostile texts in every field.
#include "checks/check_specs.h"
#include "checks/checks.h"
#include "tests/differential/case_budget.h"
#include "tests/differential/found_report.h"
#include "tests/differential/random_inputs.h"

#include <array>
#include <bit>
#include <cmath>
#include <cstdio>
#include <gtest/gtest.h>
#include <string>

namespace bolt::differential {
namespace {

constexpr std::array<DecimalSeparator, 2> kCheckSeparators = {DecimalSeparator{U'.'},
                                                              DecimalSeparator{U','}};

DecimalSeparator random_separator(Random& random) {
    return kCheckSeparators[random() % kCheckSeparators.size()];
}

std::string exact_text(double value, DecimalSeparator separator) {
    char text[40];
    std::snprintf(text, sizeof text, "%.17g", value);
    std::string typed;
    for (const char c : std::string_view(text)) {
        typed += c == '.' ? std::string(separator.utf8()) : std::string(1, c);
    }
    return typed;
}

double held(const ModelOutcome& outcome, std::string_view symbol) {
    for (const HeldValue& value : outcome.held) {
        if (value.symbol == symbol) {
            return value.value;
        }
    }
    return NAN;
}

// How the runs ended, so that a test can tell it reached every ending.
struct Endings {
    std::size_t safe = 0, not_safe = 0, no_result = 0, fault = 0;

    void count(const ModelOutcome& outcome) {
        switch (outcome.ending) {
        case ModelOutcome::Ending::Result:
            ++(outcome.safe ? safe : not_safe);
            break;
        case ModelOutcome::Ending::NoResult:
            ++no_result;
            break;
        case ModelOutcome::Ending::Fault:
            ++fault;
            break;
        }
    }
};

class CancelledFactor : public PromptSafetyFactor {
public:
    SafetyFactorAnswer ask(const SafetyFactorQuestion&) override {
        return {SafetyFactorAnswer::Kind::Cancelled, 0.0};
    }
};

std::string_view name(CheckKind kind) {
    return check_name(kind).command_name;
}

TEST(CheckProperties, PlausibleEnginesAgreeWithTheFormulas) {
    const std::size_t count = case_count(20'000);
    report_cases("engines for each check", count, case_seed());
    for (const CheckKind kind : kAllChecks) {
        SCOPED_TRACE(name(kind));
        Random random(case_seed());
        Discrepancies found;
        Endings endings;
        for (std::size_t i = 0; i < count; ++i) {
            const DecimalSeparator separator = random_separator(random);
            const CheckInputs inputs = plausible_inputs(kind, random, separator.utf8());
            const Answers answers = random_answers(random, separator.utf8());
            check_run(kind, inputs, separator, answers, found);
            endings.count(model_check(kind, inputs, separator.utf8(), answers));
        }
        expect_none_found(found, count);
        if (count >= 1'000) {
            EXPECT_GT(endings.safe, count / 20);
            EXPECT_GT(endings.not_safe, count / 20);
        }
    }
}

// The proof load that puts the factor at `threshold`, given what the joint
// holds on the way; the text of that load moved by up to about a millionth.
CheckInputs with_proof_load_for(CheckKind kind, CheckInputs inputs, const ModelOutcome& first,
                                Random& random, DecimalSeparator separator) {
    double load = NAN;
    Field field = Field::RodBoltProofLoad;
    const auto bound = static_cast<double>(check_spec(kind).criterion.factor.bound);
    switch (kind) {
    case CheckKind::Conrod: // k = (0.7 F / 9.8 - S_b) / P_b
        load = (bound * held(first, "P_b") + held(first, "S_b")) * 9.8 / 0.7;
        break;
    case CheckKind::MainBearing: // k = (0.7 F / 9.8 - S) / P_b
        load = (bound * held(first, "P_b") + held(first, "S")) * 9.8 / 0.7;
        field = Field::MainBoltProofLoad;
        break;
    case CheckKind::Flywheel: { // k = (0.7 z F / 9.8) / W
        const double z =
            reference_read(inputs.text(Field::FlywheelBoltCount), separator.utf8()).value;
        load = bound * held(first, "W") * 9.8 / (0.7 * z);
        field = Field::FlywheelBoltProofLoad;
        break;
    }
    case CheckKind::Head:
        return inputs;
    }
    const std::array<double, 5> kNudges = {0.0, 1e-15, -1e-15, 1e-9, -1e-6};
    load *= 1 + kNudges[random() % kNudges.size()];
    inputs.set_text(field, exact_text(load, separator));
    return inputs;
}

// On both sides of each threshold, down to the last bits of the factor: the
// verdict follows the held factor, not its two-decimal text.
TEST(CheckProperties, FactorsAtTheThresholdDecideByTheHeldValue) {
    const std::size_t count = case_count(20'000);
    report_cases("engines at the threshold for each check", count, case_seed());
    for (const CheckKind kind : kAllChecks) {
        SCOPED_TRACE(name(kind));
        Random random(case_seed());
        Discrepancies found;
        Endings endings;
        for (std::size_t i = 0; i < count; ++i) {
            const DecimalSeparator separator = random_separator(random);
            CheckInputs inputs = plausible_inputs(kind, random, separator.utf8());
            Answers answers;
            if (kind == CheckKind::Head) {
                // A required factor typed as the held factor itself, or a bit
                // either side of it; six and four bolts have their own.
                inputs.set_text(Field::HeadBoltCount, exact_text(5, separator));
                const double k = held(model_check(kind, inputs, separator.utf8(), answers), "k");
                const std::array<double, 3> kTyped = {k, std::nextafter(k, 0.0),
                                                      std::nextafter(k, HUGE_VAL)};
                answers.typed_factor = exact_text(kTyped[random() % kTyped.size()], separator);
            } else {
                const ModelOutcome first = model_check(kind, inputs, separator.utf8(), answers);
                inputs = with_proof_load_for(kind, inputs, first, random, separator);
            }
            check_run(kind, inputs, separator, answers, found);
            endings.count(model_check(kind, inputs, separator.utf8(), answers));
        }
        expect_none_found(found, count);
        if (count >= 1'000) {
            EXPECT_GT(endings.safe, count / 10);
            EXPECT_GT(endings.not_safe, count / 10);
        }
    }
}

// Everything a run shows and holds, bit for bit.
std::string fingerprint(const CheckOutcome& outcome) {
    std::string text = std::to_string(outcome.ending.index()) + ";";
    if (const CheckResult* result = outcome.result()) {
        text +=
            (result->Safe ? "safe;" : "not safe;") + result->VerdictLine + ";" + result->TorqueText;
    }
    if (const Fault* fault = outcome.fault()) {
        text += fault->message;
    }
    for (const Quantity& quantity : outcome.sheet.quantities()) {
        text += ';';
        text += quantity.symbol;
        text += '=';
        text += std::to_string(std::bit_cast<std::uint64_t>(quantity.value));
    }
    return text;
}

// The ring between the two radii is the same ring whichever is named first,
// also when the diameters are equal, negative or zero.
TEST(CheckProperties, SwappingTheFlangeDiametersChangesNothing) {
    const std::size_t count = case_count(20'000);
    report_cases("flanges", count, case_seed());
    Random random(case_seed());
    std::size_t differing = 0;
    std::string first_difference;
    for (std::size_t i = 0; i < count; ++i) {
        const DecimalSeparator separator = random_separator(random);
        CheckInputs inputs = plausible_inputs(CheckKind::Flywheel, random, separator.utf8());
        if (random() % 4 == 0) {
            const std::array<double, 4> kOdd = {0.0, -uniform(random, 1, 100),
                                                random_double(random), uniform(random, 1, 100)};
            inputs.set_text(Field::FlangeDiameterA,
                            exact_text(kOdd[random() % kOdd.size()], separator));
            if (random() % 2 == 0) {
                inputs.set_text(Field::FlangeDiameterC, inputs.text(Field::FlangeDiameterA));
            }
        }
        CheckInputs swapped = inputs;
        swapped.set_text(Field::FlangeDiameterA, inputs.text(Field::FlangeDiameterC));
        swapped.set_text(Field::FlangeDiameterC, inputs.text(Field::FlangeDiameterA));
        const std::string as_typed = fingerprint(CheckFlywheelBolts(inputs, separator));
        const std::string after_swap = fingerprint(CheckFlywheelBolts(swapped, separator));
        if (as_typed != after_swap) {
            ++differing;
            if (first_difference.empty()) {
                first_difference = "A=" + inputs.text(Field::FlangeDiameterA) +
                                   " C=" + inputs.text(Field::FlangeDiameterC) + ": " + as_typed +
                                   " against " + after_swap;
            }
        }
    }
    EXPECT_EQ(differing, 0u) << first_difference;
}

// Q holds the preload of all z bolts and the torque divides it by z again.
TEST(CheckProperties, HeadTorqueDoesNotDependOnTheBoltCount) {
    const std::size_t count = case_count(5'000);
    report_cases("cylinder heads", count, case_seed());
    constexpr std::array<double, 12> kCounts = {1, 2, 3, 5, 7, 8, 10, 12, 5.5, 18, 6, 4};
    Random random(case_seed());
    CancelledFactor cancelled;
    std::size_t differing = 0;
    std::string first_difference;
    for (std::size_t i = 0; i < count; ++i) {
        const DecimalSeparator separator = random_separator(random);
        CheckInputs inputs = plausible_inputs(CheckKind::Head, random, separator.utf8());
        double first_torque = NAN;
        std::string first_text;
        for (const double z : kCounts) {
            inputs.set_text(Field::HeadBoltCount, exact_text(z, separator));
            // Cancelled, the required factor -1 lets every count pass to its
            // torque; four and six bolts pass only above their own factor.
            const CheckOutcome outcome = CheckHeadBolts(inputs, separator, cancelled);
            const CheckResult* result = outcome.result();
            if ((z == 4 || z == 6) && result != nullptr && !result->Safe) {
                continue;
            }
            const double torque = outcome.sheet.value("M");
            const std::string text = result != nullptr ? result->TorqueText : "none";
            if (std::isnan(first_torque)) {
                first_torque = torque;
                first_text = text;
            }
            // Texts may differ only where the torque lies at a half of a newton-metre.
            const bool at_half = std::fabs(torque - std::floor(torque) - 0.5) < 1e-9 * torque;
            const bool agree =
                std::fabs(torque - first_torque) <= 1e-12 * std::fabs(first_torque) &&
                (text == first_text || at_half);
            if (!agree) {
                ++differing;
                if (first_difference.empty()) {
                    first_difference = "F=" + inputs.text(Field::HeadBoltProofLoad) +
                                       " z=" + exact_text(z, separator) + ": " + text + " " +
                                       exact_text(torque, separator) + " against one bolt " +
                                       first_text + " " + exact_text(first_torque, separator);
                }
            }
        }
    }
    EXPECT_EQ(differing, 0u) << first_difference;
}

// Any text in any field, any unit caption, any answer: the run ends in exactly
// the one way the model says, with its texts and its working.
TEST(CheckProperties, HostileFieldTextsEndInExactlyTheExpectedWay) {
    const std::size_t count = case_count(20'000);
    report_cases("runs with hostile texts for each check", count, case_seed());
    constexpr std::array<std::string_view, 5> kCaptions = {"Bar", "kgf/mm2", "bar", "", "Bar "};
    for (const CheckKind kind : kAllChecks) {
        SCOPED_TRACE(name(kind));
        Random random(case_seed());
        Discrepancies found;
        Endings endings;
        for (std::size_t i = 0; i < count; ++i) {
            const DecimalSeparator separator = random_separator(random);
            CheckInputs inputs = plausible_inputs(kind, random, separator.utf8());
            for (const Field field : reading_order(kind)) {
                if (random() % 4 == 0) {
                    inputs.set_text(field, random_field_text(random, separator.utf8()));
                }
            }
            inputs.set_unit_caption(std::string(kCaptions[random() % kCaptions.size()]));
            const Answers answers = random_answers(random, separator.utf8());
            check_run(kind, inputs, separator, answers, found);
            endings.count(model_check(kind, inputs, separator.utf8(), answers));
        }
        expect_none_found(found, count);
        if (count >= 1'000) {
            EXPECT_GT(endings.safe + endings.not_safe, count / 10);
            EXPECT_GT(endings.fault, count / 10);
            if (kind == CheckKind::Head || kind == CheckKind::MainBearing) {
                EXPECT_GT(endings.no_result, count / 50);
            }
        }
    }
}

} // namespace
} // namespace bolt::differential

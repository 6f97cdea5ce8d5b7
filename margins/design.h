// The current design of one joint, and the check run again on it with one or
// two inputs changed.
//
// The current run asks its questions once, through the caller's question
// objects; every later run gets the same answers replayed, so nothing is asked
// twice. A run that would need an answer the current run did not give (a head
// bolt count other than 4 and 6 when the current count asked nothing) is not
// run to a verdict: it ends as NeedsRequiredFactor.
#pragma once

#include "checks/check_inputs.h"
#include "checks/check_kind.h"
#include "checks/check_result.h"
#include "checks/fault.h"
#include "checks/input_fields.h"
#include "checks/number_text.h"
#include "checks/questions.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace bolt::margins {

// How one run of the check ended.
enum class RunState : std::uint8_t {
    Safe,
    Unsafe,
    Fault,               // `fault` says which
    NoResult,            // the current run's answers end it without a result
    NeedsRequiredFactor, // it would ask for a required factor nobody gave
};

struct RunPoint {
    RunState state = RunState::NoResult;
    double factor = 0.0;   // the held k; NaN when the run did not hold one
    double required = 0.0; // what k was judged against; NaN without a verdict
    FaultKind fault = FaultKind::InvalidOperation; // meaningful for RunState::Fault
    // The verdict was judged against a cancelled required factor (the -1.0
    // that stands when the head's question is cancelled), which is no criterion.
    bool cancelled_factor = false;
};

// The answers the current run gave, replayed on every further run.
struct HeldAnswers {
    std::optional<SafetyFactorAnswer> required_factor; // empty: never answered
    std::optional<bool> pressure_confirmed;            // empty: never asked
};

class Design {
public:
    // Runs `check` once on `inputs`, asking through `prompt` and `confirm`,
    // and keeps the answers they gave.
    static Design examine(CheckKind check, CheckInputs inputs, DecimalSeparator separator,
                          PromptSafetyFactor& prompt, ConfirmFiringPressure& confirm);

    CheckKind check() const { return check_; }
    const CheckInputs& inputs() const { return inputs_; }
    DecimalSeparator separator() const { return separator_; }
    const CheckOutcome& outcome() const { return outcome_; }
    const RunPoint& current() const { return current_; }
    // The current run's own question was cancelled: its verdict stands
    // against -1.0, which says nothing of a margin.
    bool factor_cancelled() const { return current_.cancelled_factor; }

    // The answers replayed to further runs. A caller may add one the current
    // run did not need (a required factor given on the command line).
    HeldAnswers& answers() { return answers_; }
    const HeldAnswers& answers() const { return answers_; }

    // The value the check reads from `field`, or none when its text is no number.
    std::optional<double> value(Field field) const;

    // The check with `field` at `value`, every other field as typed. The runs
    // share one working copy of the texts: a Design is for one thread at a time.
    RunPoint run_with(Field field, double value) const;
    // The check with two fields changed.
    RunPoint run_with(Field first, double first_value, Field second, double second_value) const;
    // The check with one or two fields retyped.
    RunPoint run_with_texts(Field field, std::string_view text) const;
    RunPoint run_with_texts(Field first, std::string_view first_text, Field second,
                            std::string_view second_text) const;

private:
    Design(CheckKind check, CheckInputs inputs, DecimalSeparator separator)
        : check_(check), inputs_(std::move(inputs)), separator_(separator) {}

    RunPoint run(const CheckInputs& inputs) const;

    CheckKind check_;
    CheckInputs inputs_;
    DecimalSeparator separator_;
    HeldAnswers answers_;
    CheckOutcome outcome_{NoResult{}, {}};
    RunPoint current_;
    mutable CheckInputs scratch_; // the texts of the run under way
};

// How a run ended, in the terms above.
RunPoint run_point(CheckKind check, const CheckOutcome& outcome);

// A text that the number rules read back as exactly `value`: the shortest
// round-trip digits when they survive the reading's rounding through the
// extended type, else 17 significant digits, which always do.
std::string exact_text(double value, DecimalSeparator separator);

} // namespace bolt::margins

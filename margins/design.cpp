/*
 * Runs a check on one joint's typed inputs and condenses each outcome to a state, the factor k and
 * the factor it was judged against. The first run puts its questions to the caller through
 * recording wrappers, which store the answers in the design. Later runs change one or two texts in
 * a shared working copy and go through the same check, with replaying wrappers answering from that
 * store. A changed number becomes text first, so it passes through the same reading rules as typed
 * input.
 */
#include "margins/design.h"

#include "checks/checks.h"
#include "checks/required_factors.h"

#include <array>
#include <charconv>
#include <cmath>
#include <limits>

namespace bolt::margins {

namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// Asks the caller's question and remembers the answer.
class RecordedFactor : public PromptSafetyFactor {
public:
    RecordedFactor(PromptSafetyFactor& asked, HeldAnswers& answers)
        : asked_(asked), answers_(answers) {}
    SafetyFactorAnswer ask(const SafetyFactorQuestion& question) override {
        const SafetyFactorAnswer answer = asked_.ask(question);
        // Stored even when cancelled, so a later run replays the cancellation instead of counting
        // the question as unanswered.
        answers_.required_factor = answer;
        cancelled = answer.kind == SafetyFactorAnswer::Kind::Cancelled;
        return answer;
    }
    bool cancelled = false;

private:
    PromptSafetyFactor& asked_;
    HeldAnswers& answers_;
};

class RecordedConfirmation : public ConfirmFiringPressure {
public:
    RecordedConfirmation(ConfirmFiringPressure& asked, HeldAnswers& answers)
        : asked_(asked), answers_(answers) {}
    bool ask(const FiringPressureQuestion& question) override {
        const bool yes = asked_.ask(question);
        // A No is stored as false, which stays distinct from the empty optional of a question
        // never asked.
        answers_.pressure_confirmed = yes;
        return yes;
    }

private:
    ConfirmFiringPressure& asked_;
    HeldAnswers& answers_;
};

// Gives the held answers again; a question without one is noted, not asked.
class ReplayedFactor : public PromptSafetyFactor {
public:
    explicit ReplayedFactor(const HeldAnswers& answers) : answers_(answers) {}
    SafetyFactorAnswer ask(const SafetyFactorQuestion&) override {
        if (answers_.required_factor) {
            cancelled = answers_.required_factor->kind == SafetyFactorAnswer::Kind::Cancelled;
            return *answers_.required_factor;
        }
        unanswered = true;
        // The check still needs some answer to finish; the flag tells run() to override whatever
        // verdict follows from this one.
        return {SafetyFactorAnswer::Kind::Cancelled, 0.0};
    }
    bool unanswered = false;
    bool cancelled = false;

private:
    const HeldAnswers& answers_;
};

class ReplayedConfirmation : public ConfirmFiringPressure {
public:
    explicit ReplayedConfirmation(const HeldAnswers& answers) : answers_(answers) {}
    bool ask(const FiringPressureQuestion&) override {
        // Tests whether an answer is held, not what it was: a recorded No is replayed as false.
        if (answers_.pressure_confirmed) {
            return *answers_.pressure_confirmed;
        }
        unanswered = true;
        return false;
    }
    bool unanswered = false;

private:
    const HeldAnswers& answers_;
};

} // namespace

RunPoint run_point(CheckKind check, const CheckOutcome& outcome) {
    RunPoint point;
    // Read before the outcome is sorted, so a faulted run also reports the k its sheet gives.
    point.factor = outcome.sheet.value("k");
    point.required = kNaN;
    if (const CheckResult* result = outcome.result()) {
        point.state = result->Safe ? RunState::Safe : RunState::Unsafe;
        point.required = required_factor(check, outcome.sheet);
    } else if (const Fault* fault = outcome.fault()) {
        point.state = RunState::Fault;
        point.fault = fault->kind;
    } else {
        point.state = RunState::NoResult;
    }
    return point;
}

Design Design::examine(CheckKind check, CheckInputs inputs, DecimalSeparator separator,
                       PromptSafetyFactor& prompt, ConfirmFiringPressure& confirm) {
    Design design(check, std::move(inputs), separator);
    // Both recorders write into the design's own answers while run_check is under way, so the
    // design has to exist before the run.
    RecordedFactor factor(prompt, design.answers_);
    RecordedConfirmation confirmation(confirm, design.answers_);
    design.outcome_ = run_check(check, design.inputs_, separator, factor, confirmation);
    design.current_ = run_point(check, design.outcome_);
    // A cancellation counts only when the run still reached a result; without one there is no
    // verdict for it to qualify.
    design.current_.cancelled_factor = factor.cancelled && design.outcome_.result() != nullptr;
    // From here on the working copy equals the inputs between runs; run_with_texts relies on that.
    design.scratch_ = design.inputs_;
    return design;
}

std::optional<double> Design::value(Field field) const {
    const ReadResult read = read_number(inputs_.text(field), separator_);
    if (read.status != ReadStatus::Number) {
        return std::nullopt;
    }
    return read.value;
}

RunPoint Design::run(const CheckInputs& inputs) const {
    ReplayedFactor factor(answers_);
    ReplayedConfirmation confirmation(answers_);
    const CheckOutcome outcome = run_check(check_, inputs, separator_, factor, confirmation);
    RunPoint point = run_point(check_, outcome);
    if (factor.unanswered || confirmation.unanswered) {
        point.state = RunState::NeedsRequiredFactor;
        point.required = kNaN;
    }
    point.cancelled_factor = factor.cancelled && point.state != RunState::NeedsRequiredFactor &&
                             outcome.result() != nullptr;
    return point;
}

RunPoint Design::run_with(Field field, double value) const {
    return run_with_texts(field, exact_text(value, separator_));
}

RunPoint Design::run_with(Field first, double first_value, Field second,
                          double second_value) const {
    return run_with_texts(first, exact_text(first_value, separator_), second,
                          exact_text(second_value, separator_));
}

RunPoint Design::run_with_texts(Field field, std::string_view text) const {
    scratch_.set_text(field, std::string(text));
    const RunPoint point = run(scratch_);
    // Puts back just the field that changed, so the next run starts from the typed texts without
    // copying them all.
    scratch_.set_text(field, inputs_.text(field));
    return point;
}

RunPoint Design::run_with_texts(Field first, std::string_view first_text, Field second,
                                std::string_view second_text) const {
    scratch_.set_text(first, std::string(first_text));
    scratch_.set_text(second, std::string(second_text));
    const RunPoint point = run(scratch_);
    scratch_.set_text(first, inputs_.text(first));
    scratch_.set_text(second, inputs_.text(second));
    return point;
}

// The shortest digits are tried first and read back: 0.5 with a comma separator becomes "0,5" and
// is returned if it reads as 0.5. Both to_chars forms need at most 24 characters for a double, so
// the buffer cannot run out.
std::string exact_text(double value, DecimalSeparator separator) {
    std::array<char, 64> digits{};
    auto written = std::to_chars(digits.data(), digits.data() + digits.size(), value);
    const std::string text =
        with_separator(std::string_view(digits.data(), written.ptr), separator);
    const ReadResult read = read_number(text, separator);
    // -0.0 == 0.0 holds, so the sign bit is compared separately to keep a negative zero. A NaN
    // equals nothing and falls through to the scientific form.
    if (read.status == ReadStatus::Number && read.value == value &&
        std::signbit(read.value) == std::signbit(value)) {
        return text;
    }
    // Precision 16 counts the digits after the point, which makes 17 with the leading one: 0.1 is
    // written as 1.0000000000000001e-01.
    written = std::to_chars(digits.data(), digits.data() + digits.size(), value,
                            std::chars_format::scientific, 16);
    return with_separator(std::string_view(digits.data(), written.ptr), separator);
}

} // namespace bolt::margins

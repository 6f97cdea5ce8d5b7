/*
 * Sets the program's number reader, number writer and engine checks beside independent references
 * and turns each mismatch into a readable entry in the caller's list. Reading and writing compare
 * one call with one call. A check run is played twice with the same answers, once by the program
 * through ScriptedQuestions and once by the model; the comparisons of ending, questions and held
 * quantities, and a test of the run against its own sheet, then gather in one local list. Nothing
 * is asserted here and no state outlives a call, so the caller decides what a non-empty list
 * means.
 */
#include "tests/differential/properties.h"

#include "checks/check_specs.h"
#include "checks/checks.h"
#include "tests/differential/reference_reading.h"
#include "tests/differential/reference_writing.h"
#include "tests/differential/rounding_mode.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>

namespace bolt::differential {
namespace {

// Hexadecimal floating point shows the double exactly, so two values that differ only in the last
// bit also differ in the report: the double nearest 0.1 prints as 0x1.999999999999ap-4.
std::string hex(double value) {
    char text[40];
    std::snprintf(text, sizeof text, "%a", value);
    return text;
}

std::string_view status_name(ReadStatus status) {
    switch (status) {
    case ReadStatus::Number:
        return "Number";
    case ReadStatus::NotANumber:
        return "NotANumber";
    case ReadStatus::BeyondDoubleRange:
        return "BeyondDoubleRange";
    }
    return "?";
}

std::string_view rounding_mode_name(int mode) {
    for (const RoundingMode& m : kRoundingModes) {
        if (m.mode == mode) {
            return m.name;
        }
    }
    return "?";
}

// Compares by value and sign, not by raw pattern: +0.0 and -0.0 differ although == holds between
// them, while two NaNs of the same sign match whatever their payloads.
bool same_bits(double a, double b) {
    return std::signbit(a) == std::signbit(b) && (a == b || (std::isnan(a) && std::isnan(b)));
}

// Accepts the reference itself or either neighbouring double. The gap need not be equal on both
// sides: around 1.0 the neighbours are 1 + 2^-52 and 1 - 2^-53, which is why nextafter is used and
// not a fixed tolerance.
bool within_one_ulp(double value, double reference) {
    return same_bits(value, reference) || value == std::nextafter(reference, HUGE_VAL) ||
           value == std::nextafter(reference, -HUGE_VAL);
}

// Held quantities agree to 1e-12 of their size.
bool agree(double value, double reference) {
    // Equal infinities have to be settled here, because their difference below would be NaN and
    // compare as false.
    if (value == reference) {
        return true;
    }
    return std::fabs(value - reference) <= 1e-12 * std::max(std::fabs(value), std::fabs(reference));
}

// Answers the two questions as `answers` says, through the program's own
// conversion of a typed factor, and notes what was asked.
class ScriptedQuestions : public PromptSafetyFactor, public ConfirmFiringPressure {
public:
    // Keeps a reference to `answers`, so they must outlive this object; check_run meets this by
    // holding it only for the length of its own call.
    ScriptedQuestions(const Answers& answers, DecimalSeparator separator)
        : answers_(answers), separator_(separator) {}

    // The two overloads are told apart by the question's type, which lets one object stand in for
    // both dialogs. It counts calls instead of setting a flag, so that a question put twice shows
    // up as a difference.
    SafetyFactorAnswer ask(const SafetyFactorQuestion& question) override {
        ++factor_asked;
        // Held as owned strings, since compare_questions looks at them only after the run has
        // ended.
        factor_question = {std::string(question.caption), std::string(question.error_text),
                           std::string(question.error_caption)};
        if (!answers_.typed_factor) {
            return {SafetyFactorAnswer::Kind::Cancelled, 0.0};
        }
        return answer_from_typed_factor(*answers_.typed_factor, separator_);
    }

    bool ask(const FiringPressureQuestion& question) override {
        ++confirmation_asked;
        confirmation_text = question.text;
        confirmation_caption = std::string(question.caption);
        return answers_.confirms_pressure;
    }

    int factor_asked = 0;
    std::array<std::string, 3> factor_question;
    int confirmation_asked = 0;
    std::string confirmation_text;
    std::string confirmation_caption;

private:
    const Answers& answers_;
    DecimalSeparator separator_;
};

// Builds the text that identifies a failing run: each field the check reads, in its reading order,
// then unit and separator. The scripted answers appear just for the kinds where they matter here,
// the confirmation for MainBearing and the factor for Head.
std::string describe_run(CheckKind kind, const CheckInputs& inputs, DecimalSeparator separator,
                         const Answers& answers) {
    std::string text(check_name(kind).command_name);
    for (const Field field : reading_order(kind)) {
        text += ' ';
        text += input_field(field).control_name;
        text += '=';
        text += quoted(inputs.text(field));
    }
    text += " unit=" + quoted(inputs.unit_caption());
    text += " separator=" + quoted(separator.utf8());
    if (kind == CheckKind::MainBearing) {
        text += answers.confirms_pressure ? " confirm=yes" : " confirm=no";
    }
    if (kind == CheckKind::Head) {
        // The quotes keep a cancelled prompt apart from typed text: cancelling gives
        // factor=cancel, while typing that word gives factor="cancel".
        text += " factor=" + (answers.typed_factor ? quoted(*answers.typed_factor) : "cancel");
    }
    return text;
}

// The names stand in the order of the alternatives in CheckOutcome's `ending`, and
// model_ending_index numbers the model's endings the same way. Reordering one of the three without
// the others would make matching runs look different, or mislabel them.
std::string_view ending_name(std::size_t index) {
    constexpr std::array<std::string_view, 3> kNames = {"result", "no result", "fault"};
    return index < kNames.size() ? kNames[index] : "no ending";
}

std::size_t model_ending_index(ModelOutcome::Ending ending) {
    switch (ending) {
    case ModelOutcome::Ending::Result:
        return 0;
    case ModelOutcome::Ending::NoResult:
        return 1;
    case ModelOutcome::Ending::Fault:
        return 2;
    }
    // An enum value outside the three cases gets an index past the names, so ending_name shows it
    // as "no ending".
    return 3;
}

void compare_endings(const CheckOutcome& got, const ModelOutcome& expected,
                     std::vector<std::string>& differences) {
    // A variant left valueless has no alternative to look at, so this is reported on its own
    // before index() is used.
    if (got.ending.valueless_by_exception()) {
        differences.push_back("the run has no ending");
        return;
    }
    const std::size_t index = got.ending.index();
    const std::size_t expected_index = model_ending_index(expected.ending);
    // Different kinds of ending have no texts in common to compare, so this one line, with the
    // fault messages where there are any, replaces the finer comparison below.
    if (index != expected_index) {
        std::string line = "ends in " + std::string(ending_name(index)) + ", expected " +
                           std::string(ending_name(expected_index));
        if (const Fault* fault = got.fault()) {
            line += " (" + quoted(fault->message) + ")";
        }
        if (expected.ending == ModelOutcome::Ending::Fault) {
            line += " (" + quoted(expected.fault_message) + ")";
        }
        differences.push_back(line);
        return;
    }
    if (const CheckResult* result = got.result()) {
        if (result->Safe != expected.safe || result->VerdictLine != expected.verdict_line ||
            result->TorqueText != expected.torque_text) {
            differences.push_back(
                "result " + quoted(result->VerdictLine) + " " + quoted(result->TorqueText) +
                ", expected " + quoted(expected.verdict_line) + " " + quoted(expected.torque_text));
        }
    }
    if (const Fault* fault = got.fault()) {
        if (fault->kind != expected.fault_kind || fault->message != expected.fault_message) {
            differences.push_back("fault " + quoted(fault->message) + ", expected " +
                                  quoted(expected.fault_message));
        }
    }
}

// Pairs quantities by position, so the order in which the sheet holds them is part of what is
// checked. One quantity missing early on shifts the rest and can give a line for each later pair,
// besides the line about the count.
void compare_sheets(const CalculationSheet& sheet, const ModelOutcome& expected,
                    std::vector<std::string>& differences) {
    const auto rows = sheet.quantities();
    // Limits the loop to rows that both sides have; with 5 held and 6 expected, five pairs are
    // compared and the size check below reports the sixth.
    const std::size_t common = std::min(rows.size(), expected.held.size());
    for (std::size_t i = 0; i < common; ++i) {
        if (rows[i].symbol != expected.held[i].symbol ||
            !agree(rows[i].value, expected.held[i].value)) {
            differences.push_back("held " + std::string(rows[i].symbol) + " = " +
                                  hex(rows[i].value) + ", expected " + expected.held[i].symbol +
                                  " = " + hex(expected.held[i].value));
        }
    }
    if (rows.size() != expected.held.size()) {
        differences.push_back("holds " + std::to_string(rows.size()) + " quantities, expected " +
                              std::to_string(expected.held.size()));
    }
}

void compare_questions(const ScriptedQuestions& asked, const ModelOutcome& expected,
                       std::vector<std::string>& differences) {
    // The wording is compared only once the count is right, and then only if the question was put.
    // The captions must match to the byte, including the blanks at the end of the error text.
    if (asked.factor_asked != (expected.asks_factor ? 1 : 0)) {
        differences.push_back("asks for the required factor " + std::to_string(asked.factor_asked) +
                              " times");
    } else if (asked.factor_asked == 1 &&
               asked.factor_question !=
                   std::array<std::string, 3>{"请输入安全系数", "输入有错误!   ", "注意:"}) {
        differences.push_back(
            "asks for the required factor with " + quoted(asked.factor_question[0]) + " " +
            quoted(asked.factor_question[1]) + " " + quoted(asked.factor_question[2]));
    }
    // This caption ends in a full-width colon, whereas the last one of the factor question ends in
    // an ASCII colon; sharing one constant between them would break one of the two comparisons.
    if (asked.confirmation_asked != (expected.asks_confirmation ? 1 : 0)) {
        differences.push_back("asks to confirm the pressure " +
                              std::to_string(asked.confirmation_asked) + " times");
    } else if (asked.confirmation_asked == 1 &&
               (asked.confirmation_text != expected.confirmation_text ||
                asked.confirmation_caption != "注意：")) {
        differences.push_back("asks to confirm the pressure with " +
                              quoted(asked.confirmation_text) + " " +
                              quoted(asked.confirmation_caption));
    }
}

// On the run's own working, whatever the model says: the verdict follows the
// held factor, and a torque is written exactly when the joint is safe.
void check_verdict_follows_factor(CheckKind kind, const CheckOutcome& got,
                                  DecimalSeparator separator,
                                  std::vector<std::string>& differences) {
    const CheckResult* result = got.result();
    // A run ending in a fault or without a result gives no verdict to hold against the sheet.
    if (result == nullptr) {
        return;
    }
    const double k = got.sheet.value("k");
    const double K = got.sheet.value("K");
    // A NaN factor is a difference whatever the verdict says, so a result cannot stand without a
    // usable `k`.
    if (std::isnan(k) || result->Safe != factor_passes(kind, k, K)) {
        differences.push_back("verdict " + std::string(result->Safe ? "safe" : "not safe") +
                              " on the held factor " + hex(k));
    }
    const double M = got.sheet.value("M");
    // Text alone is not enough: a torque counts as written only if the sheet also holds a number
    // for it, so a safe result with a NaN `M` is reported.
    const bool torque_written = !result->TorqueText.empty() && !std::isnan(M);
    // The text must be the held torque written with no decimals. A held 1234.5 is expected as
    // "1235", since the reference writer rounds a dropped 5 upwards.
    if (torque_written != result->Safe ||
        (result->Safe && result->TorqueText != reference_write(M, 0, separator.utf8()))) {
        differences.push_back("torque text " + quoted(result->TorqueText) + " on the held torque " +
                              hex(M));
    }
}

} // namespace

// The quote and the backslash are escaped as well, as \x22 and \x5C, so the closing quote and the
// escapes cannot be mistaken for input.
std::string quoted(std::string_view text) {
    std::string out = "\"";
    for (const char c : text) {
        // Where char is signed, a byte from 0x80 up would be negative and print as FFFFFF followed
        // by its own digits. As unsigned, the bytes C3 A9 become \xC3\xA9, four characters each,
        // which fit the buffer with their terminator.
        const auto byte = static_cast<unsigned char>(c);
        if (byte >= 0x20 && byte < 0x7F && c != '"' && c != '\\') {
            out += c;
        } else {
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, "\\x%02X", byte);
            out += escaped;
        }
    }
    return out + "\"";
}

ReferenceReading check_reading(std::string_view text, DecimalSeparator separator, int rounding_mode,
                               Discrepancies& found) {
    const ReferenceReading expected = reference_read(text, separator.utf8());
    ReadResult got;
    {
        // The mode under test covers just the program's read and ends with this block, so the
        // comparison and the report below run in the caller's mode.
        const ScopedRoundingMode mode(rounding_mode);
        got = read_number(text, separator);
    }
    const bool same_status = got.status == expected.status;
    bool same_value = true;
    if (same_status && got.status == ReadStatus::Number) {
        // Values are compared only when both sides read a number. A text of 24 digits such as
        // 123456789012345678901234 may land on a neighbouring double, whereas "1000" counts as one
        // significant digit and must match exactly.
        same_value = expected.significant_digits <= 19 ? same_bits(got.value, expected.value)
                                                       : within_one_ulp(got.value, expected.value);
    }
    if (!same_status || !same_value) {
        found.push_back("read " + quoted(text) + " separator " + quoted(separator.utf8()) +
                        " rounding " + std::string(rounding_mode_name(rounding_mode)) + ": " +
                        std::string(status_name(got.status)) + " " + hex(got.value) +
                        ", expected " + std::string(status_name(expected.status)) + " " +
                        hex(expected.value) + " from " + quoted(expected.normalised));
    }
    return expected;
}

void check_writing(double value, int decimals, DecimalSeparator separator, Discrepancies& found) {
    const std::string expected = reference_write(value, decimals, separator.utf8());
    // Room beyond what is promised, so that an overlong text shows as such.
    std::array<char, 2 * kWrittenNumberCapacity> buffer{};
    const std::size_t size = write_fixed_to(buffer.data(), value, decimals, separator);
    // The text is taken by the reported size and not up to a terminator. The cap keeps the copy
    // inside the buffer if a larger size is reported, and the test on `size` below still records
    // that case.
    const std::string got(buffer.data(), std::min(size, buffer.size()));
    if (size > kWrittenNumberCapacity || got != expected) {
        found.push_back("write " + hex(value) + " with " + std::to_string(decimals) +
                        " decimals, separator " + quoted(separator.utf8()) + ": " + quoted(got) +
                        ", expected " + quoted(expected));
    }
}

void check_run(CheckKind kind, const CheckInputs& inputs, DecimalSeparator separator,
               const Answers& answers, Discrepancies& found) {
    ScriptedQuestions questions(answers, separator);
    // The same object serves as both dialogs. Its counters and texts are filled during this call,
    // so compare_questions has to come after it.
    const CheckOutcome got = run_check(kind, inputs, separator, questions, questions);
    const ModelOutcome expected = model_check(kind, inputs, separator.utf8(), answers);

    std::vector<std::string> differences;
    compare_endings(got, expected, differences);
    compare_questions(questions, expected, differences);
    // The sheet is compared even when the endings differ, as the first held quantity to deviate
    // often shows where the run went astray.
    compare_sheets(got.sheet, expected, differences);
    check_verdict_follows_factor(kind, got, separator, differences);
    if (differences.empty()) {
        return;
    }
    std::string line = describe_run(kind, inputs, separator, answers) + ":";
    for (const std::string& difference : differences) {
        line += "\n    " + difference;
    }
    // All differences of one run go into a single entry, indented below its description, so the
    // list grows by at most one per call.
    found.push_back(line);
}

} // namespace bolt::differential

// The ways a check can fail, and the messages the user is shown for them.
#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>

namespace bolt {

enum class FaultKind : std::uint8_t {
    NotANumber,       // a field text that the number rules do not read
    DivisionByZero,   // a non-zero value divided by zero
    InvalidOperation, // zero divided by zero
    Overflow,         // a held value, or a typed one, beyond the range of a double
};

// A fault ends the check where it occurs. It carries its fixed message; for
// NotANumber the message quotes the field's whole text as typed. It also says
// where it arose: the step's symbol (empty when a field's text was read), and
// the operand that made it with its value: a divisor's text ("P_b",
// "(z × 2)") and zero, the step's own symbol and the value beyond a double,
// or the field's symbol and NaN (no number) or infinity (beyond a double).
struct Fault {
    FaultKind kind;
    std::string message;
    std::string_view step{};
    std::string operand{};
    double operand_value = 0.0;
};

// Why a check ended without a result.
enum class NoResultReason : std::uint8_t {
    Declined,       // the firing pressure was not confirmed
    RejectedFactor, // the typed required factor is no number; its box has told the user
    NoAnswer,       // a question got no answer: the input ended first
};

// A reason in the words the window (Chinese) and the command line and its
// reports (English) use for it.
struct ReasonWords {
    std::string_view chinese;
    std::string_view english;
};
ReasonWords no_result_words(NoResultReason reason);

// The one place where a fault kind becomes its message:
//   NotANumber       -> "'<text>' is not a valid floating point value"
//   DivisionByZero   -> "Floating point division by zero"
//   InvalidOperation -> "Invalid floating point operation"
//   Overflow         -> "Floating point overflow"
// `field_text` is used only for NotANumber.
std::string fault_message(FaultKind kind, std::string_view field_text = {});

// The text of the standard error box for a fault's message: a full stop is
// appended when the message's last character sorts after "." (so a message
// ending in a letter gets one, one ending in "!" or "." does not).
std::string error_box_text(std::string_view message);

// Thrown inside a check's steps and caught by the check itself, which turns it
// into a fault ending; it never leaves the core.
class FaultRaised : public std::runtime_error {
public:
    explicit FaultRaised(Fault fault)
        : std::runtime_error(fault.message), fault_(std::move(fault)) {}
    const Fault& fault() const noexcept { return fault_; }

private:
    Fault fault_;
};

} // namespace bolt

// The two questions a check may put to the user. The caller implements them:
// the window as dialogs, the command line from its options or the terminal.
// The check supplies every text.
#pragma once

#include "checks/number_text.h"
#include "checks/small_text.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace bolt {

struct SafetyFactorQuestion {
    std::string_view caption;       // the input box's caption
    std::string_view error_text;    // the text of the box that rejects a typed factor
    std::string_view error_caption; // and its caption
};

struct SafetyFactorAnswer {
    enum class Kind : std::uint8_t {
        Number,    // the user typed a number; `value` holds it
        Cancelled, // the user cancelled or closed the box
        Rejected,  // the typed text is no number, or beyond the range of a double;
                   //   the rejection has already been shown to the user
        NoAnswer,  // the input ended before an answer came
    };
    Kind kind = Kind::Cancelled;
    double value = 0.0;
};

// How a typed required factor becomes an answer: the number rules, with a text
// that is not a number (the empty text included) or lies beyond the range of a
// double rejected. Cancelling is the caller's to report.
SafetyFactorAnswer answer_from_typed_factor(std::string_view typed, DecimalSeparator separator);

// Asks for the required safety factor: a one-line input box, empty on every call.
class PromptSafetyFactor {
public:
    virtual ~PromptSafetyFactor() = default;
    virtual SafetyFactorAnswer ask(const SafetyFactorQuestion& question) = 0;
};

struct FiringPressureQuestion {
    SmallText<256> text; // lines separated by single carriage returns; quotes the typed pressure
    std::string_view caption;
};

// Asks the user to confirm the maximum firing pressure before the main-bearing
// check uses it. True for yes. On no the window puts the focus into the
// firing-pressure field before it answers.
class ConfirmFiringPressure {
public:
    virtual ~ConfirmFiringPressure() = default;
    virtual bool ask(const FiringPressureQuestion& question) = 0;
};

} // namespace bolt

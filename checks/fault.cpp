/*
 * Maps fault kinds, no-result reasons and finished messages to the wording a user reads, each
 * function working from its arguments alone.
 */
#include "checks/fault.h"

#include "checks/utf8.h"

namespace bolt {

std::string fault_message(FaultKind kind, std::string_view field_text) {
    switch (kind) {
    case FaultKind::NotANumber: {
        std::string message = "'";
        message += field_text;
        message += "' is not a valid floating point value";
        return message;
    }
    case FaultKind::DivisionByZero:
        return "Floating point division by zero";
    case FaultKind::InvalidOperation:
        return "Invalid floating point operation";
    // Leaves for the return below, which also catches a value outside the enumeration.
    case FaultKind::Overflow:
        break;
    }
    return "Floating point overflow";
}

ReasonWords no_result_words(NoResultReason reason) {
    switch (reason) {
    case NoResultReason::Declined:
        return {"最大爆发压力未经确认", "the firing pressure was not confirmed"};
    case NoResultReason::RejectedFactor:
        return {"输入的安全系数不是数", "the typed required factor is not a number"};
    case NoResultReason::NoAnswer:
        break;
    }
    return {"问题未得到回答", "no answer was given"};
}

std::string error_box_text(std::string_view message) {
    std::string text(message);
    // Emptiness is tested first, as an empty text has no last character. A closing ')' (U+0029)
    // sorts below '.' (U+002E) and gets no stop.
    if (!text.empty() && last_code_point(text) > U'.') {
        text += '.';
    }
    return text;
}

} // namespace bolt

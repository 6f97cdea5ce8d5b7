// The four checks computed again, step by step as their formulas are written,
// on the independent reader and writer: what a run should end with, which
// questions it should ask, and every quantity it should hold.
#pragma once

#include "checks/check_inputs.h"
#include "checks/check_kind.h"
#include "checks/fault.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace bolt::differential {

// How the user answers the two questions a check may ask.
struct Answers {
    bool confirms_pressure = true;           // the main-bearing check's confirmation
    std::optional<std::string> typed_factor; // the head check's required factor; none: cancel
};

struct HeldValue {
    std::string symbol;
    double value;
};

struct ModelOutcome {
    enum class Ending { Result, NoResult, Fault };
    Ending ending = Ending::NoResult;

    bool safe = false;
    std::string verdict_line;
    std::string torque_text;

    FaultKind fault_kind = FaultKind::NotANumber;
    std::string fault_message;

    std::vector<HeldValue> held;
    bool asks_factor = false;
    bool asks_confirmation = false;
    std::string confirmation_text; // the confirmation's message, when asked
};

// `separator` is the decimal separator as UTF-8.
ModelOutcome model_check(CheckKind kind, const CheckInputs& inputs, std::string_view separator,
                         const Answers& answers);

// Whether a held factor passes its joint's threshold: above 2 for the
// connecting rod, above the required factor K for the head, above 2.5 for the
// main bearing, and at least the exact decimal 1.7 for the flywheel.
bool factor_passes(CheckKind kind, double k, double K = 0.0);

} // namespace bolt::differential

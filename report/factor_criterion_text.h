// How the report states the criterion a joint's factor is judged by, from the
// required factors the checks apply: "k > 2", "k > K", "k > 2.5", "k ≥ 1.7".
#pragma once

#include "checks/check_kind.h"

#include <string>

namespace bolt::report {

struct CriterionText {
    std::string symbol;     // the factor's symbol on the sheet, "k"
    std::string comparison; // ">" or "≥"
    // The fixed required factor as a decimal with a full stop ("2", "1.7"),
    // or the symbol of the required factor the check holds ("K").
    std::string against;
    bool against_held = false; // `against` names a held quantity
};

CriterionText criterion_text(CheckKind check);

// The criterion as one line: "k ≥ 1.7".
std::string factor_condition(CheckKind check);

} // namespace bolt::report

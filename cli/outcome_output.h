// How `boltcheck` shows the outcome of one check.
#pragma once

#include "checks/check_kind.h"
#include "checks/check_result.h"
#include "checks/number_text.h"
#include "programs/exit_code.h"

#include <iosfwd>
#include <optional>
#include <string>

namespace boltcli {

struct ShownOutcome {
    bolt::CheckKind check;
    const bolt::CheckOutcome& outcome;
    // Why there is no result, when the run has something to say about it
    // (the rejection box's text for a rejected required factor).
    std::optional<std::string> no_result_note;
    std::optional<std::size_t> csv_line; // the variant's line, in a batch run
    // The required-factor question was cancelled, so the factor stood against -1.0.
    bool factor_cancelled = false;
};

// "safe", "unsafe", "no-result" or "fault".
const char* outcome_name(const bolt::CheckOutcome& outcome);

// What the outcome says beyond its verdict: a fault as the error box shows it,
// or the note on a missing result; empty otherwise.
std::string outcome_message(const ShownOutcome& shown);

ExitCode exit_code(const bolt::CheckOutcome& outcome);

// The verdict line, under it a line on a cancelled required factor, the torque
// when safe, then the calculation sheet on `out`;
// a fault, as the error box shows it, and a no-result note on `err`.
void print_plain(const ShownOutcome& shown, bolt::DecimalSeparator separator, std::ostream& out,
                 std::ostream& err);

// One JSON object on `out`.
void print_json(const ShownOutcome& shown, std::ostream& out);

// The table of input fields.
void print_fields(std::ostream& out);

} // namespace boltcli

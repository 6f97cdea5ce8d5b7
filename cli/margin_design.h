// What `boltcheck limits` and `boltcheck sweep` share: the check named on the
// command line, its design from the usual input options, and the current run
// with its questions answered as a check's are.
#pragma once

#include "cli/command_line.h"
#include "margins/design.h"
#include "programs/exit_code.h"

#include <iosfwd>
#include <optional>
#include <string>
#include <string_view>

namespace CLI {
class App;
}

namespace boltcli {

// Adds the CHECK argument (conrod, head, main-bearing or flywheel).
void add_check_argument(CLI::App& command, std::string& check_name);

bolt::CheckKind check_kind(const std::string& check_name);

// Adds --json (one object with full doubles) and --csv (`csv_help` says what
// a row is), which exclude each other.
void add_table_format_flags(CLI::App& command, bool& json, bool& csv, const std::string& csv_help);

// Runs the current design once, asking what the options leave open on the
// terminal, and keeps the answers for every later run. A required factor given
// with --factor or --cancel-factor answers the counts that ask for one even
// when the current count asked nothing. Throws MissingAnswer as a check does.
bolt::margins::Design examine_design(const CheckRequest& request);

// Keeps a required factor given with --factor or --cancel-factor as the
// answer for the bolt counts that would ask for one, when the design's own
// run asked nothing (it has 4 or 6 bolts). A sweep judges those counts
// against it as the check does; the margins take a cancel for no criterion.
void keep_given_factor(bolt::margins::Design& design, const FactorAnswer& given,
                       bolt::DecimalSeparator separator);

// What follows for a command from a current design without a verdict, after
// "the current design faults, so" and "the current design has no result, so".
struct WithoutVerdict {
    std::string_view faulted;
    std::string_view no_result;
};

// When the current design has no verdict: says why on `err`, and what follows
// from it, and returns true; false when there is a verdict.
bool say_why_without_verdict(const bolt::margins::Design& design, const WithoutVerdict& so,
                             std::ostream& err);

// When the current design has no verdict: reports why on `err` and returns
// the check's exit code for it; none when there is a verdict to work from.
std::optional<ExitCode> without_verdict(const bolt::margins::Design& design, std::ostream& err);

// Flushes `out`: a write that failed (a full disk, a closed pipe) gives
// CannotWrite, whose reason the program's checked output reports; else `code`.
ExitCode finish_writing(std::ostream& out, ExitCode code);

} // namespace boltcli

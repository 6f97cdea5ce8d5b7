// What one run of `boltcheck` was asked to do.
#pragma once

#include "checks/check_inputs.h"
#include "checks/check_kind.h"
#include "checks/number_text.h"
#include "cli/bolts_command.h"
#include "cli/check_options.h"
#include "cli/limits_command.h"
#include "cli/sweep_command.h"
#include "design/design.h"
#include "design/design_trace.h"
#include "programs/exit_code.h"

#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace CLI {
class App;
}

namespace boltcli {

// How the required-factor question of the head check is answered.
struct TypedFactor {
    std::string text; // converted by the number rules, as the window's input box does
};
struct CancelledFactor {};
struct AskFactorOnTerminal {};
using FactorAnswer = std::variant<AskFactorOnTerminal, TypedFactor, CancelledFactor>;

struct CheckRequest {
    bolt::CheckKind check = bolt::CheckKind::Conrod;
    bolt::CheckInputs inputs;
    FactorAnswer factor;
    std::optional<bool> confirm; // the firing-pressure confirmation; empty: ask
    bolt::DecimalSeparator separator;
    bool json = false;
    std::optional<std::string> csv; // a file of variants, "-" for standard input
    std::optional<char> delimiter;  // the CSV's; empty: found from its first line
    std::optional<unsigned> jobs;   // threads for the batch; empty: the usable cores
    // The fields a --bolt filled (diameter, proof load), which a CSV column
    // may not give too; empty without --bolt.
    std::vector<bolt::Field> bolt_fields;
    // Said on standard error once: the fields the --design file left out.
    std::string design_notice;
};

// `boltcheck report`: all four checks on one set of field texts, written out.
struct ReportRequest {
    bolt::CheckInputs inputs;
    FactorAnswer factor;
    std::optional<bool> confirm;
    bolt::DecimalSeparator separator;
    std::string out; // ends in .html or .pdf
    // The document block's title, number and revision from the options; each
    // may be empty, and one given overrides the design file's.
    std::string title;
    std::string number;
    std::string revision;
    std::string design_notice;
    // What the report traces its inputs to (design/design_trace.h): the
    // --design file, its bytes and whether an option changed it, and what a
    // design saved from the report's inputs would keep besides the texts.
    bolt::design::DesignOrigin origin;
    decltype(bolt::design::Design::document) document;
    decltype(bolt::design::Design::catalogue) catalogue;
};

// `boltcheck design`: a design file written from the options, or one checked.
struct DesignRequest {
    bolt::CheckInputs inputs;
    FactorAnswer factor;
    std::optional<bool> confirm;
    bolt::DecimalSeparator separator;
    // The --design file's document names, and the catalogue bolts it and
    // --bolt chose, less those whose fields a --set gave.
    decltype(bolt::design::Design::document) document;
    decltype(bolt::design::Design::catalogue) catalogue;
    std::optional<std::string> out;   // the file to write; empty: standard output
    std::optional<std::string> check; // --check FILE: only read it
    std::string design_notice;
};

struct ListFields {};
struct ShowHelp { // the help or the version, on standard output
    std::string text;
};
// A run refused before it starts: bad arguments (ExitCode::Usage), or a
// --design file that does not read or cannot be opened.
struct UsageError {
    std::string message;
    ExitCode code = ExitCode::Usage;
};

using Request = std::variant<CheckRequest, ReportRequest, DesignRequest, ListFields, ListBolts,
                             LimitsArguments, SweepArguments, ShowHelp, UsageError>;

// Adds --design, --set, --unit, --factor, --cancel-factor, --confirm and --decimal-separator.
void add_input_options(CLI::App& command, CheckOptions& options);

// The check request the options describe, or the usage error they make.
Request make_check_request(bolt::CheckKind check, const CheckOptions& options,
                           bolt::DecimalSeparator locale_separator);

// The field that --set or a CSV header names: a control name or the check's
// symbol; without a check, a symbol that names one field in every check that
// uses it ("n", "p", not "d").
std::optional<bolt::Field> field_for_name(std::optional<bolt::CheckKind> check,
                                          std::string_view name);

// Reads the arguments; `locale_separator` is used unless --decimal-separator says otherwise.
Request parse_command_line(int argc, const char* const* argv,
                           bolt::DecimalSeparator locale_separator);

} // namespace boltcli

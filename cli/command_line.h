// What one run of `boltcheck` was asked to do.
#pragma once

#include "checks/check_inputs.h"
#include "checks/check_kind.h"
#include "checks/number_text.h"
#include "cli/bolts_command.h"
#include "cli/check_options.h"
#include "cli/limits_command.h"
#include "cli/sweep_command.h"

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
};

// `boltcheck report`: all four checks on one set of field texts, written out.
struct ReportRequest {
    bolt::CheckInputs inputs;
    FactorAnswer factor;
    std::optional<bool> confirm;
    bolt::DecimalSeparator separator;
    std::string out; // ends in .html or .pdf
    // The document block's title, number and revision; each may be empty.
    std::string title;
    std::string number;
    std::string revision;
    std::vector<std::string> bolts; // the --bolt texts, already applied to `inputs`
};

struct ListFields {};
struct ShowHelp { // the help or the version, on standard output
    std::string text;
};
struct UsageError { // exits with ExitCode::Usage
    std::string message;
};

using Request = std::variant<CheckRequest, ReportRequest, ListFields, ListBolts, LimitsArguments,
                             SweepArguments, ShowHelp, UsageError>;

// Adds --set, --unit, --factor, --cancel-factor, --confirm and --decimal-separator.
void add_input_options(CLI::App& command, CheckOptions& options);

// The check request the options describe, or the usage error they make.
Request make_check_request(bolt::CheckKind check, const CheckOptions& options,
                           bolt::DecimalSeparator locale_separator);

// The field that --set or a CSV header names: a control name or the check's symbol.
std::optional<bolt::Field> field_for_name(bolt::CheckKind check, std::string_view name);

// Reads the arguments; `locale_separator` is used unless --decimal-separator says otherwise.
Request parse_command_line(int argc, const char* const* argv,
                           bolt::DecimalSeparator locale_separator);

} // namespace boltcli

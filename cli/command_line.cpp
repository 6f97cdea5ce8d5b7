#include "cli/command_line.h"

#include "checks/input_fields.h"
#include "checks/utf8.h"
#include "cli/bolt_option.h"
#include "cli/check_options.h"

#include <CLI/CLI.hpp>
#include <sstream>
#include <vector>

namespace boltcli {
namespace {

constexpr const char* kFooter =
    R"(Each field not set keeps its default text. NAME is an input field's control
name (Edit1 ... Edit32) or the symbol the check uses for it; `boltcheck fields`
lists them. TEXT is used exactly as given, blanks included, and read by the
same number rules as the desktop program (blanks are spaces only; sign, digits,
the decimal separator, an exponent; no thousands separators).

The cylinder-head check asks for a required safety factor when the bolt count
is neither 4 nor 6, and the main-bearing check asks to confirm the firing
pressure first. Answer with --factor / --cancel-factor and --confirm; without
them the question is asked on the terminal, or, when standard input is no
terminal, the run stops with a usage error.

Output: the verdict line, the tightening torque when the joint is safe, and the
calculation sheet (every quantity the check held, in the order computed). A
fault is reported on standard error as the error box shows it.

With --csv FILE the check runs on every variant of a CSV file: the first row
names the fields (as --set does), each further row is one variant, and the
other options apply to every row (questions are never asked on the terminal
then). The output is CSV: the input columns, then outcome, verdict, torque, k
and message, one row per variant as it is read. A row whose field text is not
a number, or whose check faults, is reported in its own row and the run goes
on; a malformed line stops the run with its line number.

`boltcheck report --out FILE` runs all four checks on one set of field texts
and writes a calculation report, HTML or PDF by FILE's ending: the inputs,
every step's formula with the values put in and the value held, the factor
against the required one, the verdict and the torque. --set takes control
names there. It exits 0 once the report is written (whatever the verdicts),
64 on a usage error, 74 when the file cannot be written.

`boltcheck limits CHECK` shows how far each input can go before the verdict
changes, and `boltcheck sweep CHECK --vary NAME=FROM:TO[:STEPS]` the factor
over a range of one input or a grid of two, drawn with --plot; each has its
own --help.

Exit codes: 0 safe, 1 not safe, 2 no result, 3 fault, 64 usage error. With
--csv, the worst of all rows.)";

} // namespace

// The options a check and a report share: field texts, the unit, the answers
// to the questions and the decimal separator.
void add_input_options(CLI::App& command, CheckOptions& options) {
    command.add_option("--set", options.sets, "Set a field's text (repeatable)")
        ->type_name("NAME=TEXT")
        ->expected(1)
        ->multi_option_policy(CLI::MultiOptionPolicy::TakeAll)
        ->allow_extra_args(false);
    command.add_option("--unit", options.unit, "Unit of the firing pressure Edit12 (default Bar)")
        ->check(CLI::IsMember(std::vector<std::string>(bolt::kPressureUnitCaptions.begin(),
                                                       bolt::kPressureUnitCaptions.end())));
    auto* factor = command.add_option("--factor", options.factor,
                                      "Answer the required-factor question with this text");
    factor->type_name("TEXT");
    auto* cancel = command.add_flag("--cancel-factor", options.cancel_factor,
                                    "Cancel the required-factor question");
    factor->excludes(cancel);
    command.add_option("--confirm", options.confirm, "Answer the firing-pressure confirmation")
        ->check(CLI::IsMember({"yes", "no"}));
    command
        .add_option("--decimal-separator", options.separator,
                    "Decimal separator for reading and writing (default: the locale's)")
        ->type_name("C");
}

namespace {

void add_check_options(CLI::App& command, CheckOptions& options) {
    add_input_options(command, options);
    add_bolt_option(command, options.bolts, BoltOptionScope::OneCheck);
    command.add_flag("--json", options.json,
                     "One JSON object on standard output (with --csv: one a line)");
    command
        .add_option("--csv", options.csv,
                    "Run the check on every variant of a CSV file (- for standard input)")
        ->type_name("FILE");
}

// Fills what a check and a report share from the options; `check` is the one
// check whose symbols name fields, or none when only control names do.
template <class Request>
std::optional<UsageError> take_inputs(Request& request, const CheckOptions& options,
                                      std::optional<bolt::CheckKind> check,
                                      bolt::DecimalSeparator locale_separator) {
    request.inputs = bolt::CheckInputs::defaults();
    request.inputs.set_unit_caption(options.unit);

    for (const std::string& set : options.sets) {
        const std::size_t equals = set.find('=');
        if (equals == std::string::npos) {
            return UsageError{"--set takes NAME=TEXT, not '" + set + "'"};
        }
        const std::string_view name = std::string_view(set).substr(0, equals);
        const std::optional<bolt::Field> field =
            check ? field_for_name(*check, name) : bolt::field_by_control_name(name);
        if (!field) {
            return UsageError{
                "no field '" + std::string(name) + "' " +
                (check ? "for the " + std::string(bolt::check_name(*check).command_name) + " check"
                       : std::string("(a report takes control names, Edit1 ... Edit32)")) +
                " (see `boltcheck fields`)"};
        }
        request.inputs.set_text(*field, set.substr(equals + 1));
    }

    if (options.factor) {
        request.factor = TypedFactor{*options.factor};
    } else if (options.cancel_factor) {
        request.factor = CancelledFactor{};
    }
    if (options.confirm) {
        request.confirm = *options.confirm == "yes";
    }

    request.separator = locale_separator;
    if (options.separator) {
        std::size_t length = 0;
        const std::optional<char32_t> code = bolt::first_code_point(*options.separator, &length);
        if (!code || length != options.separator->size()) {
            return UsageError{"--decimal-separator takes exactly one character"};
        }
        request.separator = bolt::DecimalSeparator{*code};
    }
    if (auto error = apply_bolt_options(options.bolts, options.sets, check, request.inputs,
                                        request.separator)) {
        return UsageError{*error};
    }
    return std::nullopt;
}

} // namespace

Request make_check_request(bolt::CheckKind check, const CheckOptions& options,
                           bolt::DecimalSeparator locale_separator) {
    CheckRequest request;
    request.check = check;
    request.json = options.json;
    request.csv = options.csv;
    if (auto error = take_inputs(request, options, check, locale_separator)) {
        return *error;
    }
    return request;
}

namespace {

Request make_report_request(const CheckOptions& options, const std::string& out,
                            const std::string& title, bolt::DecimalSeparator locale_separator) {
    ReportRequest request;
    request.out = out;
    request.title = title;
    if (auto error = take_inputs(request, options, std::nullopt, locale_separator)) {
        return *error;
    }
    return request;
}

} // namespace

std::optional<bolt::Field> field_for_name(bolt::CheckKind check, std::string_view name) {
    if (auto field = bolt::field_by_control_name(name)) {
        return field;
    }
    return bolt::field_by_symbol(check, name);
}

Request parse_command_line(int argc, const char* const* argv,
                           bolt::DecimalSeparator locale_separator) {
    CLI::App app{"Checks the bolted joints of a small high-speed diesel engine: the safety\n"
                 "factor, the verdict and the tightening torque, as the desktop program does.",
                 "boltcheck"};
    app.footer(kFooter);
    app.require_subcommand(1);

    std::array<CheckOptions, bolt::kCheckNames.size()> options;
    std::array<CLI::App*, bolt::kCheckNames.size()> commands{};
    for (const bolt::CheckName& name : bolt::kCheckNames) {
        const auto index = static_cast<std::size_t>(name.kind);
        commands[index] =
            app.add_subcommand(std::string(name.command_name),
                               "Run the " + std::string(name.button_caption) + " check");
        add_check_options(*commands[index], options[index]);
    }
    CLI::App* fields = app.add_subcommand("fields", "List the input fields and their defaults");
    ListBolts bolts_request;
    CLI::App* bolts = add_bolts_command(app, bolts_request);
    CheckOptions report_options;
    std::string report_out;
    std::string report_title;
    CLI::App* report =
        app.add_subcommand("report", "Write a calculation report of all four checks (HTML or PDF)");
    add_input_options(*report, report_options);
    add_bolt_option(*report, report_options.bolts, BoltOptionScope::AllChecks);
    report->add_option("--out", report_out, "The report's file, ending in .html or .pdf")
        ->type_name("FILE")
        ->required();
    report->add_option("--title", report_title, "The design's name, shown under the report's title")
        ->type_name("TEXT");

    try {
        app.parse(argc, argv);
    } catch (const CLI::ParseError& error) {
        std::ostringstream out;
        std::ostringstream err;
        if (app.exit(error, out, err) == 0) {
            return ShowHelp{out.str()};
        }
        return UsageError{err.str()};
    }

    if (fields->parsed()) {
        return ListFields{};
    }
    if (bolts->parsed()) {
        return bolts_request;
    }
    if (report->parsed()) {
        return make_report_request(report_options, report_out, report_title, locale_separator);
    }
    for (const bolt::CheckName& name : bolt::kCheckNames) {
        const auto index = static_cast<std::size_t>(name.kind);
        if (commands[index]->parsed()) {
            return make_check_request(name.kind, options[index], locale_separator);
        }
    }
    return UsageError{"name a check: conrod, head, main-bearing or flywheel"};
}

} // namespace boltcli

/*
 * Supplies the steps that commands working from one current design run in turn. The check word is
 * validated while the command line is parsed and then mapped to its kind. The design is examined
 * once with its questions answered, and a factor given on the command line is kept even if that
 * run never asked for it. A design without a verdict is then explained on the error stream and
 * turned into an exit code, and a last flush decides whether the output counts as written.
 */
#include "cli/margin_design.h"

#include "checks/check_specs.h"
#include "checks/checks.h"
#include "cli/answers.h"
#include "cli/console.h"
#include "cli/message_text.h"
#include "cli/outcome_output.h"

#include <CLI/CLI.hpp>
#include <cmath>
#include <iostream>

namespace boltcli {

void add_check_argument(CLI::App& command, std::string& check_name) {
    // The accepted words come from the same table that check_kind searches, so a word that passes
    // the parser has a kind there.
    std::vector<std::string> names;
    for (const bolt::CheckSpec& name : bolt::kCheckSpecs) {
        names.emplace_back(name.command_name);
    }
    command.add_option("CHECK", check_name, bolt::check_words_listed())
        ->required()
        ->check(CLI::IsMember(names));
}

void add_table_format_flags(CLI::App& command, bool& json, bool& csv, const std::string& csv_help) {
    CLI::Option* json_flag = command.add_flag("--json", json, "One JSON object with full doubles");
    // CLI11 makes an exclusion mutual, so stating it on one flag is enough.
    command.add_flag("--csv", csv, csv_help)->excludes(json_flag);
}

bolt::CheckKind check_kind(const std::string& check_name) {
    for (const bolt::CheckSpec& name : bolt::kCheckSpecs) {
        if (name.command_name == check_name) {
            return name.kind;
        }
    }
    // Reached when no row matches, which the membership test in add_check_argument rules out for
    // parsed words.
    return bolt::CheckKind::Conrod;
}

bolt::margins::Design examine_design(const CheckRequest& request) {
    const Terminal terminal{input_is_terminal(), std::cin, std::cerr};
    FactorFromCommandLine factor(request.factor, request.separator, terminal);
    ConfirmationFromCommandLine confirmation(request.confirm, terminal);
    bolt::margins::Design design = bolt::margins::Design::examine(
        request.check, request.inputs, request.separator, factor, confirmation);
    // Has to follow the run, because it looks at whether the run already recorded an answer.
    keep_given_factor(design, request.factor, request.separator);
    return design;
}

void keep_given_factor(bolt::margins::Design& design, const FactorAnswer& given,
                       bolt::DecimalSeparator separator) {
    // An answer recorded by the run itself wins over the option.
    if (design.answers().required_factor) {
        return;
    }
    if (const auto* typed = std::get_if<TypedFactor>(&given)) {
        const bolt::SafetyFactorAnswer answer =
            bolt::answer_from_typed_factor(typed->text, separator);
        // Text that does not read as a number leaves the factor unset.
        if (answer.kind == bolt::SafetyFactorAnswer::Kind::Number) {
            design.answers().required_factor = answer;
        }
    } else if (std::holds_alternative<CancelledFactor>(given)) {
        design.answers().required_factor =
            bolt::SafetyFactorAnswer{bolt::SafetyFactorAnswer::Kind::Cancelled, 0.0};
    }
}

bool say_why_without_verdict(const bolt::margins::Design& design, const WithoutVerdict& so,
                             std::ostream& err) {
    const bolt::CheckOutcome& outcome = design.outcome();
    // Unsafe is a verdict too, so nothing is said for it.
    if (outcome.result()) {
        return false;
    }
    if (const bolt::Fault* fault = outcome.fault()) {
        err << "boltcheck: the current design faults, so " << so.faulted << ": "
            << escaped_line(bolt::error_box_text(fault->message)) << '\n';
    } else {
        err << "boltcheck: the current design has no result, so " << so.no_result << '\n';
    }
    return true;
}

std::optional<ExitCode> without_verdict(const bolt::margins::Design& design, std::ostream& err) {
    if (!say_why_without_verdict(design, {"it has no limits", "it has no limits"}, err)) {
        return std::nullopt;
    }
    return exit_code(design.outcome());
}

// Buffered text may fail only when it is flushed, so the stream is tested afterwards.
ExitCode finish_writing(std::ostream& out, ExitCode code) {
    out.flush();
    return out ? code : ExitCode::CannotWrite;
}

} // namespace boltcli

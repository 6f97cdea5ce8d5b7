/*
 * Turns the command line into a single value: a request to run, a help text or a usage error.
 * parse_command_line registers each command with variables the parser fills by reference, parses,
 * and hands the chosen command's options to the matching make function. Checks, reports and
 * designs then share take_inputs, which lays the options over the defaults or a design file in a
 * fixed order. A design file is read on the way, so building a request can also fail on that file.
 * Carrying out the request is left to the caller.
 */
#include "cli/command_line.h"

#include "catalogue/bolt_fields.h"
#include "checks/check_specs.h"
#include "checks/input_fields.h"
#include "checks/utf8.h"
#include "cli/bolt_option.h"
#include "cli/check_options.h"
#include "cli/design_command.h"
#include "cli/help_text.h"
#include "cli/message_text.h"
#include "cli/output_name.h"
#include "design/design_file.h"
#include "plots/sweep_data.h"

#include <CLI/CLI.hpp>
#include <algorithm>
#include <sstream>
#include <vector>

namespace boltcli {
namespace {

#ifndef BOLTCHECK_VERSION
#error "BOLTCHECK_VERSION is the project's version, given by the build"
#endif

// The help starts with how to call the program, then says what it does.
class UsageFirstFormatter : public CLI::Formatter {
public:
    // CLI11 asks for Sub mode when a command is listed inside its parent's expanded help, and
    // there its usual layout stays. In the other modes the usage line comes before the
    // description.
    std::string make_help(const CLI::App* app, std::string name,
                          CLI::AppFormatMode mode) const override {
        if (mode == CLI::AppFormatMode::Sub) {
            return make_expanded(app);
        }
        std::ostringstream out;
        out << make_usage(app, name) << make_description(app) << make_positionals(app)
            << make_groups(app, mode) << make_subcommands(app, mode) << '\n'
            << make_footer(app);
        return out.str();
    }
};

} // namespace

// The options a check and a report share: field texts, the unit, the answers
// to the questions and the decimal separator.
void add_input_options(CLI::App& command, CheckOptions& options) {
    // The parser stores references to the members of `options` and writes to them during parsing,
    // so the struct must neither move nor go away before that.
    command.add_option("--design", options.design, "Start from a design file (*.boltcheck.toml)")
        ->type_name("FILE");
    // One text for each --set, and all of them kept in order. Without the last setting the option
    // could also take the words that follow it.
    command.add_option("--set", options.sets, "Set a field's text (repeatable; the last wins)")
        ->type_name("NAME=TEXT")
        ->expected(1)
        ->multi_option_policy(CLI::MultiOptionPolicy::TakeAll)
        ->allow_extra_args(false);
    // The parser turns unknown units away, so take_inputs hands the caption on without testing it.
    command.add_option("--unit", options.unit, "Unit of the firing pressure Edit12")
        ->check(CLI::IsMember(std::vector<std::string>(bolt::kPressureUnitCaptions.begin(),
                                                       bolt::kPressureUnitCaptions.end())));
    auto* factor =
        command.add_option("--factor", options.factor, "Answer the required-factor question");
    factor->type_name("TEXT");
    auto* cancel = command.add_flag("--cancel-factor", options.cancel_factor,
                                    "Cancel the required-factor question");
    // Since the two cannot come together, take_inputs may test them one after the other without
    // dropping an answer.
    factor->excludes(cancel);
    // Limited to these two words, which is why a plain comparison with "yes" is enough later.
    command.add_option("--confirm", options.confirm, "Answer the pressure confirmation")
        ->check(CLI::IsMember({"yes", "no"}));
    command
        .add_option("--decimal-separator", options.separator,
                    "Decimal separator (default: the locale's)")
        ->type_name("C");
}

namespace {

// More threads than this only cost memory: a batch is bounded by its reading.
constexpr unsigned kMaxJobs = 1024;

void add_check_options(CLI::App& command, CheckOptions& options) {
    add_input_options(command, options);
    add_bolt_option(command, options.bolts, BoltOptionScope::OneCheck);
    command.add_flag("--json", options.json, "JSON output (with --csv: one object a line)");
    command.add_option("--csv", options.csv, "Check every variant of a CSV file (- stdin)")
        ->type_name("FILE");
    command.add_option("--delimiter", options.delimiter, "The CSV's delimiter: , ; or tab")
        ->type_name("C");
    // Zero is outside the range and so a parse error; leaving the option out leaves `jobs` empty.
    command.add_option("--jobs", options.jobs, "Threads for --csv (default: the usable cores)")
        ->type_name("N")
        ->check(CLI::Range(1U, kMaxJobs));
}

// The CSV delimiters a spreadsheet writes; "tab" spares the shell a tab.
std::optional<char> csv_delimiter(std::string_view text) {
    if (text == "," || text == ";" || text == "\t" || text == "tab") {
        // "tab" is the one accepted text longer than a character, so the length decides: ";" gives
        // itself, "tab" gives the tab character.
        return text.size() == 1 ? text.front() : '\t';
    }
    return std::nullopt;
}

// Fills what a check, a report and a design share from the options: the
// --design file first, then every option over it. `check` is the one check
// whose symbols name fields, or none for a command over all four.
template <class Request>
std::optional<UsageError> take_inputs(Request& request, const CheckOptions& options,
                                      std::optional<bolt::CheckKind> check,
                                      bolt::DecimalSeparator locale_separator) {
    // From here on each step overrides the one before it: defaults, design file, unit, --set
    // texts. The answers and the separator follow, and the catalogue bolts come last.
    request.inputs = bolt::CheckInputs::defaults();
    // Stays empty without --design, but still collects the names of the bolts chosen by --bolt and
    // is copied into the request at the end.
    bolt::design::Design base;
    if (options.design) {
        std::string bytes;
        auto read = bolt::design::read_design_file(*options.design, &bytes);
        // A file that cannot be opened and one whose content cannot be read end in different exit
        // codes, so a script can tell them apart.
        if (const auto* missing = std::get_if<bolt::design::OpenError>(&read)) {
            return UsageError{"cannot open the design " + quote_for_message(*options.design) +
                                  ": " + missing->reason,
                              ExitCode::DesignMissing};
        }
        if (const auto* error = std::get_if<bolt::design::ReadError>(&read)) {
            return UsageError{one_line_message(error->message(), 400), ExitCode::DataError};
        }
        const auto& given = std::get<bolt::design::ReadDesign>(read);
        base = given.design;
        request.design_notice = left_out_notice(*options.design, given);
        request.inputs = base.inputs;
        // The design's answers go in first, so that an option given on the command line can
        // replace them further down. A design without an answer leaves the question open.
        if (base.answers.head_required_factor) {
            request.factor = TypedFactor{*base.answers.head_required_factor};
        } else if (base.answers.head_factor_cancelled) {
            request.factor = CancelledFactor{};
        }
        request.confirm = base.answers.firing_pressure_confirmed;
        // Decided at compile time for each request type: one without an `origin` member skips this
        // block, and the file's bytes are then dropped.
        if constexpr (requires { request.origin; }) {
            request.origin.file = *options.design;
            request.origin.file_bytes = std::move(bytes);
            // True as soon as one option may have changed what the file says, even if it repeats
            // the file's own value. The decimal separator is not counted.
            request.origin.overridden = !options.sets.empty() || options.unit || options.factor ||
                                        options.cancel_factor || options.confirm ||
                                        !options.bolts.empty();
        }
    }
    if (options.unit) {
        request.inputs.set_unit_caption(*options.unit);
    }

    // Applied in the order given, so of two texts for one field the later one stays.
    for (const std::string& set : options.sets) {
        const std::size_t equals = set.find('=');
        if (equals == std::string::npos) {
            return UsageError{"--set takes NAME=TEXT, not " + quote_for_message(set)};
        }
        // Only the first equals sign separates: "d=a=b" sets the text "a=b", and "d=" sets an
        // empty text.
        const std::string_view name = std::string_view(set).substr(0, equals);
        // With a check its own symbols are known as well as the control names; without one a
        // symbol has to be unambiguous across the checks.
        const std::optional<bolt::Field> field = field_for_name(check, name);
        if (!field) {
            return UsageError{
                "no field " + quote_for_message(name) + " " +
                (check ? "for the " + std::string(bolt::check_name(*check).command_name) + " check"
                       : std::string("(without a check: a control name, Edit1 ... Edit32, or a "
                                     "symbol that names one field)")) +
                " (see `boltcheck fields`)"};
        }
        request.inputs.set_text(*field, set.substr(equals + 1));
        // A catalogue bolt the design chose no longer names what its fields hold.
        if (const auto bolt = bolt::catalogue::bolt_fields_with(*field)) {
            // Done even when the new text equals the old one. A --bolt for the same check cannot
            // put the name back, because apply_bolt_options refuses the two together.
            base.catalogue_entry(bolt->check).reset();
        }
    }

    // Either option replaces the design's answer as a whole: a typed factor removes a
    // cancellation, and a cancellation removes a typed factor.
    if (options.factor) {
        request.factor = TypedFactor{*options.factor};
    } else if (options.cancel_factor) {
        request.factor = CancelledFactor{};
    }
    if (options.confirm) {
        request.confirm = *options.confirm == "yes";
    }

    // The separator has to be settled before the bolts are applied, since their diameters are
    // written with it.
    request.separator = locale_separator;
    if (options.separator) {
        const std::optional<bolt::DecimalSeparator> separator =
            bolt::decimal_separator_named(*options.separator);
        if (!separator) {
            return UsageError{"--decimal-separator takes one character, not a digit, a sign, "
                              "e, E, a blank or a control character: " +
                              quote_for_message(*options.separator)};
        }
        request.separator = *separator;
    }
    // Runs after the --set texts so that it can refuse a bolt whose field one of them has set. It
    // also records each chosen bolt's name in the design's catalogue entries, replacing the one
    // from the file.
    if (auto error = apply_bolt_options(options.bolts, options.sets, check, request.inputs,
                                        request.separator, &base.catalogue)) {
        return UsageError{*error};
    }
    // Only request types with a `catalogue` member take over these two, and they need a `document`
    // member as well.
    if constexpr (requires { request.catalogue; }) {
        request.catalogue = base.catalogue;
        request.document = base.document;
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
    request.jobs = options.jobs;
    if (options.delimiter) {
        // Looked at before take_inputs, so a wrong delimiter is reported without opening the
        // design file. An omitted one leaves the request's delimiter empty.
        request.delimiter = csv_delimiter(*options.delimiter);
        if (!request.delimiter) {
            return UsageError{"--delimiter takes , ; or tab, not " +
                              quote_for_message(*options.delimiter)};
        }
    }
    if (auto error = take_inputs(request, options, check, locale_separator)) {
        return *error;
    }
    // Records which two fields --bolt has filled. Their texts are already in the inputs, and a
    // bolt that came from the design file does not count here.
    if (!options.bolts.empty()) {
        const bolt::catalogue::BoltFields& filled = bolt::catalogue::bolt_fields(check);
        request.bolt_fields = {filled.diameter, filled.proof_load};
    }
    return request;
}

namespace {

// Takes the request by value because the parser has already put the file name, title, number and
// revision into it; this adds the inputs. The name and the title are tested first, so a mistake
// there is reported before a design file is read.
Request make_report_request(const CheckOptions& options, ReportRequest request,
                            bolt::DecimalSeparator locale_separator) {
    if (auto problem = output_name_problem("--out", request.out)) {
        return UsageError{*problem};
    }
    if (!bolt::plots::fits_a_title(request.title)) {
        return UsageError{"--title: the design's name is longer than " +
                          std::to_string(bolt::plots::kMostTitleCharacters) + " characters"};
    }
    if (auto error = take_inputs(request, options, std::nullopt, locale_separator)) {
        return *error;
    }
    return request;
}

Request make_design_request(const CheckOptions& options, const std::optional<std::string>& out,
                            const std::optional<std::string>& check,
                            bolt::DecimalSeparator locale_separator) {
    DesignRequest request;
    if (out) {
        if (auto problem = output_name_problem("--out", *out)) {
            return UsageError{*problem};
        }
    }
    request.out = out;
    request.check = check;
    if (check) {
        // --out is missing from this list because the parser already refuses it beside --check.
        const bool other = options.design || !options.sets.empty() || options.unit ||
                           options.factor || options.cancel_factor || options.confirm ||
                           options.separator || !options.bolts.empty();
        if (other) {
            return UsageError{"--check reads a design file and takes no other option"};
        }
        // Returned without take_inputs: in this mode the request carries just the name of the file
        // to read.
        return request;
    }
    if (auto error = take_inputs(request, options, std::nullopt, locale_separator)) {
        return *error;
    }
    return request;
}

} // namespace

// A control name wins over a symbol, whichever check is meant. With a check only that check's
// symbols are tried after it.
std::optional<bolt::Field> field_for_name(std::optional<bolt::CheckKind> check,
                                          std::string_view name) {
    if (auto field = bolt::field_by_control_name(name)) {
        return field;
    }
    if (check) {
        return bolt::field_by_symbol(*check, name);
    }
    std::optional<bolt::Field> named;
    for (const bolt::CheckKind any : bolt::kAllChecks) {
        const std::optional<bolt::Field> field = bolt::field_by_symbol(any, name);
        // A symbol several checks use is accepted only if it leads to the same field in each of
        // them. For results none, A, none, A the answer is A; for A, then B, it is nothing, as the
        // name would be a guess.
        if (field && named && *field != *named) {
            return std::nullopt; // "d" is each check's own bolt diameter
        }
        // A check that does not know the symbol must not erase what an earlier one found.
        named = field ? field : named;
    }
    return named;
}

// The variables the parser writes to are locals declared before app.parse and read after it, so
// new options must be bound to something that lives as long.
Request parse_command_line(int argc, const char* const* argv,
                           bolt::DecimalSeparator locale_separator) {
    CLI::App app{"Checks the bolted joints of a small high-speed diesel engine: the safety\n"
                 "factor, the verdict and the tightening torque, as the desktop program does.",
                 "boltcheck"};
    app.formatter(std::make_shared<UsageFirstFormatter>());
    app.get_formatter()->column_width(28);
    const std::string report_help = std::string(kReportHelpOpening) +
                                    std::string(bolt::check_count_word()) +
                                    std::string(kReportHelp);
    app.footer(help_footer(kFieldTextsHelp, kQuestionsHelp, kOutputHelp, kBatchHelp, report_help,
                           kOtherCommandsHelp, kCheckExitCodesHelp));
    app.set_version_flag("--version", "boltcheck " BOLTCHECK_VERSION, "Show the version");
    // Exactly one command must be given, which is what lets the tests after parsing take the first
    // command that matches.
    app.require_subcommand(1);

    // One set of options for each check, in arrays that never grow, so the references the parser
    // holds into them stay valid. Both arrays are indexed by the check's enum value and not by its
    // place in kCheckSpecs.
    std::array<CheckOptions, bolt::kCheckSpecs.size()> options;
    std::array<CLI::App*, bolt::kCheckSpecs.size()> commands{};
    for (const bolt::CheckSpec& name : bolt::kCheckSpecs) {
        const auto index = static_cast<std::size_t>(name.kind);
        commands[index] =
            app.add_subcommand(std::string(name.command_name),
                               "Run the " + std::string(name.button_caption) + " check");
        add_check_options(*commands[index], options[index]);
    }
    CLI::App* fields = app.add_subcommand("fields", "List the input fields and their defaults");
    fields->footer(help_footer(kListExitCodesHelp));
    ListBolts bolts_request;
    CLI::App* bolts = add_bolts_command(app, bolts_request);
    LimitsArguments limits_arguments;
    CLI::App* limits = add_limits_command(app, limits_arguments);
    SweepArguments sweep_arguments;
    CLI::App* sweep = add_sweep_command(app, sweep_arguments);
    CheckOptions report_options;
    ReportRequest report_request;
    CLI::App* report = app.add_subcommand("report", "Write a report of all " +
                                                        std::string(bolt::check_count_word()) +
                                                        " checks (HTML or PDF)");
    add_input_options(*report, report_options);
    add_bolt_option(*report, report_options.bolts, BoltOptionScope::AllChecks);
    report->add_option("--out", report_request.out, "The report's file, ending in .html or .pdf")
        ->type_name("FILE")
        ->required();
    report->add_option("--title", report_request.title, "The design's name, the document's title")
        ->type_name("TEXT");
    report->add_option("--number", report_request.number, "The document number")->type_name("TEXT");
    report->add_option("--revision", report_request.revision, "The document's revision")
        ->type_name("TEXT");
    CheckOptions design_options;
    std::optional<std::string> design_out;
    std::optional<std::string> design_check;
    CLI::App* design = app.add_subcommand("design", "Write a design file, or check one");
    design->footer(help_footer(kDesignHelp, kFieldTextsHelp, kDesignExitCodesHelp));
    add_input_options(*design, design_options);
    add_bolt_option(*design, design_options.bolts, BoltOptionScope::AllChecks);
    auto* design_out_option =
        design->add_option("--out", design_out, "The file to write (default: standard output)")
            ->type_name("FILE");
    design->add_option("--check", design_check, "Only read FILE and say what is wrong, or ok")
        ->type_name("FILE")
        ->excludes(design_out_option);

    // A first word that names no command is named, with the checks there are,
    // before the parser's "A subcommand is required" hides it.
    const auto names_a_command = [&app](const std::string& word) {
        // With a filter, get_subcommands looks through the registered commands, so it works before
        // parsing; without one it would return those already parsed.
        return !app.get_subcommands(
                       [&word](CLI::App* command) { return command->check_name(word); })
                    .empty();
    };
    // Words that start with a dash, such as --help, are left to the parser, and so is an empty
    // command line.
    if (argc > 1 && argv[1][0] != '-' && !names_a_command(argv[1])) {
        std::string checks;
        std::string others;
        for (const CLI::App* command : app.get_subcommands([](CLI::App*) { return true; })) {
            // Sorts the names for the message: those found in kCheckSpecs are checks, the rest are
            // other commands. Built from the registered commands, the lists follow when one is
            // added.
            const bool is_check = std::any_of(bolt::kCheckSpecs.begin(), bolt::kCheckSpecs.end(),
                                              [command](const bolt::CheckSpec& spec) {
                                                  return command->get_name() == spec.command_name;
                                              });
            std::string& list = is_check ? checks : others;
            list += (list.empty() ? "" : ", ") + command->get_name();
        }
        return UsageError{"no check or command " + quote_for_message(argv[1]) +
                          ": the checks are " + checks + " (and the commands " + others + ")"};
    }
    try {
        app.parse(argc, argv);
    } catch (const CLI::ParseError& error) {
        std::ostringstream out;
        std::ostringstream err;
        // CLI11 reports --help and --version by throwing too, with an exit code of 0. app.exit
        // writes the text to the matching stream, here a string, so nothing is printed at this
        // point.
        if (app.exit(error, out, err) == 0) {
            return ShowHelp{out.str()};
        }
        return UsageError{printable_message(err.str())};
    }

    if (fields->parsed()) {
        return ListFields{};
    }
    if (bolts->parsed()) {
        return bolts_request;
    }
    if (limits->parsed()) {
        return limits_arguments;
    }
    if (sweep->parsed()) {
        return sweep_arguments;
    }
    if (report->parsed()) {
        // The request is moved from, so report_request must not be used after this.
        return make_report_request(report_options, std::move(report_request), locale_separator);
    }
    if (design->parsed()) {
        return make_design_request(design_options, design_out, design_check, locale_separator);
    }
    for (const bolt::CheckSpec& name : bolt::kCheckSpecs) {
        const auto index = static_cast<std::size_t>(name.kind);
        if (commands[index]->parsed()) {
            return make_check_request(name.kind, options[index], locale_separator);
        }
    }
    // With exactly one command required, one of the branches above should have returned; this
    // gives the function a result if none did.
    return UsageError{"name a check: " + bolt::check_words_listed()};
}

} // namespace boltcli

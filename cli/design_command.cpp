/*
 * Builds a design from a request's options and prints or saves it, or reads a design file and says
 * whether it is good. run_design chooses between the two: with a path to check, nothing is built
 * from the options. Results go to `out` and messages to `err`, so redirected output holds only the
 * design text or "ok".
 */
#include "cli/design_command.h"

#include "cli/command_line.h"
#include "cli/margin_design.h"
#include "cli/message_text.h"
#include "design/design_file.h"

#include <ostream>

namespace boltcli {

template <class Request> bolt::design::Design design_of(const Request& request) {
    bolt::design::Design design;
    design.inputs = request.inputs;
    // A typed factor is carried over as text, not as a number. A cancelled one sets only the flag
    // below, and any other state leaves the required factor at the design's default.
    if (const auto* typed = std::get_if<TypedFactor>(&request.factor)) {
        design.answers.head_required_factor = typed->text;
    }
    design.answers.head_factor_cancelled = std::holds_alternative<CancelledFactor>(request.factor);
    design.answers.firing_pressure_confirmed = request.confirm;
    design.document = request.document;
    design.catalogue = request.catalogue;
    return design;
}

// The template's body is visible in this file alone, so each request type that other files pass
// needs its instantiation here to link.
template bolt::design::Design design_of(const DesignRequest& request);
template bolt::design::Design design_of(const ReportRequest& request);

namespace {

ExitCode check_file(const std::string& path, std::ostream& out, std::ostream& err) {
    auto read = bolt::design::read_design_file(path);
    if (const auto* missing = std::get_if<bolt::design::OpenError>(&read)) {
        err << "boltcheck: cannot open the design " << quote_for_message(path) << ": "
            << missing->reason << '\n';
        return ExitCode::DesignMissing;
    }
    if (const auto* error = std::get_if<bolt::design::ReadError>(&read)) {
        err << "boltcheck: " << one_line_message(error->message(), 400) << '\n';
        return ExitCode::DataError;
    }
    // Only the good reading remains once the two errors have returned. The notice goes to `err`
    // and does not change the exit code.
    err << left_out_notice(path, std::get<bolt::design::ReadDesign>(read));
    out << "ok\n";
    return finish_writing(out, ExitCode::Safe);
}

} // namespace

std::string left_out_notice(const std::string& file, const bolt::design::ReadDesign& read) {
    std::string names;
    for (const bolt::Field field : read.left_out) {
        names += (names.empty() ? "" : ", ") + std::string(bolt::input_field(field).control_name);
    }
    // The pressure unit is no input field, so it joins the list last: Edit2 and the unit give
    // "Edit2, pressure_unit".
    if (read.unit_left_out) {
        names += (names.empty() ? "" : ", ") + std::string("pressure_unit");
    }
    if (names.empty()) {
        return {};
    }
    return "boltcheck: " + quote_for_message(file) + " leaves out " + names +
           ": they keep the reference engine's texts\n";
}

ExitCode run_design(const DesignRequest& request, std::ostream& out, std::ostream& err) {
    if (request.check) {
        return check_file(*request.check, out, err);
    }
    err << request.design_notice;
    const bolt::design::Design design = design_of(request);
    // The text is made even when a file is to be written, so a refused design ends as a usage
    // error before save_design is called.
    auto text = bolt::design::write_design(design);
    if (const auto* refusal = std::get_if<bolt::design::WriteRefusal>(&text)) {
        err << "boltcheck: " << printable_message(refusal->reason) << '\n';
        return ExitCode::Usage;
    }
    if (!request.out) {
        out << std::get<std::string>(text);
        return finish_writing(out, ExitCode::Safe);
    }
    if (const auto failure = bolt::design::save_design(*request.out, design)) {
        err << "boltcheck: the design could not be written to " << quote_for_message(*request.out)
            << ": " << *failure << '\n';
        return ExitCode::CannotWrite;
    }
    return ExitCode::Safe;
}

} // namespace boltcli

#include "cli/report_run.h"

#include "checks/checks.h"
#include "cli/answers.h"
#include "cli/console.h"
#include "cli/design_command.h"
#include "cli/margin_design.h"
#include "cli/message_text.h"
#include "cli/plot_render.h"
#include "design/design_trace.h"
#include "margins/design.h"
#include "report/report_order.h"

#include <cerrno>
#include <iostream>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace boltcli {
namespace {

// What stands at `path` when it is not a regular file the report may replace
// (links followed, as the report replaces a link's target); nothing otherwise,
// a path that does not exist yet included.
std::optional<std::string> not_a_regular_file(const std::string& path) {
    struct stat status {};
    if (stat(path.c_str(), &status) != 0) {
        if (errno == ELOOP) {
            return "a loop of symbolic links";
        }
        return std::nullopt;
    }
    if (S_ISREG(status.st_mode)) {
        return std::nullopt;
    }
    if (S_ISDIR(status.st_mode)) {
        return "a directory";
    }
    if (S_ISFIFO(status.st_mode)) {
        return "a FIFO";
    }
    if (S_ISSOCK(status.st_mode)) {
        return "a socket";
    }
    if (S_ISCHR(status.st_mode) || S_ISBLK(status.st_mode)) {
        return "a device";
    }
    return "something else";
}

} // namespace

ExitCode run_report(const ReportRequest& request) {
    if (const auto what = not_a_regular_file(request.out)) {
        std::cerr << "boltcheck: will not write the report over " << quote_for_message(request.out)
                  << ": it is " << *what << ", not a regular file\n";
        return ExitCode::CannotWrite;
    }
    // The report is laid out and written by the drawing program, which links
    // Qt; the questions are asked here, on this program's terminal.
    const std::optional<std::string> renderer = render_program();
    if (!renderer) {
        return no_render_program();
    }

    const Terminal terminal{input_is_terminal(), std::cin, std::cerr};
    bolt::report::ReportOrder order{request.inputs, request.separator, {}, {}, {}};
    // The design file's document names, and over them the options'.
    for (std::size_t key = 0; key < order.document.size(); ++key) {
        order.document[key] = request.document[key].value_or("");
    }
    using bolt::design::DocumentKey;
    for (const auto& [key, given] : {std::pair{DocumentKey::Title, &request.title},
                                     std::pair{DocumentKey::Number, &request.number},
                                     std::pair{DocumentKey::Revision, &request.revision}}) {
        if (!given->empty()) {
            bolt::report::field_of(order.document, key) = *given;
        }
    }
    // The design as it would be saved, its document names as the report shows them.
    bolt::design::Design saved = design_of(request);
    for (std::size_t key = 0; key < order.document.size(); ++key) {
        if (!order.document[key].empty()) {
            saved.document[key] = order.document[key];
        }
    }
    // A document name given over the file's changes the design too.
    bolt::design::DesignOrigin origin = request.origin;
    origin.overridden = origin.overridden || saved.document != request.document;
    const auto traced = bolt::design::report_trace(saved, origin);
    if (const auto* trace = std::get_if<bolt::design::ReportTrace>(&traced)) {
        order.trace =
            bolt::report::ReportTrace{trace->file, trace->based_on, trace->sha256, trace->text};
    }
    try {
        for (const bolt::CheckKind check : bolt::kAllChecks) {
            FactorFromCommandLine factor(request.factor, request.separator, terminal);
            ConfirmationFromCommandLine confirmation(request.confirm, terminal);
            bolt::margins::Design design = bolt::margins::Design::examine(
                check, request.inputs, request.separator, factor, confirmation);
            keep_given_factor(design, request.factor, request.separator);
            order.joints.push_back({check, design.answers().required_factor,
                                    design.answers().pressure_confirmed,
                                    factor.unanswered() || confirmation.unanswered(),
                                    request.catalogue[static_cast<std::size_t>(check)]});
        }
    } catch (const MissingAnswer& missing) {
        std::cerr << "boltcheck: " << missing.what() << '\n';
        return ExitCode::Usage;
    }
    return run_render(*renderer, "report", bolt::report::to_json(order), request.out);
}

} // namespace boltcli

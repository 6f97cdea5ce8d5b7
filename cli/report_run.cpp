#include "cli/report_run.h"

#include "checks/checks.h"
#include "cli/answers.h"
#include "cli/console.h"
#include "cli/margin_design.h"
#include "cli/message_text.h"
#include "cli/plot_render.h"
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
    bolt::report::ReportOrder order{request.inputs, request.separator, request.title, {}};
    try {
        for (const bolt::CheckKind check : bolt::kAllChecks) {
            FactorFromCommandLine factor(request.factor, request.separator, terminal);
            ConfirmationFromCommandLine confirmation(request.confirm, terminal);
            bolt::margins::Design design = bolt::margins::Design::examine(
                check, request.inputs, request.separator, factor, confirmation);
            keep_given_factor(design, request.factor, request.separator);
            order.joints.push_back({check, design.answers().required_factor,
                                    design.answers().pressure_confirmed,
                                    no_result_note(factor, confirmation)});
        }
    } catch (const MissingAnswer& missing) {
        std::cerr << "boltcheck: " << missing.what() << '\n';
        return ExitCode::Usage;
    }
    return run_render(*renderer, "report", bolt::report::to_json(order), request.out);
}

} // namespace boltcli

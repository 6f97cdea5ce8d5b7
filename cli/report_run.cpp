#include "cli/report_run.h"

#include "checks/checks.h"
#include "cli/answers.h"
#include "cli/margin_design.h"
#include "cli/message_text.h"
#include "report/calculation_report.h"

#include <QApplication>
#include <QDate>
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
    if (stat(path.c_str(), &status) != 0 || S_ISREG(status.st_mode)) {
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

ExitCode exit_code_of(bolt::report::ReportWriteError::Kind kind) {
    return kind == bolt::report::ReportWriteError::Kind::UnknownFormat ? ExitCode::Usage
                                                                       : ExitCode::CannotWrite;
}

} // namespace

ExitCode run_report(const ReportRequest& request, int argc, char** argv) {
    if (const auto what = not_a_regular_file(request.out)) {
        std::cerr << "boltcheck: will not write the report over " << quote_for_message(request.out)
                  << ": it is " << *what << ", not a regular file\n";
        return ExitCode::CannotWrite;
    }
    // Fonts, the PDF writer and the charts need an application, not a display.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    QApplication application(argc, argv);

    const Terminal terminal{isatty(STDIN_FILENO) == 1, std::cin, std::cerr};
    std::vector<bolt::report::JointRun> joints;
    try {
        for (const bolt::CheckKind check : bolt::kAllChecks) {
            FactorFromCommandLine factor(request.factor, request.separator, terminal);
            ConfirmationFromCommandLine confirmation(request.confirm, terminal);
            bolt::margins::Design design = bolt::margins::Design::examine(
                check, request.inputs, request.separator, factor, confirmation);
            keep_given_factor(design, request.factor, request.separator);
            joints.push_back({std::move(design), no_result_note(factor, confirmation)});
        }
    } catch (const MissingAnswer& missing) {
        std::cerr << "boltcheck: " << missing.what() << '\n';
        return ExitCode::Usage;
    }

    const auto document = bolt::report::build_report(
        {request.inputs, request.separator, joints, QDate::currentDate(), request.title});
    const QString path = QString::fromStdString(request.out);
    if (const auto error = bolt::report::write_report(*document, path)) {
        std::cerr << "boltcheck: " << bolt::report::error_text(*error, path).toStdString() << '\n';
        return exit_code_of(error->kind);
    }
    return ExitCode::Safe;
}

} // namespace boltcli

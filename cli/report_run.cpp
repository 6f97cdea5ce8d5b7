#include "cli/report_run.h"

#include "checks/checks.h"
#include "cli/answers.h"
#include "report/calculation_report.h"

#include <QApplication>
#include <QDate>
#include <iostream>
#include <unistd.h>
#include <vector>

namespace boltcli {

int run_report(const ReportRequest& request, int argc, char** argv) {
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
            joints.push_back({std::move(design), no_result_note(factor, confirmation)});
        }
    } catch (const MissingAnswer& missing) {
        std::cerr << "boltcheck: " << missing.what() << '\n';
        return kExitUsage;
    }

    const auto document = bolt::report::build_report(
        {request.inputs, request.separator, joints, QDate::currentDate(), request.title});
    if (const auto error =
            bolt::report::save_report(*document, QString::fromStdString(request.out))) {
        std::cerr << "boltcheck: " << error->toStdString() << '\n';
        return error->startsWith("the report's file") ? kExitUsage : kExitCannotWrite;
    }
    return 0;
}

} // namespace boltcli

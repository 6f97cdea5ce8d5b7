// boltcheck: one bolt check from the command line, with the desktop program's
// number rules, texts and verdicts.
#include "cli/answers.h"
#include "cli/bolts_command.h"
#include "cli/check_run.h"
#include "cli/checked_output.h"
#include "cli/command_line.h"
#include "cli/console.h"
#include "cli/design_command.h"
#include "cli/limits_command.h"
#include "cli/locale_separator.h"
#include "cli/outcome_output.h"
#include "cli/sweep_command.h"
#include "programs/exit_code.h"
#ifdef BOLTCHECK_WITH_REPORT
#include "cli/report_run.h"
#endif

#include <cstdio>
#include <iostream>

namespace {

using boltcli::ExitCode;

struct Dispatch {
    std::ostream& out;
    bolt::DecimalSeparator separator; // the locale's

    ExitCode operator()(const boltcli::CheckRequest& request) const {
        std::cerr << request.design_notice;
        const boltcli::Terminal terminal{boltcli::input_is_terminal(), std::cin, std::cerr};
        return boltcli::run_check_request(request, terminal, stdin, out, std::cerr);
    }
    ExitCode operator()(const boltcli::ReportRequest& request) const {
#ifdef BOLTCHECK_WITH_REPORT
        std::cerr << request.design_notice;
        return boltcli::run_report(request);
#else
        (void)request;
        std::cerr << "boltcheck: this build has no calculation report (it was built without Qt)\n";
        return ExitCode::Usage;
#endif
    }
    ExitCode operator()(const boltcli::DesignRequest& request) const {
        return boltcli::run_design(request, out, std::cerr);
    }
    ExitCode operator()(const boltcli::ListFields&) const {
        boltcli::print_fields(out);
        // The reference engine's bolts, by their names in the bolt catalogue.
        boltcli::print_bolts_in_fields(bolt::CheckInputs::defaults(), bolt::DecimalSeparator{},
                                       out);
        return ExitCode::Safe;
    }
    ExitCode operator()(const boltcli::LimitsArguments& arguments) const {
        return boltcli::run_limits(arguments, separator, out);
    }
    ExitCode operator()(const boltcli::SweepArguments& arguments) const {
        return boltcli::run_sweep(arguments, separator, out);
    }
    ExitCode operator()(const boltcli::ListBolts& request) const {
        return boltcli::run_bolts(request, out, std::cerr);
    }
    ExitCode operator()(const boltcli::ShowHelp& help) const {
        out << help.text;
        return ExitCode::Safe;
    }
    ExitCode operator()(const boltcli::UsageError& error) const {
        std::cerr << "boltcheck: " << error.message;
        if (error.message.empty() || error.message.back() != '\n') {
            std::cerr << '\n';
        }
        return error.code;
    }
};

ExitCode run(int argc, char** argv, std::ostream& out) {
    const bolt::DecimalSeparator separator = boltcli::locale_decimal_separator();
    const boltcli::Request request = boltcli::parse_command_line(argc, argv, separator);
    return std::visit(Dispatch{out, separator}, request);
}

} // namespace

int main(int argc, char** argv) {
    boltcli::prepare_standard_streams();
    boltcli::Arguments arguments(argc, argv);
    // Everything for standard output goes through `output`, so that a verdict
    // that could not be written is never reported as delivered.
    boltcli::CheckedOutput output(1);
    std::cerr.tie(&output.stream()); // what stdout holds comes before a message
    ExitCode code = run(arguments.count(), arguments.values(), output.stream());
    if (const std::optional<std::string> reason = output.failure()) {
        std::cerr << boltcli::cannot_write_line(*reason) << '\n';
        code = ExitCode::CannotWrite;
    }
    std::cerr.tie(nullptr); // `output` ends here; the streams are flushed after it
    return boltcli::as_int(code);
}

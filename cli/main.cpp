// boltcheck: one bolt check from the command line, with the desktop program's
// number rules, texts and verdicts.
#include "checks/checks.h"
#include "cli/answers.h"
#include "cli/batch_run.h"
#include "cli/command_line.h"
#include "cli/limits_command.h"
#include "cli/locale_separator.h"
#include "cli/outcome_output.h"
#include "cli/sweep_command.h"
#ifdef BOLTCHECK_WITH_REPORT
#include "cli/report_run.h"
#endif

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <iostream>
#include <unistd.h>

namespace {

int run_batch(const boltcli::CheckRequest& request) {
    if (*request.csv == "-") {
        return boltcli::run_batch(request, stdin, std::cout, std::cerr);
    }
    std::FILE* input = std::fopen(request.csv->c_str(), "rb");
    if (!input) {
        std::cerr << "boltcheck: cannot open " << *request.csv << ": " << std::strerror(errno)
                  << '\n';
        return boltcli::kExitUsage;
    }
    const int exit_code = boltcli::run_batch(request, input, std::cout, std::cerr);
    std::fclose(input);
    return exit_code;
}

int run(const boltcli::CheckRequest& request) {
    if (request.csv) {
        return run_batch(request);
    }
    const boltcli::Terminal terminal{isatty(STDIN_FILENO) == 1, std::cin, std::cerr};
    boltcli::FactorFromCommandLine factor(request.factor, request.separator, terminal);
    boltcli::ConfirmationFromCommandLine confirmation(request.confirm, terminal);

    try {
        const bolt::CheckOutcome outcome =
            bolt::run_check(request.check, request.inputs, request.separator, factor, confirmation);
        const boltcli::ShownOutcome shown{request.check, outcome,
                                          no_result_note(factor, confirmation), std::nullopt};
        if (request.json) {
            boltcli::print_json(shown, std::cout);
        } else {
            boltcli::print_plain(shown, request.separator, std::cout, std::cerr);
        }
        return boltcli::exit_code(outcome);
    } catch (const boltcli::MissingAnswer& missing) {
        std::cerr << "boltcheck: " << missing.what() << '\n';
        return boltcli::kExitUsage;
    }
}

struct Dispatch {
    int argc;
    char** argv;

    int operator()(const boltcli::CheckRequest& request) const { return run(request); }
    int operator()(const boltcli::ReportRequest& request) const {
#ifdef BOLTCHECK_WITH_REPORT
        return boltcli::run_report(request, argc, argv);
#else
        (void)request;
        std::cerr << "boltcheck: this build has no calculation report (it was built without Qt)\n";
        return boltcli::kExitUsage;
#endif
    }
    int operator()(const boltcli::ListFields&) const {
        boltcli::print_fields(std::cout);
        // The reference engine's bolts, by their names in the bolt catalogue.
        boltcli::print_bolts_in_fields(bolt::CheckInputs::defaults(), bolt::DecimalSeparator{},
                                       std::cout);
        return 0;
    }
    int operator()(const boltcli::ListBolts& request) const {
        return boltcli::run_bolts(request, std::cout, std::cerr);
    }
    int operator()(const boltcli::ShowHelp& help) const {
        std::cout << help.text;
        return 0;
    }
    int operator()(const boltcli::UsageError& error) const {
        std::cerr << "boltcheck: " << error.message;
        if (error.message.empty() || error.message.back() != '\n') {
            std::cerr << '\n';
        }
        return boltcli::kExitUsage;
    }
};

} // namespace

int main(int argc, char** argv) {
    if (argc > 1 && std::string_view(argv[1]) == "limits") {
        return boltcli::run_limits_command(argc - 1, argv + 1, boltcli::locale_decimal_separator());
    }
    if (argc > 1 && std::string_view(argv[1]) == "sweep") {
        return boltcli::run_sweep_command(argc - 1, argv + 1, boltcli::locale_decimal_separator());
    }
    const boltcli::Request request =
        boltcli::parse_command_line(argc, argv, boltcli::locale_decimal_separator());
    return std::visit(Dispatch{argc, argv}, request);
}

/*
 * Runs one check request, either on its own texts or on the variants of a CSV file, and returns
 * the exit code. Without a CSV the answers to the check's questions come from two objects handed
 * to the check, and an answer that cannot be had arrives as an exception. With a CSV the batch
 * does the work, and only a file opened here is closed here: standard input stays with the caller.
 */
#include "cli/check_run.h"

#include "checks/checks.h"
#include "cli/batch_run.h"
#include "cli/message_text.h"
#include "cli/open_file.h"
#include "cli/outcome_output.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <ostream>
#include <sys/stat.h>

namespace boltcli {
namespace {

// The file of variants, or why it cannot be read, said as the user would.
std::FILE* open_variants(const std::string& path, std::ostream& err) {
    std::FILE* input = open_to_read(path);
    if (!input) {
        err << "boltcheck: cannot open the CSV file " << quote_for_message(path) << ": "
            << std::strerror(errno) << '\n';
        return nullptr;
    }
    // On POSIX systems a directory can be opened for reading and fails only at the first read, so
    // it is turned away here with a clear message. If fstat itself fails, the file is passed on.
    struct stat status {};
    if (fstat(fileno(input), &status) == 0 && S_ISDIR(status.st_mode)) {
        err << "boltcheck: the CSV file " << quote_for_message(path) << " is a directory\n";
        std::fclose(input);
        return nullptr;
    }
    return input;
}

} // namespace

ExitCode run_single_check(const CheckRequest& request, const Terminal& terminal, std::ostream& out,
                          std::ostream& err) {
    FactorFromCommandLine factor(request.factor, request.separator, terminal);
    ConfirmationFromCommandLine confirmation(request.confirm, terminal);
    try {
        const bolt::CheckOutcome outcome =
            bolt::run_check(request.check, request.inputs, request.separator, factor, confirmation);
        // Built after the check has run, because the note and the cancelled flag are read from the
        // answer objects it was given.
        const ShownOutcome shown{request.check, outcome, no_result_note(factor, confirmation),
                                 std::nullopt, factor.cancelled()};
        if (request.json) {
            print_json(shown, out);
        } else {
            print_plain(shown, request.separator, out, err);
        }
        // The code follows from the outcome alone, whichever format was written.
        return exit_code(outcome);
    } catch (const MissingAnswer& missing) {
        err << "boltcheck: " << missing.what() << '\n';
        return ExitCode::Usage;
    }
}

ExitCode run_check_request(const CheckRequest& request, const Terminal& terminal,
                           std::FILE* standard_input, std::ostream& out, std::ostream& err) {
    if (!request.csv) {
        return run_single_check(request, terminal, out, err);
    }
    if (*request.csv == "-") {
        return run_batch(request, standard_input, out, err);
    }
    std::FILE* input = open_variants(*request.csv, err);
    // open_variants has already written the reason.
    if (!input) {
        return ExitCode::Usage;
    }
    const ExitCode code = run_batch(request, input, out, err);
    std::fclose(input);
    return code;
}

} // namespace boltcli

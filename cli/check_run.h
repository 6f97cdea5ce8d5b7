// `boltcheck CHECK`: one check on the options' texts, or with --csv a batch of
// variants, written to `out` with its notes and faults on `err`.
#pragma once

#include "cli/answers.h"
#include "cli/command_line.h"
#include "programs/exit_code.h"

#include <iosfwd>

namespace boltcli {

// One check on the request's texts; questions the options leave open are
// asked on `terminal` when it is interactive.
ExitCode run_single_check(const CheckRequest& request, const Terminal& terminal, std::ostream& out,
                          std::ostream& err);

// The request's check: on its texts, or on every variant of its CSV file
// ("-" for `standard_input`).
ExitCode run_check_request(const CheckRequest& request, const Terminal& terminal,
                           std::FILE* standard_input, std::ostream& out, std::ostream& err);

} // namespace boltcli

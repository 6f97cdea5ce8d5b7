// `boltcheck report`: the four checks on one set of field texts, written out
// as a calculation report.
#pragma once

#include "cli/command_line.h"
#include "programs/exit_code.h"

namespace boltcli {

// Runs the four checks, asking what the options do not answer on the terminal
// when there is one, and has the drawing program write the report with the
// answers given. Refuses to replace what is not a regular file (a device, a
// FIFO, a socket, a directory, through links too).
ExitCode run_report(const ReportRequest& request);

} // namespace boltcli

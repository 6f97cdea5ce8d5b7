// `boltcheck report`: the four checks on one set of field texts, written out
// as a calculation report.
#pragma once

#include "cli/command_line.h"

namespace boltcli {

inline constexpr int kExitCannotWrite = 74;

// Runs the four checks, asking what the options do not answer on the terminal
// when there is one, and writes the report. Returns the exit code.
int run_report(const ReportRequest& request, int argc, char** argv);

} // namespace boltcli

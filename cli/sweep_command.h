// `boltcheck sweep CHECK --vary NAME=FROM:TO[:STEPS] [--vary ...]`: the factor
// and verdict at evenly spaced values of one input, or on a grid of two, as a
// table, CSV or JSON, and drawn with --plot.
#pragma once

#include "checks/number_text.h"
#include "cli/exit_code.h"

#include <iosfwd>

namespace boltcli {

// Runs the command on the arguments after "sweep", writing to `out`. Returns
// Safe once the sweep is written, whatever its verdicts; Usage on a usage
// error; CannotWrite when the output or the plot cannot be written.
ExitCode run_sweep_command(int argc, const char* const* argv,
                           bolt::DecimalSeparator locale_separator, std::ostream& out);

} // namespace boltcli

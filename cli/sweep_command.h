// `boltcheck sweep CHECK --vary NAME=FROM:TO[:STEPS] [--vary ...]`: the factor
// and verdict at evenly spaced values of one input, or on a grid of two, as a
// table, CSV or JSON, and drawn with --plot.
#pragma once

#include "checks/number_text.h"

namespace boltcli {

// Runs the command on the arguments after "sweep". Returns 0
// once the sweep is written, whatever its verdicts; 64 on a usage error; 74
// when the output or the plot cannot be written.
int run_sweep_command(int argc, const char* const* argv, bolt::DecimalSeparator locale_separator);

} // namespace boltcli

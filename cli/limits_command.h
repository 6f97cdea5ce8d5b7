// `boltcheck limits CHECK`: how far each input of the check can go, all others
// held, before its verdict changes.
#pragma once

#include "checks/number_text.h"
#include "cli/exit_code.h"

#include <iosfwd>

namespace boltcli {

// Runs the command on the arguments after "limits", writing to `out`; returns
// the current design's exit code, Usage on a usage error, CannotWrite when the
// output cannot be written.
ExitCode run_limits_command(int argc, const char* const* argv,
                            bolt::DecimalSeparator locale_separator, std::ostream& out);

} // namespace boltcli

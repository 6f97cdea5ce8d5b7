// `boltcheck limits CHECK`: how far each input of the check can go, all others
// held, before its verdict changes.
#pragma once

#include "checks/number_text.h"

namespace boltcli {

// Runs the command on the arguments after "limits"; returns the exit code:
// the current design's (0 safe, 1 not safe, 2 no result, 3 fault), 64 on a
// usage error, 74 when the output cannot be written.
int run_limits_command(int argc, const char* const* argv, bolt::DecimalSeparator locale_separator);

} // namespace boltcli

// `boltcheck limits CHECK`: how far each input of the check can go, all others
// held, before its verdict changes.
#pragma once

#include "checks/number_text.h"
#include "cli/check_options.h"
#include "programs/exit_code.h"

#include <iosfwd>
#include <string>

namespace CLI {
class App;
}

namespace boltcli {

struct LimitsArguments {
    std::string check_name;
    CheckOptions options;
    bool csv = false;
};

// Adds the `limits` command to `app`; parsing it fills `arguments`.
CLI::App* add_limits_command(CLI::App& app, LimitsArguments& arguments);

// Runs the command, writing to `out`; returns the current design's exit code,
// Usage on a usage error, CannotWrite when the output cannot be written.
ExitCode run_limits(const LimitsArguments& arguments, bolt::DecimalSeparator locale_separator,
                    std::ostream& out);

} // namespace boltcli

// `boltcheck sweep CHECK --vary NAME=FROM:TO[:STEPS] [--vary ...]`: the factor
// and verdict at evenly spaced values of one input, or on a grid of two, as a
// table, CSV or JSON, and drawn with --plot.
#pragma once

#include "checks/number_text.h"
#include "cli/check_options.h"
#include "programs/exit_code.h"

#include <iosfwd>
#include <optional>
#include <string>
#include <vector>

namespace CLI {
class App;
}

namespace boltcli {

struct SweepArguments {
    std::string check_name;
    CheckOptions options;
    std::vector<std::string> varies; // NAME=FROM:TO[:STEPS], once or twice
    std::optional<std::string> plot; // the drawing's file
    bool csv = false;
};

// Adds the `sweep` command to `app`; parsing it fills `arguments`.
CLI::App* add_sweep_command(CLI::App& app, SweepArguments& arguments);

// Runs the command, writing to `out`. Returns Safe once the sweep is written,
// whatever its verdicts; Usage on a usage error; CannotWrite when the output
// or the plot cannot be written.
ExitCode run_sweep(const SweepArguments& arguments, bolt::DecimalSeparator locale_separator,
                   std::ostream& out);

} // namespace boltcli

// Hands a sweep or a report to the drawing program, which links Qt, the chart
// library and the report that `boltcheck` itself does without.
#pragma once

#include "programs/exit_code.h"

#include <optional>
#include <string>

namespace boltcli {

// Where the drawing program is: beside the running `boltcheck` in a build, in
// the install's libexec folder otherwise; none when neither has it.
std::optional<std::string> render_program();

// Says that the drawing program is not there, for whichever command needed
// it; CannotWrite.
ExitCode no_render_program();

// Runs `program plot --out FILE` with the sweep's JSON on its standard input
// (no shell: FILE is one argument, whatever its characters), and this
// process's pid, so that it ends with this one and never writes FILE once
// this has gone. Returns Safe
// once it drew the plot, Usage when it refused what it was handed, and
// CannotWrite otherwise (it could not be run, or could not write FILE).
ExitCode render_plot(const std::string& program, const std::string& json, const std::string& file);

// The same for any of its commands: "plot" or "report".
ExitCode run_render(const std::string& program, const std::string& what, const std::string& json,
                    const std::string& file);

} // namespace boltcli

// Hands a sweep to the drawing program, which links the chart library that
// `boltcheck` itself does without.
#pragma once

#include <optional>
#include <string>

namespace boltcli {

// Where the drawing program is: beside the running `boltcheck` in a build, in
// the install's libexec folder otherwise; none when neither has it.
std::optional<std::string> render_program();

// Runs `program plot --out FILE` with the sweep's JSON on its standard input
// (no shell: FILE is one argument, whatever its characters). Returns the
// program's exit code, or 74 when it could not be run.
int render_plot(const std::string& program, const std::string& json, const std::string& file);

} // namespace boltcli

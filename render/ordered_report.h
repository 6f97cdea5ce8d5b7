// Writes the report that `boltcheck report` ordered: the drawing program's
// side of the command. It speaks for `boltcheck report`, so its messages are
// the command's own.
#pragma once

#include "programs/exit_code.h"

#include <QString>
#include <iosfwd>
#include <string_view>

namespace bolt::render {

// Runs the ordered joints again with their answers and writes the report to
// `path`. Safe once written, Usage for an order or a file ending it cannot
// take, CannotWrite when the file could not be written; says why on `err`.
ExitCode write_ordered_report(std::string_view order_json, const QString& path, std::ostream& err);

} // namespace bolt::render

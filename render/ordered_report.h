// Writes the report that `boltcheck report` ordered: the drawing program's
// side of the command. It speaks for `boltcheck report`, so its messages are
// the command's own.
#pragma once

#include "programs/exit_code.h"

#include <QString>
#include <functional>
#include <iosfwd>
#include <string_view>

namespace bolt::render {

// Runs the ordered joints again with their answers and writes the report to
// `path`. Safe once written, Usage for an order or a file ending it cannot
// take, DataError for a design's name longer than a title may be,
// CannotWrite when the file could not be written or is no longer wanted
// (`still_wanted`, asked just before the file is replaced); says why on `err`.
ExitCode write_ordered_report(std::string_view order_json, const QString& path, std::ostream& err,
                              const std::function<bool()>& still_wanted);

} // namespace bolt::render

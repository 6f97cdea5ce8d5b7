// What the name of a file `boltcheck` is to write must be before anything is
// drawn: the name given is the file written, or none is.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace boltcli {

// Why `name`, given to `option` ("--out", "--plot"), cannot name a file
// `boltcheck` or its drawing program is to write: a name that is not UTF-8
// cannot reach the drawing program's toolkit as it is, and every command
// that writes a file takes the same names ("--out: 'caf\xE9.pdf' is not
// UTF-8: give the file a UTF-8 name"). None for a name that can.
std::optional<std::string> output_name_problem(std::string_view option, std::string_view name);

} // namespace boltcli

// What the name of a file `boltcheck` is to write must be before anything is
// drawn: the name given is the file written, or none is.
#pragma once

#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>

namespace boltcli {

// Why `name`, given to `option` ("--out"), cannot name the file to write:
// a name that is not UTF-8 cannot reach the drawing program's toolkit as it
// is ("--out: 'caf\xE9.pdf' is not UTF-8: give the file a UTF-8 name").
// None for a name that can.
std::optional<std::string> output_name_problem(std::string_view option, std::string_view name);

// Whether `name` ends in one of `endings` (".svg"), in any case ("X.SVG"),
// with something before it.
bool has_ending(std::string_view name, std::initializer_list<std::string_view> endings);

} // namespace boltcli

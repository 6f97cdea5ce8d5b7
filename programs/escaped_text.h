// Texts of the user's (a field text, a file's name) as the programs' messages
// on standard error show them: safe on a terminal, and one line.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace bolt {

// Appends `text` to `out` with control characters, DEL and C1 controls as \n,
// \t, \r or \xNN (\u0085 for C1), bytes that are not well-formed UTF-8 as
// \xNN and a backslash doubled; a line feed kept as it is when
// `keep_line_breaks`; cut after `max_characters` characters with "...".
void append_escaped_text(std::string& out, std::string_view text, std::size_t max_characters,
                         bool keep_line_breaks);

// All of `text`, escaped so, line feeds included: "a\x1b[2J" is "a\\x1B[2J".
std::string escaped_text(std::string_view text);

} // namespace bolt

// Texts from the user's arguments and files as an error message quotes them:
// short enough for one line, and safe to show on a terminal.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace boltcli {

// At most this many characters of a quoted text are shown.
inline constexpr std::size_t kQuotedCharacters = 60;

// `text` in single quotes: control characters, DEL and C1 controls as \n, \t,
// \r or \xNN (\u0085 for C1), bytes that are not well-formed UTF-8 as \xNN, a
// backslash doubled; cut after kQuotedCharacters characters with "...".
// quote_for_message("D_h") == "'D_h'", quote_for_message("a\x1b[2J") == "'a\\x1b[2J'".
std::string quote_for_message(std::string_view text);

// A message of ours that holds the user's text (a fault's quoted field
// text), for standard error: escaped as quote_for_message escapes, line
// breaks included so that it stays one line, and never cut.
// escaped_line("'\x1b[2J' is not a valid") == "'\\x1B[2J' is not a valid".
std::string escaped_line(std::string_view text);

// A message that names a file's place and may quote its contents (a design
// file's error): escaped as quote_for_message escapes, line breaks included
// so that it stays one line, cut after `max_characters` characters with "...".
std::string one_line_message(std::string_view text, std::size_t max_characters);

// A message written by another hand (the argument parser's), which may hold
// whole arguments: escaped as quote_for_message escapes, line breaks kept, cut
// after `max_characters` characters with "...".
std::string printable_message(std::string_view text, std::size_t max_characters = 200);

} // namespace boltcli

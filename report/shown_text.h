// A field text as the report shows it: whole up to kMostShownCharacters
// characters, and cut beyond with its length, so that a text of megabytes
// does not make the report's layout take minutes.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace bolt::report {

inline constexpr std::size_t kMostShownCharacters = 255;

// `text` itself when it has at most kMostShownCharacters characters; else its
// first kMostShownCharacters characters and its length: "aaa…（共 2097152 个字符）".
// A byte that is not part of well-formed UTF-8 counts as one character.
std::string shown_field_text(std::string_view text);

// A fault's message with the field text it quotes shown as above.
std::string shown_fault_message(const std::string& message);

} // namespace bolt::report

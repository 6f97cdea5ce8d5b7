/*
 * Wraps one shared escaping routine; the wrappers differ in quotes, length limit and whether line
 * breaks survive.
 */
#include "cli/message_text.h"

#include "programs/escaped_text.h"

namespace boltcli {

using bolt::append_escaped_text;

std::string quote_for_message(std::string_view text) {
    std::string out = "'";
    // The limit applies to the text alone, so the closing quote follows even when the text was
    // cut.
    append_escaped_text(out, text, kQuotedCharacters, false);
    out += '\'';
    return out;
}

std::string escaped_line(std::string_view text) {
    return bolt::escaped_text(text);
}

std::string one_line_message(std::string_view text, std::size_t max_characters) {
    std::string out;
    append_escaped_text(out, text, max_characters, false);
    return out;
}

std::string printable_message(std::string_view text, std::size_t max_characters) {
    std::string out;
    append_escaped_text(out, text, max_characters, true);
    return out;
}

} // namespace boltcli

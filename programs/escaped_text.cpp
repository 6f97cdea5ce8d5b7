/*
 * Turns text of unknown content into printable text by walking it one character at a time. Each
 * well-formed character passes through append_escaped, which keeps it or writes its escape; a byte
 * that starts none is written in hex.
 */
#include "programs/escaped_text.h"

#include "checks/utf8.h"

#include <array>
#include <cstdio>

namespace bolt {
namespace {

void append_hex(std::string& out, const char* prefix, unsigned value, int digits) {
    std::array<char, 16> hex{};
    // The width comes from digits, padded with zeros: 0x1B with 2 digits gives 1B, and 0x85 with 4
    // gives 0085.
    std::snprintf(hex.data(), hex.size(), "%s%0*X", prefix, digits, value);
    out += hex.data();
}

void append_escaped(std::string& out, char32_t code, std::string_view bytes) {
    switch (code) {
    case U'\n':
        out += "\\n";
        return;
    case U'\r':
        out += "\\r";
        return;
    case U'\t':
        out += "\\t";
        return;
    case U'\\':
        out += "\\\\";
        return;
    default:
        break;
    }
    if (code < 0x20 || code == 0x7F) {
        append_hex(out, "\\x", static_cast<unsigned>(code), 2);
    } else if (code >= 0x80 && code < 0xA0) {
        append_hex(out, "\\u", static_cast<unsigned>(code), 4);
    } else {
        out += bytes;
    }
}

} // namespace

void append_escaped_text(std::string& out, std::string_view text, std::size_t max_characters,
                         bool keep_line_breaks) {
    std::size_t shown = 0;
    while (!text.empty()) {
        // Tested before a character is added, so "abc" with a maximum of 3 stays whole and "abcd"
        // becomes "abc...". An escape counts as one character, however long it is written.
        if (shown == max_characters) {
            out += "...";
            return;
        }
        if (const std::optional<bolt::ScalarValue> scalar = bolt::first_scalar_value(text)) {
            if (keep_line_breaks && scalar->code == U'\n') {
                out += '\n';
            } else {
                append_escaped(out, scalar->code, text.substr(0, scalar->length));
            }
            text.remove_prefix(scalar->length);
        } else {
            // Dropping a single byte lets decoding resume at the next one.
            append_hex(out, "\\x", static_cast<unsigned char>(text.front()), 2);
            text.remove_prefix(1);
        }
        ++shown;
    }
}

std::string escaped_text(std::string_view text) {
    std::string out;
    append_escaped_text(out, text, std::string_view::npos, false);
    return out;
}

} // namespace bolt

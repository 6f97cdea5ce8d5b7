/*
 * Decodes one code point from the front of a text, taking the sequence length from the lead byte
 * and six bits from each byte after it. For C3 A9 the lead gives 3, and 3 * 64 + 0x29 is 0xE9.
 */
#pragma once

#include <optional>
#include <string_view>

namespace boltcli {

// The first code point of UTF-8 text, if the text starts with a well-formed one.
inline std::optional<char32_t> first_code_point(std::string_view text,
                                                std::size_t* length = nullptr) {
    if (text.empty()) {
        return std::nullopt;
    }
    const auto lead = static_cast<unsigned char>(text[0]);
    std::size_t size = 0;
    char32_t code = 0;
    if (lead < 0x80) {
        size = 1;
        code = lead;
    } else if ((lead & 0xE0) == 0xC0) {
        size = 2;
        code = lead & 0x1Fu;
    } else if ((lead & 0xF0) == 0xE0) {
        size = 3;
        code = lead & 0x0Fu;
    } else if ((lead & 0xF8) == 0xF0) {
        size = 4;
        code = lead & 0x07u;
    } else {
        // A continuation byte, 0x80 to 0xBF, cannot start a sequence.
        return std::nullopt;
    }
    if (text.size() < size) {
        return std::nullopt;
    }
    for (std::size_t i = 1; i < size; ++i) {
        const auto next = static_cast<unsigned char>(text[i]);
        if ((next & 0xC0) != 0x80) {
            return std::nullopt;
        }
        code = (code << 6) | (next & 0x3Fu);
    }
    // Written only on success; callers must not read it after an empty result.
    if (length) {
        *length = size;
    }
    return code;
}

} // namespace boltcli

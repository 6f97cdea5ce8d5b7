// The program's one UTF-8 coder: field texts, the decimal separator and the
// messages are UTF-8, and these are the only places that take it apart or
// put it together. Well-formed means a lead byte and its continuation bytes;
// the code point's value is not checked further (no overlong or surrogate test).
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

namespace bolt {

// A byte that continues a code point rather than starting one (10xxxxxx).
constexpr bool is_continuation_byte(char byte) {
    return (static_cast<unsigned char>(byte) & 0xC0) == 0x80;
}

// A code point's UTF-8 bytes, one to four of them.
struct Utf8Bytes {
    std::array<char, 4> bytes{};
    std::uint8_t size = 0;

    constexpr std::string_view view() const { return {bytes.data(), size}; }
};

// U'.' -> ".", U'٫' -> "\xD9\xAB", U'€' -> "\xE2\x82\xAC".
constexpr Utf8Bytes encode_utf8(char32_t code) {
    const auto byte = [](char32_t bits) { return static_cast<char>(bits); };
    if (code < 0x80) {
        return {{byte(code)}, 1};
    }
    if (code < 0x800) {
        return {{byte(0xC0 | (code >> 6)), byte(0x80 | (code & 0x3F))}, 2};
    }
    if (code < 0x10000) {
        return {{byte(0xE0 | (code >> 12)), byte(0x80 | ((code >> 6) & 0x3F)),
                 byte(0x80 | (code & 0x3F))},
                3};
    }
    return {{byte(0xF0 | ((code >> 18) & 0x07)), byte(0x80 | ((code >> 12) & 0x3F)),
             byte(0x80 | ((code >> 6) & 0x3F)), byte(0x80 | (code & 0x3F))},
            4};
}

// The first code point of UTF-8 text, if the text starts with a well-formed
// one; `length` then receives its number of bytes. "€5" -> U'€' (3 bytes);
// "", "\xFF" and a lead byte cut short ("\xE2\x82") -> none.
constexpr std::optional<char32_t> first_code_point(std::string_view text,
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
        return std::nullopt;
    }
    if (text.size() < size) {
        return std::nullopt;
    }
    for (std::size_t i = 1; i < size; ++i) {
        if (!is_continuation_byte(text[i])) {
            return std::nullopt;
        }
        code = (code << 6) | (static_cast<unsigned char>(text[i]) & 0x3Fu);
    }
    if (length != nullptr) {
        *length = size;
    }
    return code;
}

// The Unicode scalar value that well-formed UTF-8 `text` starts with, and its
// length in bytes: first_code_point, less what no well-formed text holds (an
// overlong form, a surrogate, a value beyond U+10FFFF). "€5" -> {U'€', 3};
// "\xC0\xAF" (an overlong '/') and "\xED\xA0\x80" (a surrogate) -> none.
struct ScalarValue {
    char32_t code;
    std::size_t length;
};
constexpr std::optional<ScalarValue> first_scalar_value(std::string_view text) {
    std::size_t length = 0;
    const std::optional<char32_t> code = first_code_point(text, &length);
    if (!code) {
        return std::nullopt;
    }
    constexpr char32_t kSmallestOfLength[5] = {0, 0, 0x80, 0x800, 0x10000};
    const bool overlong = *code < kSmallestOfLength[length];
    const bool surrogate = *code >= 0xD800 && *code <= 0xDFFF;
    if (overlong || surrogate || *code > 0x10FFFF) {
        return std::nullopt;
    }
    return ScalarValue{*code, length};
}

// Whether all of `text` is well-formed UTF-8: "café" yes, "caf\xE9" no.
constexpr bool is_utf8(std::string_view text) {
    while (!text.empty()) {
        const std::optional<ScalarValue> scalar = first_scalar_value(text);
        if (!scalar) {
            return false;
        }
        text.remove_prefix(scalar->length);
    }
    return true;
}

// The last code point of non-empty UTF-8 text; when the text does not end in a
// well-formed one, its last byte counts as itself. "安全" -> U'全', "ab" -> U'b',
// "a\x82" -> 0x82.
constexpr char32_t last_code_point(std::string_view text) {
    std::size_t start = text.size() - 1;
    while (start > 0 && text.size() - start < 4 && is_continuation_byte(text[start])) {
        --start;
    }
    std::size_t length = 0;
    const std::optional<char32_t> code = first_code_point(text.substr(start), &length);
    if (code && start + length == text.size()) {
        return *code;
    }
    return static_cast<unsigned char>(text.back());
}

} // namespace bolt

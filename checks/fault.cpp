#include "checks/fault.h"

namespace bolt {

std::string fault_message(FaultKind kind, std::string_view field_text) {
    switch (kind) {
    case FaultKind::NotANumber: {
        std::string message = "'";
        message += field_text;
        message += "' is not a valid floating point value";
        return message;
    }
    case FaultKind::DivisionByZero:
        return "Floating point division by zero";
    case FaultKind::InvalidOperation:
        return "Invalid floating point operation";
    case FaultKind::Overflow:
        return "Floating point overflow";
    }
    return "Invalid floating point operation";
}

namespace {

// The last code point of UTF-8 text; bytes that do not form one count as themselves.
char32_t last_code_point(std::string_view text) {
    std::size_t start = text.size() - 1;
    while (start > 0 && (static_cast<unsigned char>(text[start]) & 0xC0) == 0x80 &&
           text.size() - start < 4) {
        --start;
    }
    const auto lead = static_cast<unsigned char>(text[start]);
    const std::size_t length = text.size() - start;
    if (lead < 0x80 || length == 1) {
        return static_cast<unsigned char>(text.back());
    }
    char32_t code = lead & (0x7F >> length);
    for (std::size_t i = start + 1; i < text.size(); ++i) {
        code = (code << 6) | (static_cast<unsigned char>(text[i]) & 0x3F);
    }
    return code;
}

} // namespace

std::string error_box_text(std::string_view message) {
    std::string text(message);
    if (!text.empty() && last_code_point(text) > U'.') {
        text += '.';
    }
    return text;
}

} // namespace bolt

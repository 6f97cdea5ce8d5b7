/*
 * Shortens over-long field texts by counting UTF-8 characters, and applies the same cut to a text
 * quoted inside a not-a-number message by taking the message apart and building it again.
 */
#include "report/shown_text.h"

#include "checks/fault.h"
#include "checks/utf8.h"

namespace bolt::report {

std::string shown_field_text(std::string_view text) {
    std::size_t characters = 0;
    std::size_t cut = 0;
    for (std::size_t at = 0; at < text.size(); ++characters) {
        // Marks the byte where character 256 starts; the loop runs on, since the note needs the
        // full count.
        if (characters == kMostShownCharacters) {
            cut = at;
        }
        const std::optional<ScalarValue> scalar = first_scalar_value(text.substr(at));
        at += scalar ? scalar->length : 1;
    }
    if (characters <= kMostShownCharacters) {
        return std::string(text);
    }
    return std::string(text.substr(0, cut)) + "…（共 " + std::to_string(characters) + " 个字符）";
}

std::string shown_fault_message(const std::string& message) {
    // The message of a text that is not a number is the text between the
    // fixed words of an empty one.
    const std::string empty = fault_message(FaultKind::NotANumber);
    const std::string_view before = std::string_view(empty).substr(0, 1);
    const std::string_view after = std::string_view(empty).substr(1);
    // The length test keeps the two fixed parts from overlapping, and the subtraction below from
    // wrapping around.
    if (message.size() < empty.size() || !message.starts_with(before) ||
        !message.ends_with(after)) {
        return message;
    }
    const std::string_view text =
        std::string_view(message).substr(before.size(), message.size() - empty.size());
    return fault_message(FaultKind::NotANumber, shown_field_text(text));
}

} // namespace bolt::report

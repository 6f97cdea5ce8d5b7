/*
 * Walks the text once, character by character, adding each to the last line and opening a new line
 * at a newline or when the columns run out. A newline itself is not stored: it is the step from a
 * line not marked `continued` to the next. Empty text gives one empty line.
 */
#include "report/design_text_lines.h"

#include "checks/utf8.h"

#include <optional>

namespace bolt::report {
namespace {

// The columns a character takes in a fixed-pitch face: two for the wide and
// full-width ranges of East Asian scripts, one for everything else.
std::size_t columns_of(char32_t code) {
    struct Range {
        char32_t first;
        char32_t last;
    };
    static constexpr Range kWide[] = {
        {0x1100, 0x115F},   {0x2E80, 0x303E},   {0x3041, 0x33FF},   {0x3400, 0x4DBF},
        {0x4E00, 0x9FFF},   {0xA000, 0xA4CF},   {0xAC00, 0xD7A3},   {0xF900, 0xFAFF},
        {0xFE30, 0xFE4F},   {0xFF00, 0xFF60},   {0xFFE0, 0xFFE6},   {0x1F300, 0x1F64F},
        {0x1F900, 0x1F9FF}, {0x20000, 0x2FFFD}, {0x30000, 0x3FFFD},
    };
    for (const Range& range : kWide) {
        if (code >= range.first && code <= range.last) {
            return 2;
        }
    }
    return 1;
}

} // namespace

std::vector<DesignTextLine> design_text_lines(std::string_view text) {
    constexpr std::size_t kTextColumns = kDesignLineColumns - 1; // the mark takes one
    std::vector<DesignTextLine> lines(1);
    std::size_t columns = 0;
    for (std::size_t at = 0; at < text.size();) {
        if (text[at] == '\n') {
            // For `a↩` and a newline, this yields `a↩` continued, then an empty line that ends the
            // design's line.
            if (lines.back().text.ends_with(kContinuationMark)) {
                lines.back().continued = true;
                lines.emplace_back();
            }
            lines.emplace_back();
            columns = 0;
            ++at;
            continue;
        }
        const std::optional<ScalarValue> scalar = first_scalar_value(text.substr(at));
        const std::size_t length = scalar ? scalar->length : 1;
        const std::size_t width = scalar ? columns_of(scalar->code) : 1;
        // Tested before the character is added, so a wide one is never split: after 49 wide
        // characters (98 columns), a 50th would make 100, above 99, and opens the next line.
        if (columns + width > kTextColumns) {
            lines.back().continued = true;
            lines.emplace_back();
            columns = 0;
        }
        lines.back().text.append(text.substr(at, length));
        columns += width;
        at += length;
    }
    // The last line may end without a newline, so the loop has not made this check for it.
    if (lines.back().text.ends_with(kContinuationMark)) {
        lines.back().continued = true;
        lines.emplace_back();
    }
    return lines;
}

} // namespace bolt::report

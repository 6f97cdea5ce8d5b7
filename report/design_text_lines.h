// The design's text as the report's appendix sets it: preformatted lines of
// at most kDesignLineColumns columns, a longer line cut into several, each
// but its last ending in the continuation mark. Every character is kept, so
// that the text copied back, the marks joined, is the design again.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace bolt::report {

inline constexpr std::size_t kDesignLineColumns = 100;
inline constexpr std::string_view kContinuationMark = "↩";

// What the appendix says above the text, so that a reader copying it knows
// how to join its lines.
inline constexpr std::string_view kDesignTextNote =
    "以下文本存为设计文件，即可重新得出本报告的结果。行末的 ↩ "
    "表示此行未完：抄回时删去这个 ↩ 及其后的换行。";

struct DesignTextLine {
    std::string text;       // the design's characters on this line, the mark not among them
    bool continued = false; // it ends in the mark: the next line goes on with it
};

// `text` in lines of at most kDesignLineColumns columns, the mark counted: a
// wide (East Asian) character takes two. A line of the design that itself
// ends in the mark's character is continued by an empty line, so that only
// ever one mark is taken away at a line's end. A byte that is not part of
// well-formed UTF-8 is one character.
std::vector<DesignTextLine> design_text_lines(std::string_view text);

} // namespace bolt::report

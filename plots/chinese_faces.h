// The faces that draw the Chinese of a report and of a plot, in the order they
// are preferred (the package depends on one of the first two), and the generic
// family after them for a machine that has none of them.
#pragma once

#include <array>
#include <string_view>

namespace bolt::plots {

inline constexpr std::array<std::string_view, 3> kChineseFaces{"WenQuanYi Micro Hei",
                                                               "Noto Sans CJK SC", "Noto Sans SC"};

inline constexpr std::string_view kGenericFamily = "sans-serif";

// The fixed-width face of a design's text and its digest, named rather than
// left to the desktop: the monospace that a Chinese locale resolves to sets
// the quotes and some characters (大, 压) with glyphs whose copied text is
// other characters, and the text must copy back out as the design. Without
// it, the Chinese faces above.
inline constexpr std::string_view kDesignTextFace = "WenQuanYi Micro Hei Mono";

} // namespace bolt::plots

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

} // namespace bolt::plots

/*
 * Picks a plot's format by comparing the end of a name with a small table of endings, whatever the
 * case of its ASCII letters.
 */
#include "plots/plot_file.h"

#include <algorithm>
#include <array>
#include <utility>

namespace bolt::plots {

std::optional<PlotFormat> plot_format(std::string_view name) {
    constexpr std::array<std::pair<std::string_view, PlotFormat>, 3> kEndings = {{
        {".svg", PlotFormat::Svg},
        {".png", PlotFormat::Png},
        {".pdf", PlotFormat::Pdf},
    }};
    const auto lower = [](char c) {
        return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
    };
    for (const auto& [ending, format] : kEndings) {
        // The strict comparison keeps the subtraction below inside the name and refuses a bare
        // ".svg", while "a.svg" (5 > 4) goes on.
        if (name.size() > ending.size() &&
            std::equal(ending.begin(), ending.end(), name.end() - ending.size(),
                       [&](char a, char b) { return a == lower(b); })) {
            return format;
        }
    }
    return std::nullopt;
}

} // namespace bolt::plots

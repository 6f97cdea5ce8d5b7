// The report's own colours for outcomes, as CSS colours: a printed page, not
// the window's panel.
#pragma once

#include "report/report_document.h"

#include <string_view>

namespace bolt::report {

inline constexpr std::string_view kSafeColour = "#1a7a34";
inline constexpr std::string_view kUnsafeColour = "#c2181f";
inline constexpr std::string_view kNoResultColour = "#6e6e6e";
inline constexpr std::string_view kRuleColour = "#444444";
inline constexpr std::string_view kHeadingShade = "#eef1f4";

constexpr std::string_view tone_colour(Tone tone) {
    switch (tone) {
    case Tone::Safe:
        return kSafeColour;
    case Tone::Unsafe:
        return kUnsafeColour;
    case Tone::NoResult:
        return kNoResultColour;
    case Tone::Plain:
        break;
    }
    return "#000000";
}

} // namespace bolt::report

// The colours of the design, by the names the window toolkit gives them.
// clBtnFace and clWindowText are the system's own and come from the palette.
#pragma once

#include <QColor>

namespace bolt::window {

inline constexpr QColor kMoneyGreen{192, 220, 192}; // the result panel once shown; the slide tab
inline constexpr QColor kSkyBlue{166, 202, 240};    // the result panel as created
inline constexpr QColor kBlue{0, 0, 255};      // the X of a shown result; the slide tab's caption
inline constexpr QColor kRed{255, 0, 0};       // verdicts, marked captions, the pointed-at tab
inline constexpr QColor kWhite{255, 255, 255}; // the X as created

} // namespace bolt::window

// The window's fonts. The designed face is an 8-point bitmap sans serif with an
// 11-pixel character height; where it is missing, a Latin sans serif of the
// same width draws letters and digits, and a font with Simplified Chinese
// glyphs draws the Chinese, at the same pixel height.
#pragma once

class QFont;

namespace bolt::window {

// The window font that every control takes unless it says otherwise.
QFont window_font();

// The 9-point (12-pixel) face of the verdict line.
QFont verdict_font();

} // namespace bolt::window

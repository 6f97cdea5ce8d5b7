#include "window/window_fonts.h"

#include <QFont>
#include <QStringList>

namespace bolt::window {
namespace {

// Pixel heights at the designed 96 dots per inch: 8 points and 9 points.
constexpr int kWindowFontPixels = 11;
constexpr int kVerdictFontPixels = 12;

// The designed face first; where it is missing, Liberation Sans draws the
// Latin letters and the digits, whose width at 11 pixels keeps the longest
// default figures inside their 40-pixel boxes, which the wider digits of some
// CJK faces (Droid Sans Fallback) would not. The CJK faces draw the Chinese.
QFont designed_face(int pixels) {
    QFont font;
    font.setFamilies({QStringLiteral("MS Sans Serif"), QStringLiteral("Liberation Sans"),
                      QStringLiteral("WenQuanYi Micro Hei"), QStringLiteral("Noto Sans CJK SC"),
                      QStringLiteral("Droid Sans Fallback")});
    font.setPixelSize(pixels);
    return font;
}

} // namespace

QFont window_font() {
    return designed_face(kWindowFontPixels);
}

QFont verdict_font() {
    return designed_face(kVerdictFontPixels);
}

} // namespace bolt::window

#include "window/window_fonts.h"

#include <QFont>
#include <QStringList>

namespace bolt::window {
namespace {

// Pixel heights at the designed 96 dots per inch: 8 points and 9 points.
constexpr int kWindowFontPixels = 11;
constexpr int kVerdictFontPixels = 12;

QFont designed_face(int pixels) {
    QFont font;
    font.setFamilies({QStringLiteral("MS Sans Serif"), QStringLiteral("WenQuanYi Micro Hei"),
                      QStringLiteral("Noto Sans CJK SC"), QStringLiteral("Droid Sans Fallback")});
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

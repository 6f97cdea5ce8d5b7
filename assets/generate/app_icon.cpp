// The application icon: one drawing, app_icon.svg (a yellow four-bladed cross
// on a ragged dark-blue disc), rendered at the sizes menus ask for, and its
// 32-pixel rendering reduced to the window's 16-colour picture.
#include "pictures.h"

#include <QList>
#include <QPainter>
#include <QSvgRenderer>
#include <array>
#include <cstddef>
#include <limits>

namespace bolt::assets {
namespace {

// The 16 colours: transparent, then the classic display colours less one grey.
constexpr std::array<QRgb, 16> kPalette = {
    0x00000000, 0xff000000, 0xff800000, 0xff008000, 0xff808000, 0xff000080, 0xff800080, 0xff008080,
    0xff808080, 0xffff0000, 0xff00ff00, 0xffffff00, 0xff0000ff, 0xffff00ff, 0xff00ffff, 0xffffffff,
};
constexpr int kWindowIconSize = 32;
// Below half cover a pixel shows the background.
constexpr int kOpaqueFrom = 128;

int squared_distance(QRgb first, QRgb second) {
    const int red = qRed(first) - qRed(second);
    const int green = qGreen(first) - qGreen(second);
    const int blue = qBlue(first) - qBlue(second);
    return red * red + green * green + blue * blue;
}

// The opaque palette colour nearest to a pixel, by its index.
uint nearest_colour(QRgb pixel) {
    uint nearest = 1;
    int least = std::numeric_limits<int>::max();
    for (std::size_t entry = 1; entry < kPalette.size(); ++entry) {
        const int distance = squared_distance(pixel, kPalette[entry]);
        if (distance < least) {
            least = distance;
            nearest = static_cast<uint>(entry);
        }
    }
    return nearest;
}

} // namespace

QImage render_app_icon(const QByteArray& svg, int size) {
    QSvgRenderer renderer(svg);
    if (!renderer.isValid()) {
        return {};
    }
    QImage image(size, size, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    renderer.render(&painter);
    painter.end();
    return image;
}

QImage window_app_icon(const QByteArray& svg) {
    const QImage drawn = render_app_icon(svg, kWindowIconSize);
    if (drawn.isNull()) {
        return {};
    }
    QImage indexed(drawn.size(), QImage::Format_Indexed8);
    indexed.setColorTable(QList<QRgb>(kPalette.begin(), kPalette.end()));
    for (int y = 0; y < drawn.height(); ++y) {
        for (int x = 0; x < drawn.width(); ++x) {
            // Qt renders premultiplied; the colour is read back at full cover.
            const QColor pixel = drawn.pixelColor(x, y);
            indexed.setPixel(x, y, pixel.alpha() < kOpaqueFrom ? 0 : nearest_colour(pixel.rgb()));
        }
    }
    return indexed;
}

} // namespace bolt::assets

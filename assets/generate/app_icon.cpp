// The application icon: a yellow four-bladed cross on a ragged dark-blue disc.
// It is drawn in a fixed palette of 16 colours, one of them transparent, and
// without anti-aliasing, so that every pixel is one of the palette's.
#include "pictures.h"

#include <QList>
#include <QPainter>
#include <QPolygon>
#include <array>
#include <cmath>
#include <cstddef>
#include <numbers>
#include <optional>

namespace bolt::assets {
namespace {

constexpr int kSize = 32;

// The 16 colours: transparent, then the classic display colours less one grey.
constexpr std::array<QRgb, 16> kPalette = {
    0x00000000, 0xff000000, 0xff800000, 0xff008000, 0xff808000, 0xff000080, 0xff800080, 0xff008080,
    0xff808080, 0xffff0000, 0xff00ff00, 0xffffff00, 0xff0000ff, 0xffff00ff, 0xff00ffff, 0xffffffff,
};
constexpr QRgb kDarkBlue = 0xff000080;
constexpr QRgb kBlue = 0xff0000ff;
constexpr QRgb kYellow = 0xffffff00;
constexpr QRgb kOlive = 0xff808000;
constexpr QRgb kBlack = 0xff000000;

// The disc's edge: its radius at 20 steps round, in tenths of a pixel.
constexpr std::array<int, 20> kRaggedRadius = {150, 138, 152, 144, 131, 149, 155, 137, 146, 141,
                                               153, 134, 147, 156, 139, 145, 132, 151, 143, 136};

QPolygon ragged_disc(QPoint centre) {
    QPolygon edge;
    for (std::size_t step = 0; step < kRaggedRadius.size(); ++step) {
        const double angle = 2.0 * std::numbers::pi * static_cast<double>(step) /
                             static_cast<double>(kRaggedRadius.size());
        const double radius = kRaggedRadius[step] / 10.0;
        edge << QPoint(centre.x() + static_cast<int>(std::lround(radius * std::cos(angle))),
                       centre.y() + static_cast<int>(std::lround(radius * std::sin(angle))));
    }
    return edge;
}

// One blade, pointing up from the centre: narrow at the hub, broad at the tip.
QPolygon blade() {
    return QPolygon({QPoint(-1, -2), QPoint(-4, -11), QPoint(4, -11), QPoint(1, -2)});
}

// Every drawn pixel must be a palette colour; a null image says one is not.
QImage to_palette(const QImage& drawn) {
    QImage indexed(drawn.size(), QImage::Format_Indexed8);
    indexed.setColorTable(QList<QRgb>(kPalette.begin(), kPalette.end()));
    for (int y = 0; y < drawn.height(); ++y) {
        for (int x = 0; x < drawn.width(); ++x) {
            const QRgb pixel = drawn.pixel(x, y);
            std::optional<uint> index;
            for (std::size_t entry = 0; entry < kPalette.size(); ++entry) {
                if (kPalette[entry] == pixel) {
                    index = static_cast<uint>(entry);
                }
            }
            if (!index) {
                return {};
            }
            indexed.setPixel(x, y, *index);
        }
    }
    return indexed;
}

} // namespace

QImage draw_app_icon() {
    QImage drawn(kSize, kSize, QImage::Format_ARGB32);
    drawn.fill(Qt::transparent);
    QPainter painter(&drawn);
    painter.setRenderHint(QPainter::Antialiasing, false);
    const QPoint centre(15, 16);

    painter.setPen(QColor::fromRgba(kBlack));
    painter.setBrush(QColor::fromRgba(kDarkBlue));
    painter.drawPolygon(ragged_disc(centre));
    painter.setPen(QColor::fromRgba(kBlue));
    painter.setBrush(Qt::NoBrush);
    painter.drawEllipse(centre, 9, 9);

    painter.translate(centre);
    for (int quarter = 0; quarter < 4; ++quarter) {
        painter.setPen(QColor::fromRgba(kOlive));
        painter.setBrush(QColor::fromRgba(kYellow));
        painter.drawPolygon(blade());
        painter.rotate(90);
    }
    painter.setPen(QColor::fromRgba(kOlive));
    painter.setBrush(QColor::fromRgba(kYellow));
    painter.drawRect(-2, -2, 4, 4);
    painter.end();
    return to_palette(drawn);
}

} // namespace bolt::assets

// The program's pictures, drawn from scratch so that they can be made again.
#pragma once

#include <QByteArray>
#include <QImage>

namespace bolt::assets {

// The section of the crankshaft flange beside the flywheel fields:
// 195 x 218, 24-bit, on white.
QImage draw_flange_sketch();

// The title card of the about picture: 1024 x 768.
QImage draw_about_card();

// The application icon drawn from its SVG at size x size pixels; null when
// the SVG cannot be read.
QImage render_app_icon(const QByteArray& svg, int size);

// The window's icon: the SVG's 32 x 32 rendering reduced to 16 colours, one
// of them transparent.
QImage window_app_icon(const QByteArray& svg);

// `image` as a baseline JPEG of the given quality (1 to 100), compressed with
// libjpeg-turbo; empty on failure.
QByteArray compress_jpeg(const QImage& image, int quality);

} // namespace bolt::assets

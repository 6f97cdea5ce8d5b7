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

// The application icon: 32 x 32 in 16 colours, one of them transparent.
QImage draw_app_icon();

// `image` as a baseline JPEG of the given quality (1 to 100), compressed with
// libjpeg-turbo; empty on failure.
QByteArray compress_jpeg(const QImage& image, int quality);

} // namespace bolt::assets

// The about picture on the flywheel panel. It is a JPEG, decoded here with
// libjpeg-turbo itself, so that showing it never depends on which image
// plugins the toolkit happens to have installed.
#pragma once

#include <QByteArrayView>
#include <QImage>

namespace bolt::window {

// Decodes a JPEG to 24-bit RGB. A buffer that is not a whole, sound JPEG
// (libjpeg reports an error or a warning) gives a null image.
QImage decode_jpeg(QByteArrayView jpeg);

// The embedded about picture, 1024 x 768.
QImage about_picture();

} // namespace bolt::window

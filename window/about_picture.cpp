/*
 * Turns JPEG bytes into an RGB image, reading the header for the size before decoding the pixels,
 * and gives a null image when a step fails.
 */
#include "window/about_picture.h"

#include "window/embedded_assets.h"

#include <memory>
#include <turbojpeg.h>

namespace bolt::window {
namespace {

// Lets unique_ptr free the handle on every return path, early ones included.
struct DecompressorCloser {
    void operator()(void* handle) const { tjDestroy(handle); }
};
using Decompressor = std::unique_ptr<void, DecompressorCloser>;

} // namespace

QImage decode_jpeg(QByteArrayView jpeg) {
    if (jpeg.isEmpty()) {
        return {};
    }
    const Decompressor decompressor(tjInitDecompress());
    if (!decompressor) {
        return {};
    }
    const auto* bytes = reinterpret_cast<const unsigned char*>(jpeg.data());
    const auto size = static_cast<unsigned long>(jpeg.size());
    int width = 0;
    int height = 0;
    int subsampling = 0;
    int colorspace = 0;
    if (tjDecompressHeader3(decompressor.get(), bytes, size, &width, &height, &subsampling,
                            &colorspace) != 0 ||
        width <= 0 || height <= 0) {
        return {};
    }
    QImage image(width, height, QImage::Format_RGB888);
    // QImage pads its rows to four bytes, so the decoder needs bytesPerLine as its pitch: at width
    // 5, 15 bytes of pixels take up 16.
    if (image.isNull() ||
        tjDecompress2(decompressor.get(), bytes, size, image.bits(), width,
                      static_cast<int>(image.bytesPerLine()), height, TJPF_RGB, 0) != 0) {
        return {};
    }
    return image;
}

// An empty asset comes out as a null image.
QImage about_picture() {
    return decode_jpeg(read_embedded_asset(kAboutPicturePath));
}

} // namespace bolt::window

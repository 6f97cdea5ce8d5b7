/*
 * Compresses an image in memory through TurboJPEG's C interface. The pixels are first brought to
 * packed RGB, and owning pointers hold the library's handle and output buffer, so every return
 * path releases them.
 */
#include "pictures.h"

#include <memory>
#include <turbojpeg.h>

namespace bolt::assets {
namespace {

struct CompressorCloser {
    void operator()(void* handle) const { tjDestroy(handle); }
};

struct JpegBufferFree {
    void operator()(unsigned char* buffer) const { tjFree(buffer); }
};

} // namespace

QByteArray compress_jpeg(const QImage& image, int quality) {
    const QImage rgb = image.convertToFormat(QImage::Format_RGB888);
    const std::unique_ptr<void, CompressorCloser> compressor(tjInitCompress());
    if (!compressor || rgb.isNull()) {
        return {};
    }
    unsigned char* buffer = nullptr;
    unsigned long size = 0;
    // The row pitch is passed because QImage pads rows to four bytes: 195 pixels take 585 bytes
    // but occupy 588.
    const int failed = tjCompress2(compressor.get(), rgb.constBits(), rgb.width(),
                                   static_cast<int>(rgb.bytesPerLine()), rgb.height(), TJPF_RGB,
                                   &buffer, &size, TJSAMP_420, quality, 0);
    // Owned before the result is tested, so a failed call's buffer is freed too.
    const std::unique_ptr<unsigned char, JpegBufferFree> owned(buffer);
    if (failed != 0) {
        return {};
    }
    return QByteArray(reinterpret_cast<const char*>(owned.get()), static_cast<qsizetype>(size));
}

} // namespace bolt::assets

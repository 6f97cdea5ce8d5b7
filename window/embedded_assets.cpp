#include "window/embedded_assets.h"

#include <QBuffer>
#include <QFile>
#include <QIcon>
#include <QImage>
#include <QImageReader>
#include <QPixmap>

// The pictures live in a static library, where nothing would otherwise pull
// their resource data into the program; registering twice is harmless.
static void register_embedded_assets() {
    Q_INIT_RESOURCE(assets);
}

namespace bolt::window {
namespace {

// A picture in the PNG format, read by Qt's own PNG reader. Left to find the
// format by itself, a reader first loads every image-format plugin there is
// to ask whether it reads PNG, which costs more than the decoding.
QImage decode_png(const QByteArray& stored) {
    QBuffer bytes;
    bytes.setData(stored);
    QImageReader reader(&bytes, "png");
    reader.setAutoDetectImageFormat(false);
    return reader.read();
}

} // namespace

QByteArray read_embedded_asset(const char* path) {
    register_embedded_assets();
    QFile file(QString::fromLatin1(path));
    if (!file.open(QIODevice::ReadOnly)) {
        return {};
    }
    return file.readAll();
}

QPixmap flange_sketch() {
    return QPixmap::fromImage(decode_png(read_embedded_asset(kFlangeSketchPath)));
}

QIcon application_icon() {
    // One small picture: decoding it takes less than finding its format would.
    return QIcon(QPixmap::fromImage(decode_png(read_embedded_asset(kApplicationIconPath))));
}

} // namespace bolt::window

// Draws the program's pictures into a folder (assets/ in the source tree),
// the icons from the folder's app_icon.svg:
//   boltcheck-assets <folder>
#include "pictures.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QImageWriter>
#include <cstdio>

namespace {

bool write_png(const QImage& image, const QString& path) {
    QImageWriter writer(path, "PNG");
    // Qt's PNG writer takes its zlib level from the quality: 0 packs tightest.
    writer.setQuality(0);
    return writer.write(image);
}

bool write_bytes(const QByteArray& bytes, const QString& path) {
    QFile file(path);
    // Empty bytes are how compress_jpeg reports failure. They are refused before the file is
    // opened, because opening it for writing would truncate a picture already there.
    return !bytes.isEmpty() && file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

} // namespace

int main(int argc, char** argv) {
    // Needed before anything is drawn: Qt's fonts, used by the card and the sketch, require a
    // running GUI application object.
    QGuiApplication app(argc, argv);
    if (argc != 2) {
        std::fputs("usage: boltcheck-assets <folder>\n", stderr);
        return 2;
    }
    const QDir folder(QString::fromLocal8Bit(argv[1]));
    QFile svg_file(folder.filePath("app_icon.svg"));
    if (!svg_file.open(QIODevice::ReadOnly)) {
        std::fputs("boltcheck-assets: no app_icon.svg in the folder\n", stderr);
        return 1;
    }
    const QByteArray svg = svg_file.readAll();
    // The icons go into this subfolder, and QImageWriter does not create folders. An existing one
    // counts as success.
    bool written = folder.mkpath("icons");
    for (const int size : {16, 24, 32, 48, 64, 128, 256}) {
        // After the first failure the && skips both drawing and writing for the remaining sizes.
        // An unreadable SVG gives a null image, which the writer rejects, so it ends up here as
        // well. Pictures written earlier stay in the folder.
        written = written && write_png(bolt::assets::render_app_icon(svg, size),
                                       folder.filePath(QStringLiteral("icons/%1.png").arg(size)));
    }
    written = written &&
              write_png(bolt::assets::draw_flange_sketch(), folder.filePath("flange_sketch.png")) &&
              write_png(bolt::assets::window_app_icon(svg), folder.filePath("app_icon.png")) &&
              write_bytes(bolt::assets::compress_jpeg(bolt::assets::draw_about_card(), 90),
                          folder.filePath("about.jpg"));
    if (!written) {
        std::fputs("boltcheck-assets: a picture could not be written\n", stderr);
        return 1;
    }
    return 0;
}

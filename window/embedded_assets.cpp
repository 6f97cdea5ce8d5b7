#include "window/embedded_assets.h"

#include <QFile>
#include <QIcon>
#include <QPixmap>

// The pictures live in a static library, where nothing would otherwise pull
// their resource data into the program; registering twice is harmless.
static void register_embedded_assets() {
    Q_INIT_RESOURCE(assets);
}

namespace bolt::window {

QByteArray read_embedded_asset(const char* path) {
    register_embedded_assets();
    QFile file(QString::fromLatin1(path));
    if (!file.open(QIODevice::ReadOnly)) {
        return {};
    }
    return file.readAll();
}

QPixmap flange_sketch() {
    QPixmap sketch;
    sketch.loadFromData(read_embedded_asset(kFlangeSketchPath), "PNG");
    return sketch;
}

QIcon application_icon() {
    register_embedded_assets();
    // Decoded when a size of it is first asked for, not while the window starts.
    return QIcon(QString::fromLatin1(kApplicationIconPath));
}

} // namespace bolt::window

#include "window/dialog_folder.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace bolt::window {

QString DialogFolder::start() const {
    if (!last_used_.isEmpty()) {
        return last_used_;
    }
    // The desktop names a documents folder even where none was ever made.
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (!documents.isEmpty() && QFileInfo(documents).isDir()) {
        return documents;
    }
    return QDir::homePath();
}

void DialogFolder::used(const QString& file) {
    last_used_ = QFileInfo(file).absolutePath();
}

} // namespace bolt::window

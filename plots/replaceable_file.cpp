/*
 * Judges a path by the file its links lead to.
 */
#include "plots/replaceable_file.h"

#include <QFile>
#include <QFileInfo>
#include <cerrno>
#include <sys/stat.h>

namespace bolt::plots {

bool may_replace(const QString& path) {
    struct stat followed {};
    if (::stat(QFile::encodeName(path).constData(), &followed) != 0) {
        // Other failures pass, ENOENT for a path that names nothing yet among them.
        return errno != ELOOP;
    }
    return QFileInfo(path).isFile();
}

} // namespace bolt::plots

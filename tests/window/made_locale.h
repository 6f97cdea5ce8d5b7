// A locale that the test's process runs in, made with localedef when the
// system lacks it: the image may have only C, C.UTF-8 and POSIX. The locale is
// made in a directory of its own (BOLTCHECK_LOCALE_DIR, else one under the
// temporary directory) and found through LOCPATH; without localedef or the
// locale sources of the locales package it cannot be made, and the test skips.
#pragma once

#include <QByteArray>
#include <QDir>
#include <QString>
#include <cerrno>
#include <clocale>
#include <cstring>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace windowtest {

inline bool c_library_takes_the_environment() {
    const bool taken = std::setlocale(LC_ALL, "") != nullptr;
    std::setlocale(LC_ALL, "C");
    return taken;
}

// localedef -i <source> -f UTF-8 <directory>/<locale>; the exit status, or the
// reason it did not run.
inline QString run_localedef(const QString& directory, const char* locale, const char* source) {
    const QByteArray output = QDir(directory).filePath(QLatin1String(locale)).toLocal8Bit();
    const char* arguments[] = {"localedef",        "-i",   source, "-f", "UTF-8",
                               output.constData(), nullptr};
    pid_t child = 0;
    const int spawned = posix_spawnp(&child, "localedef", nullptr, nullptr,
                                     const_cast<char* const*>(arguments), environ);
    if (spawned != 0) {
        return QStringLiteral("localedef could not be run (%1)")
            .arg(QString::fromLocal8Bit(std::strerror(spawned)));
    }
    int status = 0;
    while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    return QStringLiteral("localedef ended with status %1").arg(WEXITSTATUS(status));
}

// Puts LC_ALL and LANG at `locale` (say "zh_CN.UTF-8", made from the source
// `source`, "zh_CN"), before the application object, whose constructor puts
// the C library into the environment's locale. Empty when the C library takes
// it; otherwise why it could not.
inline QString enter_made_locale(const char* locale, const char* source) {
    qputenv("LC_ALL", locale);
    qputenv("LANG", locale);
    if (c_library_takes_the_environment()) {
        return {};
    }
    QString directory = qEnvironmentVariable("BOLTCHECK_LOCALE_DIR");
    if (directory.isEmpty()) {
        directory = QDir(QDir::tempPath()).filePath(QStringLiteral("boltcheck-locales"));
    }
    // Made by an earlier run, or made now: before the C library looks there,
    // for it remembers a locale it did not find.
    QString localedef = QStringLiteral("made by an earlier run");
    if (!QDir(directory).exists(QStringLiteral("%1/LC_NUMERIC").arg(QLatin1String(locale)))) {
        QDir().mkpath(directory);
        localedef = run_localedef(directory, locale, source);
    }
    qputenv("LOCPATH", directory.toLocal8Bit());
    if (c_library_takes_the_environment()) {
        return {};
    }
    return QStringLiteral("the C library has no %1 and it could not be made in %2: %3 (it needs "
                          "localedef and the locale sources of the locales package)")
        .arg(QLatin1String(locale), directory, localedef);
}

} // namespace windowtest

#include "window/qt_translation.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QStringList>
#include <QTranslator>

namespace bolt::window {
namespace {

// The locale the desktop writes its messages in: the first of its user
// interface languages (LANGUAGE, LC_ALL, LC_MESSAGES, LANG), not the
// locale of its numbers.
QLocale messages_locale() {
    const QStringList languages = QLocale::system().uiLanguages();
    return languages.isEmpty() ? QLocale::system() : QLocale(languages.front());
}

} // namespace

bool install_qt_translation(QCoreApplication& application) {
    const QLocale messages = messages_locale();
    if (messages.language() != QLocale::Chinese) {
        return false;
    }
    const QString folder = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
    const QLocale of_its_script(
        QLocale::Chinese, messages.script(),
        messages.script() == QLocale::TraditionalHanScript ? QLocale::Taiwan : QLocale::China);
    // Owned by the application, which keeps it as long as it runs.
    auto* translator = new QTranslator(&application);
    if (!translator->load(messages, QStringLiteral("qtbase"), QStringLiteral("_"), folder) &&
        !translator->load(of_its_script, QStringLiteral("qtbase"), QStringLiteral("_"), folder)) {
        delete translator;
        return false;
    }
    return QCoreApplication::installTranslator(translator);
}

} // namespace bolt::window

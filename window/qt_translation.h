// Qt's own texts (the edit menus, the file dialogs, the standard buttons of
// the boxes) in Chinese when the user's desktop speaks Chinese. The window's
// own captions, hints and messages are Chinese whatever the locale; Qt's
// texts follow them only then, and under every other locale stay as Qt
// writes them.
#pragma once

class QCoreApplication;

namespace bolt::window {

// Installs Qt's own translation for the desktop's message locale on
// `application` when that locale is a Chinese one (zh_CN, zh_TW, zh_HK,
// zh_SG, ...); returns whether it did. A
// Chinese locale without a translation of its own takes the one of its
// script: traditional characters from zh_TW, simplified from zh_CN.
bool install_qt_translation(QCoreApplication& application);

} // namespace bolt::window

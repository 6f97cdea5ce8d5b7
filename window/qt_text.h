// The core speaks UTF-8; the window speaks QString. These two cross the line.
#pragma once

#include <QString>
#include <string>
#include <string_view>

namespace bolt::window {

inline QString qt_text(std::string_view utf8) {
    return QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
}

inline std::string utf8_text(const QString& text) {
    return text.toStdString();
}

} // namespace bolt::window

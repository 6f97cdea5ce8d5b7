// Whether the desktop program can open a window at all, asked before Qt is:
// Qt ends a program whose window platform fails with an abort and advice to
// reinstall, where the user needs to hear that there is no display.
#pragma once

#include <optional>
#include <string>

namespace bolt::window {

struct StartOptions;

// Why no window can be opened, as one line for the user, or nothing when the
// window platform should come up. Only the default platform is probed: a
// platform the user chose (QT_QPA_PLATFORM, -platform) is left to Qt.
std::optional<std::string> window_platform_problem(const StartOptions& options);

} // namespace bolt::window

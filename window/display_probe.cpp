#include "window/display_probe.h"

#include "window/start_options.h"

#include <cstdlib>
#include <string_view>
#include <xcb/xcb.h>

namespace bolt::window {
namespace {

std::string_view environment(const char* name) {
    const char* value = std::getenv(name);
    return value == nullptr ? std::string_view() : std::string_view(value);
}

// Connects to the X display and leaves again; true when the server answered.
bool x_display_answers(const std::string& display) {
    xcb_connection_t* connection = xcb_connect(display.c_str(), nullptr);
    const bool answered = xcb_connection_has_error(connection) == 0;
    xcb_disconnect(connection);
    return answered;
}

} // namespace

std::optional<std::string> window_platform_problem(const StartOptions& options) {
    if (!options.platform.empty() || !environment("QT_QPA_PLATFORM").empty()) {
        return std::nullopt;
    }
    // In a Wayland session Qt may take either platform: it is left to choose.
    if (options.display.empty() && !environment("WAYLAND_DISPLAY").empty()) {
        return std::nullopt;
    }
    const std::string display =
        options.display.empty() ? std::string(environment("DISPLAY")) : options.display;
    if (display.empty()) {
        return "cannot open a window: no display (DISPLAY/WAYLAND_DISPLAY unset)";
    }
    if (!x_display_answers(display)) {
        return "cannot open a window: the display " + display + " does not answer";
    }
    return std::nullopt;
}

} // namespace bolt::window

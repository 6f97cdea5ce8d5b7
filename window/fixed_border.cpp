/*
 * Writes a window's _MOTIF_WM_HINTS property over Qt's own X connection. An event filter on the
 * window waits for each Show event, builds five 32-bit words for the border kind, looks up the
 * atom and replaces the property. Where there is no X11 connection or no atom, nothing is written
 * and the window keeps the hints it has.
 */
#include "window/fixed_border.h"

#include <QEvent>
#include <QGuiApplication>
#include <QObject>
#include <QWidget>
#include <QtGui/qguiapplication_platform.h>
#include <array>
#include <cstdint>
#include <cstdlib>
#include <string_view>
#include <xcb/xcb.h>

namespace bolt::window {
namespace {

// The Motif window-manager hints: flags, functions, decorations, input mode, status.
constexpr std::uint32_t kHintsFunctions = 1U << 0U;
constexpr std::uint32_t kHintsDecorations = 1U << 1U;
constexpr std::uint32_t kFunctionMove = 1U << 2U;
constexpr std::uint32_t kFunctionMinimise = 1U << 3U;
constexpr std::uint32_t kFunctionClose = 1U << 5U;
constexpr std::uint32_t kDecorationBorder = 1U << 1U;
constexpr std::uint32_t kDecorationTitle = 1U << 3U;
constexpr std::uint32_t kDecorationMenu = 1U << 4U;
constexpr std::uint32_t kDecorationMinimise = 1U << 5U;

// A Dialog gets functions 4 | 32 = 36 and decorations 2 | 8 | 16 = 26; a MainWindow adds 8 and 32
// for minimising, which makes 44 and 58.
std::array<std::uint32_t, 5> motif_hints(BorderKind kind) {
    std::uint32_t functions = kFunctionMove | kFunctionClose;
    std::uint32_t decorations = kDecorationBorder | kDecorationTitle | kDecorationMenu;
    if (kind == BorderKind::MainWindow) {
        functions |= kFunctionMinimise;
        decorations |= kDecorationMinimise;
    }
    // The first word, 3, marks the next two as valid; input mode and status stay zero and
    // unflagged.
    return {kHintsFunctions | kHintsDecorations, functions, decorations, 0, 0};
}

xcb_atom_t motif_hints_atom(xcb_connection_t* connection) {
    constexpr std::string_view name = "_MOTIF_WM_HINTS";
    // The 0 asks the server to create the atom if it does not exist yet.
    const xcb_intern_atom_cookie_t cookie =
        xcb_intern_atom(connection, 0, static_cast<std::uint16_t>(name.size()), name.data());
    xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(connection, cookie, nullptr);
    if (reply == nullptr) {
        return XCB_ATOM_NONE;
    }
    const xcb_atom_t atom = reply->atom;
    // The caller owns an xcb reply and releases it with free, so the atom is copied out first.
    std::free(reply);
    return atom;
}

void write_motif_hints(QWidget& window, BorderKind kind) {
    const auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    if (x11 == nullptr || x11->connection() == nullptr) {
        return;
    }
    xcb_connection_t* connection = x11->connection();
    const xcb_atom_t atom = motif_hints_atom(connection);
    if (atom == XCB_ATOM_NONE) {
        return;
    }
    const std::array<std::uint32_t, 5> hints = motif_hints(kind);
    // With format 32 the length counts words, not bytes: 5 here.
    xcb_change_property(connection, XCB_PROP_MODE_REPLACE,
                        static_cast<xcb_window_t>(window.winId()), atom, atom, 32,
                        static_cast<std::uint32_t>(hints.size()), hints.data());
    // xcb buffers requests; the flush sends this one without waiting for later traffic.
    xcb_flush(connection);
}

// Qt writes its own hints when it makes the native window; ours replace them
// after that and before the window is mapped, which is when the manager reads them.
class FixedBorder final : public QObject {
public:
    FixedBorder(QWidget& window, BorderKind kind)
        : QObject(&window), window_(window), kind_(kind) {}

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == &window_ && event->type() == QEvent::Show) {
            write_motif_hints(window_, kind_);
        }
        // Returning false lets the window handle its events as usual, Show included.
        return false;
    }

private:
    QWidget& window_;
    BorderKind kind_;
};

} // namespace

void keep_fixed_border(QWidget& window, BorderKind kind) {
    // The filter is a child of the window and is deleted with it, which keeps its reference valid.
    window.installEventFilter(new FixedBorder(window, kind));
}

} // namespace bolt::window

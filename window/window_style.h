// The application's style: the platform's own, with two of its habits changed
// for this program. Hints show as soon as the pointer enters a control, and the
// buttons of message boxes and dialogs are plain text, as every other button
// of the window is, without the style's icons.
// It also draws the flat edit boxes (flat_edit_box.h).
#pragma once

namespace bolt::window {

// Puts the style in place for the whole application. Idempotent.
void use_window_style();

} // namespace bolt::window

// The three framed groups of the main window: the connecting rod on the left,
// the cylinder head top right, the main bearing bottom right. Each group has
// its frame, a column of field captions, the edit boxes, their unit captions
// and the group's check button, at the designed pixel positions.
#pragma once

#include <array>
#include <cstddef>

class QFrame;
class QPushButton;
class QWidget;

namespace bolt::window {

class ClickableLabel;

struct FramedGroups {
    std::array<QFrame*, 3> frames; // Bevel1, Bevel2, Bevel3
    ClickableLabel* pressure_unit; // Label29, the pressure-unit toggle
    // Button1, Button2, Button3, in tab order; each runs the check that
    // window/check_buttons.h names it for.
    std::array<QPushButton*, 3> buttons;
};

// Creates the frames, captions, edit boxes (empty) and buttons on `window`, in
// the stacking and tab order of the design: frames and captions beneath, then
// the edit boxes and buttons group by group in tab order.
FramedGroups build_framed_groups(QWidget& window);

} // namespace bolt::window

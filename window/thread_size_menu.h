// The context menu of the bolt-diameter and proof-load boxes: below the
// standard edit menu, "按螺纹规格填入…" opens the thread-size dialog, whose OK
// writes that group's diameter and proof load from the bolt catalogue.
#pragma once

#include "checks/check_kind.h"

#include <optional>
#include <string>

class QLineEdit;
class QWidget;

namespace bolt::window {

// Gives `box` the menu entry when its object name is a bolt diameter or
// proof-load field; leaves any other box as it is.
void offer_thread_sizes(QLineEdit& box);

// The catalogue bolt the dialog last wrote into `check`'s boxes of `window`,
// as the catalogue names it ("M12×1.25 10.9"); none when the dialog never
// did. The report names it only while the boxes still hold its texts.
std::optional<std::string> chosen_bolt(const QWidget& window, CheckKind check);

} // namespace bolt::window

// Hints show as soon as the pointer enters a control and stay up for 20 s, in
// place of the toolkit's half-second delay and short display time.
#pragma once

class QString;
class QWidget;

namespace bolt::window {

// Makes every hint of the application appear without delay, and every hint of
// `window`'s controls stay up for 20 s. Idempotent.
void use_immediate_hints(QWidget& window);

// Gives `control` its hint, shown for up to 20 s.
void give_hint(QWidget& control, const QString& hint);

} // namespace bolt::window

// The about box, raised by a double-click on the about picture.
#pragma once

class QString;
class QWidget;

namespace bolt::window {

// The about text as the box shows it: one line on screen for each line of the text.
QString about_box_text();

// Shows the about text in a modal information box owned by `owner`, with the
// caption "作者：" and a single OK button; returns when the box is closed.
void show_about_box(QWidget* owner);

} // namespace bolt::window

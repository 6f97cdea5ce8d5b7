// The pictures built into the program from assets/ (they are drawn by the
// generators under assets/generate/).
#pragma once

#include <QByteArray>

class QIcon;
class QPixmap;

namespace bolt::window {

inline constexpr const char* kAboutPicturePath = ":/assets/about.jpg";
inline constexpr const char* kFlangeSketchPath = ":/assets/flange_sketch.png";
inline constexpr const char* kApplicationIconPath = ":/assets/app_icon.png";

// The stored bytes of an embedded picture; empty if there is none at `path`.
QByteArray read_embedded_asset(const char* path);

// The section of the crankshaft flange that shows where A, C and D are measured.
QPixmap flange_sketch();

// The yellow cross on the dark-blue disc, for the window and its taskbar entry.
QIcon application_icon();

} // namespace bolt::window

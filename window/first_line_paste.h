// A paste into a field takes the text up to its first line break, as the
// platform's single-line edit boxes do: a cell copied from a spreadsheet
// carries a line break after its value, which a Qt line edit would keep,
// invisible, and the check would then refuse the field. Nothing else of the
// text is changed (blanks and tabs are the number rules' to judge). This
// holds for every way text comes in: the paste keys, the edit menu's Paste,
// the middle button from the X selection, and text dropped on the field.
// Dropped files are not text and are left to whoever takes them.
#pragma once

#include <QString>

class QLineEdit;
class QMenu;

namespace bolt::window {

// The text before its first carriage return or line feed; the whole text
// when it has neither.
QString first_line(const QString& text);

// Makes the paste keys, the middle button and drops into `box` take the
// first line of their text.
void paste_first_lines(QLineEdit& box);

// Points the Paste entry of `box`'s standard edit menu `menu` at the first line.
void paste_first_line_from(QMenu& menu, QLineEdit& box);

} // namespace bolt::window

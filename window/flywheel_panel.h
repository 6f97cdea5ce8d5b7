// The flywheel panel Panel3: the eight fields of the flywheel bolt check with
// their captions and units, the check button, the about picture and the sketch
// of the crankshaft flange that shows where the diameters A and C are measured.
#pragma once

class QLabel;
class QLineEdit;
class QPushButton;
class QWidget;

namespace bolt::window {

class BevelPanel;
class PictureBox;

// The controls the window wires or reads; every control on the panel also
// carries its control name as its object name.
struct FlywheelPanel {
    BevelPanel* Panel3 = nullptr;
    PictureBox* Image1 = nullptr; // the about picture; its OnDblClick shows the about box
    PictureBox* Image2 = nullptr; // the flange sketch
    BevelPanel* Bevel4 = nullptr; // rule under the about picture
    BevelPanel* Bevel5 = nullptr; // rule between the fields and the sketch
    QLabel* Label46 = nullptr;    // carries a hint
    QLabel* Label47 = nullptr;    // carries a hint
    QLineEdit* Edit23 = nullptr;
    QLineEdit* Edit25 = nullptr;
    QLineEdit* Edit26 = nullptr;
    QLineEdit* Edit27 = nullptr;
    QLineEdit* Edit28 = nullptr;
    QLineEdit* Edit30 = nullptr;
    QLineEdit* Edit31 = nullptr;
    QLineEdit* Edit32 = nullptr;
    QPushButton* Button4 = nullptr; // runs the flywheel bolt check
};

// Builds Panel3 as a child of `window`, with every field at its default text.
// The panel starts hidden and out of sight, its left edge at -444, at the top
// and size it has when it slides in (7; 436 x 328).
FlywheelPanel create_flywheel_panel(QWidget* window);

// Puts the panel's stops into the window's tab order right after `previous`:
// Edit23, Edit25, Edit26, Edit27, Edit28, Edit30, Edit31, Button4, Edit32.
// The stop that followed `previous` before now follows Edit32.
void chain_flywheel_tab_order(const FlywheelPanel& panel, QWidget* previous);

} // namespace bolt::window

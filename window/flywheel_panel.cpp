#include "window/flywheel_panel.h"

#include "checks/check_kind.h"
#include "checks/check_specs.h"
#include "checks/input_fields.h"
#include "window/about_picture.h"
#include "window/bevel_panel.h"
#include "window/check_buttons.h"
#include "window/embedded_assets.h"
#include "window/field_row.h"
#include "window/flat_edit_box.h"
#include "window/picture_box.h"
#include "window/qt_text.h"
#include "window/required_control.h"

#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPushButton>
#include <QRect>
#include <QString>
#include <algorithm>
#include <array>
#include <cstddef>
#include <iterator>
#include <string_view>

namespace bolt::window {
namespace {

// The panel's rows, in tab order but for Button4; every unit is the field's own.
constexpr FieldRow kFieldRows[] = {
    {"Edit23",
     {142, 97, kEditWidth, kEditHeight},
     "Label44",
     {16, 99, 115, 13},
     "Label54",
     {188, 100, 16, 13},
     UnitCaption::FromTable},
    {"Edit25",
     {142, 125, kEditWidth, kEditHeight},
     "Label46",
     {16, 127, 145, 13},
     {},
     {},
     UnitCaption::None},
    {"Edit26",
     {142, 154, kEditWidth, kEditHeight},
     "Label47",
     {16, 156, 115, 13},
     {},
     {},
     UnitCaption::None},
    {"Edit27",
     {142, 183, kEditWidth, kEditHeight},
     "Label48",
     {16, 185, 115, 13},
     "Label58",
     {188, 185, 38, 13},
     UnitCaption::FromTable},
    {"Edit28",
     {142, 212, kEditWidth, kEditHeight},
     "Label49",
     {16, 214, 115, 13},
     "Label59",
     {188, 214, 38, 13},
     UnitCaption::FromTable},
    {"Edit30",
     {142, 241, kEditWidth, kEditHeight},
     "Label51",
     {16, 243, 115, 13},
     "Label61",
     {188, 244, 38, 13},
     UnitCaption::FromTable},
    {"Edit31",
     {142, 270, kEditWidth, kEditHeight},
     "Label52",
     {16, 272, 115, 13},
     {},
     {},
     UnitCaption::None},
    {"Edit32",
     {142, 299, kEditWidth, kEditHeight},
     "Label55",
     {16, 301, 113, 13},
     "Label56",
     {188, 303, 38, 13},
     UnitCaption::FromTable},
};

// The two captions that explain their factor.
constexpr CaptionLook kCaptionLooks[] = {
    {"Label46", "对于4缸机为2.82", false},
    {"Label47", "1.2~1.4 [西安交大“柴油机设计“]", false},
};

constexpr QRect kPanelBox{-444, 7, 436, 328};

const InputField& field_of(std::string_view control_name) {
    // Every edit box on the panel is a row of the field table.
    return input_field(*field_by_control_name(control_name));
}

// The torque's unit keeps its designed 16 pixels: in the Chinese fallback
// face "Nm" advances 17, but its seventeenth column is only a trace of
// anti-aliasing and the letters' ink lies within the 16.
constexpr std::string_view kTorqueUnit = "Label54";

QLabel* make_label(QWidget* panel, std::string_view name, const QRect& box, const QString& text) {
    auto* label = new QLabel(text, panel);
    label->setObjectName(qt_text(name));
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // The boxes were measured for a narrow bitmap font; where the font in use
    // is wider a caption grows to the right rather than lose its last letters.
    const int width = name == kTorqueUnit
                          ? box.width()
                          : std::max(box.width(), label->fontMetrics().horizontalAdvance(text));
    label->setGeometry(box.x(), box.y(), width, box.height());
    return label;
}

QLineEdit* make_edit(QWidget* panel, std::string_view name, const QRect& box) {
    auto* edit = new QLineEdit(qt_text(field_of(name).default_text), panel);
    edit->setObjectName(qt_text(name));
    edit->setGeometry(box);
    make_flat(*edit);
    // A value wider than its box shows its first digits, not its last.
    edit->setCursorPosition(0);
    return edit;
}

BevelPanel* make_rule(QWidget* panel, const char* name, const QRect& box) {
    auto* rule = new BevelPanel(panel);
    rule->setObjectName(QString::fromLatin1(name));
    rule->setGeometry(box);
    rule->setBevelOuter(BevelPanel::Bevel::Lowered);
    rule->setBevelInner(BevelPanel::Bevel::None);
    rule->setAttribute(Qt::WA_TransparentForMouseEvents);
    return rule;
}

} // namespace

FlywheelPanel create_flywheel_panel(QWidget* window) {
    FlywheelPanel controls;
    auto* panel = new BevelPanel(window);
    controls.Panel3 = panel;
    panel->setObjectName(QStringLiteral("Panel3"));
    panel->setBevelOuter(BevelPanel::Bevel::Lowered);
    panel->setBevelInner(BevelPanel::Bevel::Raised);
    panel->setColor(window->palette().color(QPalette::Button));
    panel->setGeometry(kPanelBox);
    panel->hide();

    // Pictures, rules and captions first: they lie beneath the edit boxes and
    // the button, where a long caption runs under its field.
    controls.Image1 = new PictureBox(panel);
    controls.Image1->setObjectName(QStringLiteral("Image1"));
    controls.Image1->setGeometry(46, 9, 103, 77);
    controls.Image1->setStretch(true);
    controls.Image1->setPictureSource([] { return QPixmap::fromImage(about_picture()); });

    controls.Bevel4 = make_rule(panel, "Bevel4", {0, 91, 209, 1});
    controls.Bevel5 = make_rule(panel, "Bevel5", {211, 0, 1, 326});

    for (const FieldRow& row : kFieldRows) {
        const InputField& field = field_of(row.edit);
        make_label(panel, row.caption_label, row.caption_box, qt_text(field.caption));
        if (row.unit == UnitCaption::FromTable) {
            make_label(panel, row.unit_label, row.unit_box, qt_text(field.unit_caption));
        }
    }
    decorate_captions(*panel, kCaptionLooks);
    controls.Label46 = &required_control<QLabel>(*panel, QStringLiteral("Label46"));
    controls.Label47 = &required_control<QLabel>(*panel, QStringLiteral("Label47"));
    make_label(panel, "Label53", {280, 8, 113, 13}, QStringLiteral("曲轴法兰简图"));

    controls.Image2 = new PictureBox(panel);
    controls.Image2->setObjectName(QStringLiteral("Image2"));
    controls.Image2->setGeometry(221, 36, 204, 221);
    controls.Image2->setTransparent(true);
    controls.Image2->setPictureSource(flange_sketch);

    const std::array<QLineEdit**, 8> edits = {&controls.Edit23, &controls.Edit25, &controls.Edit26,
                                              &controls.Edit27, &controls.Edit28, &controls.Edit30,
                                              &controls.Edit31, &controls.Edit32};
    for (std::size_t i = 0; i < std::size(kFieldRows); ++i) {
        *edits[i] = make_edit(panel, kFieldRows[i].edit, kFieldRows[i].edit_box);
    }

    controls.Button4 =
        new QPushButton(qt_text(check_name(CheckKind::Flywheel).button_caption), panel);
    controls.Button4->setObjectName(qt_text(check_button_name(CheckKind::Flywheel)));
    controls.Button4->setGeometry(284, 288, 129, 25);
    // Enter on the focused button presses it, as on the window's other check buttons.
    controls.Button4->setAutoDefault(true);

    chain_flywheel_tab_order(controls, controls.Edit23);
    return controls;
}

void chain_flywheel_tab_order(const FlywheelPanel& panel, QWidget* previous) {
    // The panel's own order, not the column's: Button4 comes before Edit32.
    const std::array<QWidget*, 9> stops = {panel.Edit23, panel.Edit25,  panel.Edit26,
                                           panel.Edit27, panel.Edit28,  panel.Edit30,
                                           panel.Edit31, panel.Button4, panel.Edit32};
    for (QWidget* stop : stops) {
        if (stop != previous) {
            QWidget::setTabOrder(previous, stop);
        }
        previous = stop;
    }
}

} // namespace bolt::window

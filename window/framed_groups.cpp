#include "window/framed_groups.h"

#include "checks/check_inputs.h"
#include "checks/check_specs.h"
#include "checks/input_fields.h"
#include "window/check_buttons.h"
#include "window/clickable_label.h"
#include "window/field_row.h"
#include "window/flat_edit_box.h"
#include "window/qt_text.h"

#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <span>
#include <string_view>

namespace bolt::window {
namespace {

struct Group {
    std::string_view frame;
    QRect frame_place;
    std::span<const FieldRow> rows; // in tab order
    QRect button_place;
    bolt::CheckKind check; // its button's name is the check's (window/check_buttons.h)
};

// Each row gives name and place for the edit box, the caption and the unit caption, in that order.
// Places are in window coordinates, not relative to the frame, because the widgets are children of
// the window: Edit12 at x 349 stands 136 pixels inside Bevel2, which starts at 213. Moving a frame
// therefore means moving its rows and button too.
constexpr FieldRow kConrodRows[] = {
    {"Edit1",
     {128, 23, kEditWidth, kEditHeight},
     "Label1",
     {24, 26, 100, 14},
     "Label11",
     {176, 26, 25, 13},
     UnitCaption::FromTable},
    {"Edit2",
     {128, 51, kEditWidth, kEditHeight},
     "Label2",
     {24, 54, 100, 14},
     "Label12",
     {176, 54, 25, 13},
     UnitCaption::FromTable},
    {"Edit3",
     {128, 80, kEditWidth, kEditHeight},
     "Label3",
     {24, 83, 100, 14},
     "Label13",
     {176, 83, 25, 13},
     UnitCaption::FromTable},
    {"Edit4",
     {128, 109, kEditWidth, kEditHeight},
     "Label4",
     {24, 112, 100, 14},
     "Label14",
     {176, 112, 25, 13},
     UnitCaption::FromTable},
    {"Edit5",
     {128, 138, kEditWidth, kEditHeight},
     "Label5",
     {24, 141, 100, 14},
     "Label15",
     {176, 140, 25, 13},
     UnitCaption::FromTable},
    {"Edit6",
     {128, 166, kEditWidth, kEditHeight},
     "Label6",
     {24, 169, 100, 14},
     "Label16",
     {176, 169, 25, 13},
     UnitCaption::FromTable},
    {"Edit7",
     {128, 195, kEditWidth, kEditHeight},
     "Label7",
     {24, 198, 100, 14},
     "Label17",
     {176, 198, 25, 13},
     UnitCaption::FromTable},
    {"Edit8",
     {128, 224, kEditWidth, kEditHeight},
     "Label8",
     {24, 227, 100, 14},
     "Label18",
     {176, 226, 25, 13},
     UnitCaption::FromTable},
    {"Edit9",
     {128, 253, kEditWidth, kEditHeight},
     "Label9",
     {24, 256, 100, 14},
     "Label19",
     {176, 255, 25, 13},
     UnitCaption::FromTable},
    // The proof-load caption runs under the right end of its edit box.
    {"Edit10",
     {128, 282, kEditWidth, kEditHeight},
     "Label10",
     {24, 285, 137, 14},
     "Label20",
     {176, 284, 25, 13},
     UnitCaption::FromTable},
};

// Edit14 has no unit, so its unit name and place stay empty and UnitCaption::None keeps
// add_captions from making a label of them. Edit12 is the one PressureUnit row in the tables;
// without it FramedGroups::pressure_unit would stay null, and a second such row would replace the
// pointer of the first.
constexpr FieldRow kHeadRows[] = {
    {"Edit12",
     {349, 15, kEditWidth, kEditHeight},
     "Label24",
     {229, 19, 110, 13},
     "Label29",
     {397, 19, 45, 13},
     UnitCaption::PressureUnit},
    {"Edit13",
     {349, 40, kEditWidth, kEditHeight},
     "Label25",
     {229, 42, 110, 13},
     "Label30",
     {397, 44, 45, 13},
     UnitCaption::FromTable},
    {"Edit14",
     {349, 66, kEditWidth, kEditHeight},
     "Label26",
     {229, 69, 110, 13},
     {},
     {},
     UnitCaption::None},
    {"Edit15",
     {349, 92, kEditWidth, kEditHeight},
     "Label27",
     {229, 95, 110, 13},
     "Label32",
     {397, 95, 45, 13},
     UnitCaption::FromTable},
    {"Edit16",
     {349, 118, kEditWidth, kEditHeight},
     "Label28",
     {229, 121, 110, 13},
     "Label33",
     {397, 121, 45, 13},
     UnitCaption::FromTable},
};

// The bore stands at the top of the group and comes first in its tab order.
constexpr FieldRow kMainBearingRows[] = {
    {"Edit22",
     {349, 185, kEditWidth, kEditHeight},
     "Label42",
     {230, 185, 105, 13},
     "Label43",
     {395, 187, 16, 13},
     UnitCaption::AutoSized},
    {"Edit17",
     {349, 209, kEditWidth, kEditHeight},
     "Label34",
     {229, 211, 108, 13},
     "Label31",
     {397, 211, 16, 13},
     UnitCaption::AutoSized},
    {"Edit18",
     {349, 233, kEditWidth, kEditHeight},
     "Label35",
     {229, 236, 108, 13},
     {},
     {},
     UnitCaption::None},
    // Bolt count and bolt diameter share one row; the diameter's caption runs
    // under its edit box.
    {"Edit19",
     {285, 257, 25, kEditHeight},
     "Label36",
     {229, 260, 55, 13},
     {},
     {},
     UnitCaption::None},
    {"Edit20",
     {349, 257, kEditWidth, kEditHeight},
     "Label37",
     {317, 260, 76, 13},
     "Label40",
     {397, 260, 16, 13},
     UnitCaption::AutoSized},
    {"Edit21",
     {349, 282, kEditWidth, kEditHeight},
     "Label38",
     {229, 286, 108, 13},
     "Label41",
     {397, 285, 8, 13},
     UnitCaption::AutoSized},
};

constexpr Group kGroups[] = {
    {"Bevel1", {8, 7, 201, 328}, kConrodRows, {64, 305, 137, 24}, bolt::CheckKind::Conrod},
    {"Bevel2", {213, 7, 231, 166}, kHeadRows, {288, 143, 142, 23}, bolt::CheckKind::Head},
    {"Bevel3",
     {213, 178, 231, 157},
     kMainBearingRows,
     {296, 305, 135, 23},
     bolt::CheckKind::MainBearing},
};

// The only captions with a hint or a colour of their own; Label29 is the toggle.
constexpr CaptionLook kCaptionLooks[] = {
    {"Label24", "主轴承螺栓校核中用到此值 [注意单位]", true},
    {"Label29", "单击转换单位", true},
    {"Label36", "指每主轴承盖上螺栓数目", false},
};

// Callers may drop the returned pointer, since the window owns the label; the auto-sized unit
// caption needs it to adjust the width.
QLabel* add_label(QWidget& window, std::string_view name, const QRect& place,
                  const QString& caption) {
    auto* label = new QLabel(caption, &window);
    label->setObjectName(qt_text(name));
    label->setGeometry(place);
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    return label;
}

QFrame* add_frame(QWidget& window, std::string_view name, const QRect& place) {
    // An etched, lowered outline: a box drawn sunken, one pixel dark, one light.
    auto* frame = new QFrame(&window);
    frame->setObjectName(qt_text(name));
    frame->setGeometry(place);
    frame->setFrameStyle(QFrame::Box | QFrame::Sunken);
    frame->setLineWidth(1);
    frame->setMidLineWidth(0);
    return frame;
}

// row.edit must name a field that the lookup knows, because its result is dereferenced at once.
// The toggle is the only widget recorded in groups; the other labels can be reached later by their
// object names.
void add_captions(QWidget& window, const FieldRow& row, FramedGroups& groups) {
    const bolt::InputField& field = bolt::input_field(*bolt::field_by_control_name(row.edit));
    add_label(window, row.caption_label, row.caption_box, qt_text(field.caption));
    switch (row.unit) {
    case UnitCaption::None:
        break;
    case UnitCaption::FromTable:
        add_label(window, row.unit_label, row.unit_box, qt_text(field.unit_caption));
        break;
    case UnitCaption::AutoSized: {
        // The larger of each dimension wins: a 16 x 13 place and a text that needs 20 x 12 give a
        // 20 x 13 label.
        QLabel* unit = add_label(window, row.unit_label, row.unit_box, qt_text(field.unit_caption));
        // The designed size is the one the caption takes in the designed face;
        // a wider stand-in face widens the label rather than clipping it.
        unit->resize(unit->sizeHint().expandedTo(unit->size()));
        break;
    }
    // The toggle starts at Bar and ignores the field's own unit caption. Nothing is connected to
    // its click here; the caller reaches it through groups.pressure_unit.
    case UnitCaption::PressureUnit: {
        auto* toggle = new ClickableLabel(qt_text(bolt::caption(bolt::PressureUnit::Bar)), &window);
        toggle->setObjectName(qt_text(row.unit_label));
        toggle->setGeometry(row.unit_box);
        toggle->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        // A copy of the label's font is changed and set again, so family and size stay as they
        // were.
        QFont underlined = toggle->font();
        underlined.setUnderline(true);
        toggle->setFont(underlined);
        toggle->setCursor(Qt::PointingHandCursor);
        groups.pressure_unit = toggle;
        break;
    }
    }
}

void add_edit_box(QWidget& window, const FieldRow& row) {
    auto* box = new QLineEdit(&window);
    box->setObjectName(qt_text(row.edit));
    box->setGeometry(row.edit_box);
    make_flat(*box);
}

QPushButton* add_button(QWidget& window, const Group& group) {
    auto* button = new QPushButton(qt_text(bolt::check_name(group.check).button_caption), &window);
    button->setObjectName(qt_text(check_button_name(group.check)));
    button->setGeometry(group.button_place);
    // Enter on the focused button presses it; the window has no default button.
    button->setAutoDefault(true);
    return button;
}

} // namespace

FramedGroups build_framed_groups(QWidget& window) {
    FramedGroups groups{};
    // Frames and captions are drawn on the window itself, beneath every edit
    // box and button, so they are created first.
    std::size_t next_frame = 0;
    for (const Group& group : kGroups) {
        groups.frames[next_frame++] = add_frame(window, group.frame, group.frame_place);
    }
    for (const Group& group : kGroups) {
        for (const FieldRow& row : group.rows) {
            add_captions(window, row, groups);
        }
    }
    decorate_captions(window, kCaptionLooks);
    // Creation order is the tab order: each group's fields, then its button.
    std::size_t next_button = 0;
    for (const Group& group : kGroups) {
        for (const FieldRow& row : group.rows) {
            add_edit_box(window, row);
        }
        groups.buttons[next_button++] = add_button(window, group);
    }
    return groups;
}

} // namespace bolt::window

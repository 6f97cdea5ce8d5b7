/*
 * Offers the bolt catalogue from an edit box's context menu and writes the chosen bolt back into
 * the window. The entry is added while the menu is being built; when triggered, it finds both
 * boxes of the group by their control names, opens the dialog on the bolt they suggest, and fills
 * them if it is accepted. The window's ThreadSizeChoices, where there is one, then announces the
 * bolt.
 */
#include "window/thread_size_menu.h"

#include "catalogue/bolt_fields.h"
#include "checks/input_fields.h"
#include "window/locale_separator.h"
#include "window/qt_text.h"
#include "window/thread_size_dialog.h"

#include <QAction>
#include <QLineEdit>
#include <QLocale>
#include <QMenu>

namespace bolt::window {
namespace {

namespace catalogue = bolt::catalogue;

constexpr std::string_view kMenuEntry = "按螺纹规格填入…";

QLineEdit* box_of(const QWidget& window, Field field) {
    return window.findChild<QLineEdit*>(qt_text(input_field(field).control_name));
}

// Compares for exact equality, so a diameter that is merely close to a catalogue one gives
// nullptr, as does one made only with a fine thread.
const catalogue::ThreadEntry* coarse_thread(double diameter) {
    for (const catalogue::ThreadEntry& entry : catalogue::catalogue_threads()) {
        if (entry.thread.coarse && entry.thread.diameter.value() == diameter) {
            return &entry;
        }
    }
    return nullptr;
}

// The entry the two boxes hold now; otherwise the coarse thread of the typed
// diameter, or M12, in the reference engine's class 10.9.
catalogue::CatalogueBolt first_choice(const QLineEdit& diameter, const QLineEdit& proof_load,
                                      bolt::DecimalSeparator separator) {
    // Several entries may match the same two texts; the first in the order returned is taken.
    const std::vector<catalogue::CatalogueBolt> held = catalogue::entries_matching(
        utf8_text(diameter.text()), utf8_text(proof_load.text()), separator);
    if (!held.empty()) {
        return held.front();
    }
    // The status is tested before the value is used, so empty or unreadable text falls through to
    // M12, as does a number with no coarse thread of that diameter.
    const ReadResult typed = read_number(utf8_text(diameter.text()), separator);
    const catalogue::ThreadEntry* thread =
        typed.status == ReadStatus::Number ? coarse_thread(typed.value) : nullptr;
    return {thread ? thread : coarse_thread(12.0), catalogue::PropertyClass::Class10_9};
}

void fill_from_thread_size(QLineEdit& box, const catalogue::BoltFields& fields) {
    // Either box of the group can have opened the menu, so both are looked up from the top-level
    // window.
    QWidget& window = *box.window();
    QLineEdit* diameter = box_of(window, fields.diameter);
    QLineEdit* proof_load = box_of(window, fields.proof_load);
    if (diameter == nullptr || proof_load == nullptr) {
        return;
    }
    const bolt::DecimalSeparator separator = decimal_separator_of(box.locale());
    const QString filled = QStringLiteral("确定后填入“%1”与“%2”")
                               .arg(qt_text(input_field(fields.diameter).caption),
                                    qt_text(input_field(fields.proof_load).caption));
    ThreadSizeDialog dialog(window, separator, first_choice(*diameter, *proof_load, separator),
                            filled);
    if (dialog.exec() != QDialog::Accepted) {
        return;
    }
    // Accepting is not enough: chosen() is empty where the class is not made in that size, and
    // then both boxes keep their texts.
    if (const std::optional<catalogue::CatalogueBolt> bolt = dialog.chosen()) {
        diameter->setText(qt_text(catalogue::diameter_text(*bolt, separator)));
        proof_load->setText(qt_text(catalogue::proof_load_text(*bolt, separator)));
        // Emitted after both boxes are written, so a directly connected receiver already finds the
        // new texts in them.
        if (auto* choices = window.findChild<ThreadSizeChoices*>()) {
            emit choices->chosen(fields.check, qt_text(catalogue::designation(*bolt)));
        }
    }
}

} // namespace

ThreadSizeChoices::ThreadSizeChoices(QWidget& window) : QObject(&window) {
    setObjectName(QStringLiteral("ThreadSizeChoices"));
}

void add_thread_size_entry(QMenu& menu, QLineEdit& box) {
    const std::optional<Field> field = field_by_control_name(utf8_text(box.objectName()));
    // Empty both for a box whose name is no known field and for a field that belongs to no bolt
    // group.
    const std::optional<catalogue::BoltFields> fields =
        field ? catalogue::bolt_fields_with(*field) : std::nullopt;
    if (!fields) {
        return;
    }
    menu.addSeparator();
    QAction* entry = menu.addAction(qt_text(kMenuEntry));
    // The box is the connection's context object, so if it is destroyed before the queued call
    // arrives, the call is dropped and the captured reference is not used.
    entry->setObjectName(QStringLiteral("FillFromThreadSize"));
    // Queued: the dialog opens once the menu has closed.
    QObject::connect(
        entry, &QAction::triggered, &box,
        [&box, bolt_fields = *fields] { fill_from_thread_size(box, bolt_fields); },
        Qt::QueuedConnection);
}

} // namespace bolt::window

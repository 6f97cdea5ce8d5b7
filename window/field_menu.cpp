#include "window/field_menu.h"

#include "window/first_line_paste.h"
#include "window/thread_size_menu.h"

#include <QLineEdit>
#include <QMenu>

namespace bolt::window {

void give_field_menu(QLineEdit& box, WindowItems window_items) {
    box.setContextMenuPolicy(Qt::CustomContextMenu);
    QObject::connect(&box, &QWidget::customContextMenuRequested, &box,
                     [&box, window_items = std::move(window_items)](QPoint at) {
                         QMenu* menu = box.createStandardContextMenu();
                         menu->setAttribute(Qt::WA_DeleteOnClose);
                         paste_first_line_from(*menu, box);
                         add_thread_size_entry(*menu, box);
                         menu->addSeparator();
                         window_items(*menu);
                         menu->popup(box.mapToGlobal(at));
                     });
}

} // namespace bolt::window

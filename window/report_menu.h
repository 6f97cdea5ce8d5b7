// The window's own menu and the calculation report it saves. A right-click on
// the window's background or on the result panel (not on a label, a box or a
// button lying on them), or Shift+F10 or the Menu key on a button, opens it;
// the edit boxes show its items below their edit menus. "保存计算报告…" asks
// where to save the report, runs the four checks on the window's current
// texts and pressure unit with the window's own questions, and writes the
// report as PDF or HTML.
#pragma once

#include "checks/check_inputs.h"
#include "checks/number_text.h"
#include "window/dialog_folder.h"

#include <QKeySequence>
#include <QObject>
#include <QString>
#include <functional>
#include <optional>
#include <vector>

class QLineEdit;
class QMenu;
class QWidget;

namespace bolt::window {

// One entry of the window's own context menu: what it reads, its object
// name, the key that does the same anywhere in the window (none: empty), and
// what it does once the menu has closed.
struct WindowMenuItem {
    QString text;
    QString object_name;
    QKeySequence shortcut;
    std::function<void()> run;
};

// What the report is written from, read at the moment it is asked for.
class DesignFiles;

struct ReportSource {
    std::function<bolt::CheckInputs()> inputs;         // the fields' texts and the unit shown
    std::function<bolt::DecimalSeparator()> separator; // the locale's, as the checks read it
    QLineEdit* pressure_field = nullptr; // Edit12, where a No to the confirmation puts the caret
    // The window's designs: the answers given for these texts, the document's
    // names and catalogue bolts of the design opened, and where it came from.
    std::function<DesignFiles&()> designs;
};

class ReportMenu final : public QObject {
    Q_OBJECT

public:
    // Watches `backgrounds` (the main window first); owned by `main_window`.
    // The menu shows "保存计算报告…", then `items` (the window's own, in
    // their order), whose keys it gives the window. The report's dialog
    // opens in `folder`, which the window's other file dialogs share.
    ReportMenu(QWidget& main_window, std::vector<QWidget*> backgrounds, ReportSource source,
               DialogFolder& folder, std::vector<WindowMenuItem> items = {});

    // Adds the window's own items to `menu`, which is about to open.
    void add_window_items(QMenu& menu);

    // Asks where, runs the checks, writes; a failed write is shown in a box.
    void save_report();

    // Runs the checks and writes the report to `path`, asking the checks'
    // questions; returns the reason when the report could not be written.
    std::optional<QString> write_report_to(const QString& path);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void show_menu(const QPoint& global_position);

    QWidget& main_window_;
    std::vector<QWidget*> backgrounds_;
    ReportSource source_;
    DialogFolder& folder_;
    std::vector<WindowMenuItem> items_;
};

} // namespace bolt::window

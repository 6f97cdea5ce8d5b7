// The calculation report from the window: a right-click on the window's
// background or on the result panel (not on a label, a box or a button lying
// on them) opens a menu with "保存计算报告…", which asks where to save the
// report, runs the four checks on the window's current texts and pressure
// unit with the window's own questions, and writes the report as PDF or HTML.
#pragma once

#include "checks/check_inputs.h"
#include "checks/number_text.h"

#include <QObject>
#include <QString>
#include <functional>
#include <optional>
#include <vector>

class QLineEdit;
class QWidget;

namespace bolt::window {

// One entry of the window's own context menu: what it reads, its object
// name, and what it does once the menu has closed.
struct WindowMenuItem {
    QString text;
    QString object_name;
    std::function<void()> run;
};

// What the report is written from, read at the moment it is asked for.
struct ReportSource {
    std::function<bolt::CheckInputs()> inputs;         // the fields' texts and the unit shown
    std::function<bolt::DecimalSeparator()> separator; // the locale's, as the checks read it
    QLineEdit* pressure_field = nullptr; // Edit12, where a No to the confirmation puts the caret
};

class ReportMenu final : public QObject {
    Q_OBJECT

public:
    // Watches `backgrounds` (the main window first); owned by `main_window`.
    // The menu shows "保存计算报告…", then `items` (the window's own, in
    // their order).
    ReportMenu(QWidget& main_window, std::vector<QWidget*> backgrounds, ReportSource source,
               std::vector<WindowMenuItem> items = {});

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
    std::vector<WindowMenuItem> items_;
};

} // namespace bolt::window

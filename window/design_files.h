// Designs in the window: "打开设计…" and "保存设计…" in the window's own
// context menu, a design file given on the command line, and one dropped
// anywhere on the window. Opening fills every field and the unit as typing
// would and runs no check; saving writes the fields, the unit, the answers
// that still hold for them, and the document's names and catalogue bolts of
// the design opened.
#pragma once

#include "checks/check_inputs.h"
#include "design/answer_record.h"
#include "design/design.h"
#include "design/design_trace.h"
#include "window/dialog_folder.h"

#include <QObject>
#include <QString>
#include <functional>
#include <optional>
#include <string>

class QWidget;

namespace bolt::window {

// What the design files read from the window and write into it.
struct DesignWindow {
    std::function<bolt::CheckInputs()> inputs; // the fields' texts and the unit shown
    // Puts a design's texts and unit into the window as typing them would.
    std::function<void(const bolt::CheckInputs&)> fill;
};

class DesignFiles final : public QObject {
    Q_OBJECT

public:
    // Takes the drops on `main_window` and every control on it; owned by it.
    // The dialogs open in `folder`, which the report's dialog shares.
    DesignFiles(QWidget& main_window, DesignWindow window, DialogFolder& folder);

    // Asks which file, then opens or saves it.
    void open_design();
    void save_design();

    // Opens the design at `path`. When it does not read, the error box says
    // where and why, nothing changes, and false comes back.
    bool open_file(const QString& path);
    // Saves the design as it stands into `path`; the reason when it was not saved.
    std::optional<QString> save_to(const QString& path);

    // The user typed into `field`: a catalogue bolt it held is no longer named.
    void field_edited(bolt::Field field);
    // The unit was toggled.
    void unit_changed();
    // The thread-size dialog filled `check`'s bolt fields with a catalogue bolt.
    void bolt_chosen(bolt::CheckKind check, const std::string& designation);

    // Where the checks of this window keep the answers they were given.
    bolt::design::AnswerRecord& answers() { return answers_; }

    // The design as it would be saved now, and where it came from.
    bolt::design::Design current() const;
    bolt::design::DesignOrigin origin() const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void show_read_error(const QString& text);

    QWidget& main_window_;
    DesignWindow window_;
    DialogFolder& folder_;
    // The file last opened or saved here, the name the save dialog offers.
    QString last_file_;
    // The opened design's document names and catalogue bolts, kept for saving.
    bolt::design::Design kept_;
    bolt::design::AnswerRecord answers_;
    std::string file_;  // the design file opened last; empty for none
    std::string bytes_; // its bytes as read
    bool edited_ = false;
};

} // namespace bolt::window

// The two questions a check may put to the user, as the window's dialogs.
#pragma once

#include "checks/number_text.h"
#include "checks/questions.h"

#include <string>

class QLineEdit;
class QWidget;

namespace bolt::window {

// The one-line input box for the cylinder head's required safety factor:
// modal, centred on the screen, empty on every call. A typed text that the
// number rules reject is reported in a box of its own that has no owner
// window, so the main window stays usable while it is up.
class SafetyFactorInputBox final : public bolt::PromptSafetyFactor {
public:
    // `main_window` owns neither box; its frame tells how large the input box's will be.
    SafetyFactorInputBox(bolt::DecimalSeparator separator, const QWidget& main_window)
        : separator_(separator), main_window_(main_window) {}

    bolt::SafetyFactorAnswer ask(const bolt::SafetyFactorQuestion& question) override;

    // The text last confirmed with OK, as typed.
    const std::string& typed() const { return typed_; }

private:
    bolt::DecimalSeparator separator_;
    const QWidget& main_window_;
    std::string typed_;
};

// The Yes/No box that confirms the firing pressure before the main bearing is
// checked; on No the firing-pressure field takes the keyboard with its text
// selected, where the designer is asked to type the right value.
class FiringPressureConfirmation final : public bolt::ConfirmFiringPressure {
public:
    FiringPressureConfirmation(QWidget& owner, QLineEdit& pressure_field)
        : owner_(owner), pressure_field_(pressure_field) {}

    bool ask(const bolt::FiringPressureQuestion& question) override;

private:
    QWidget& owner_;
    QLineEdit& pressure_field_;
};

} // namespace bolt::window

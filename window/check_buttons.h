// The button of the window that runs each check, by its object name, in the
// order of kAllChecks: the group that holds it creates it under that name and
// the window wires each one to its check from here. A check declared without
// its button here does not compile, so a new check's window group is named
// with the rest of what it needs.
#pragma once

#include "checks/check_kind.h"

#include <array>
#include <cstddef>
#include <string_view>

namespace bolt::window {

struct CheckButton {
    bolt::CheckKind check;
    std::string_view object_name;
};

inline constexpr std::array kCheckButtons = {
    CheckButton{bolt::CheckKind::Conrod, "Button1"},
    CheckButton{bolt::CheckKind::Head, "Button2"},
    CheckButton{bolt::CheckKind::MainBearing, "Button3"},
    CheckButton{bolt::CheckKind::Flywheel, "Button4"},
};

constexpr bool every_check_has_its_button() {
    if (kCheckButtons.size() != bolt::kAllChecks.size()) {
        return false;
    }
    for (std::size_t i = 0; i < kCheckButtons.size(); ++i) {
        if (kCheckButtons[i].check != bolt::kAllChecks[i]) {
            return false;
        }
        for (std::size_t j = 0; j < i; ++j) {
            if (kCheckButtons[j].object_name == kCheckButtons[i].object_name) {
                return false;
            }
        }
    }
    return true;
}
static_assert(every_check_has_its_button(),
              "every check of kAllChecks has a button of its own in the window, in order: add its "
              "window group and its button here");

// The object name of the button that runs `check`: "Button4" for the flywheel.
constexpr std::string_view check_button_name(bolt::CheckKind check) {
    return kCheckButtons[static_cast<std::size_t>(check)].object_name;
}

} // namespace bolt::window

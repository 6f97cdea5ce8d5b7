/*
 * Pins the exact wording of the fault messages and the rule by which the error box completes a
 * message with a full stop.
 */
#include "checks/fault.h"

#include <gtest/gtest.h>

namespace bolt {
namespace {

TEST(FaultMessages, AreTheFixedTexts) {
    // The offending text is quoted as typed, with its blanks and comma kept.
    EXPECT_EQ(fault_message(FaultKind::NotANumber, " 1,5 "),
              "' 1,5 ' is not a valid floating point value");
    EXPECT_EQ(fault_message(FaultKind::DivisionByZero), "Floating point division by zero");
    EXPECT_EQ(fault_message(FaultKind::InvalidOperation), "Invalid floating point operation");
    EXPECT_EQ(fault_message(FaultKind::Overflow), "Floating point overflow");
}

// The error box appends a full stop only after a last character that sorts after ".".
TEST(ErrorBoxText, AppendsAFullStopAfterCharactersSortingAfterIt) {
    // Hyphen (0x2D) and slash (0x2F) are the neighbours of "." (0x2E), so they fix both sides of
    // the comparison; the empty message has no last character and stays empty.
    const struct {
        std::string_view message;
        std::string_view shown;
    } cases[] = {
        {"Floating point overflow", "Floating point overflow."},
        {"'' is not a valid floating point value", "'' is not a valid floating point value."},
        {"ends with a full stop.", "ends with a full stop."},
        {"ends with a hyphen-", "ends with a hyphen-"},
        {"ends with a slash/", "ends with a slash/."},
        {"不安全!", "不安全!"},
        {"安全", "安全."},
        {"", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.message));
        EXPECT_EQ(error_box_text(c.message), c.shown);
    }
}

} // namespace
} // namespace bolt

#include "checks/checks.h"
#include "cli/json_row.h"

#include <gtest/gtest.h>
#include <sstream>
#include <string>
#include <vector>

namespace boltcli {
namespace {

// A batch row's object, written directly, holds the bytes the JSON library
// writes for it: for results, faults quoting whatever was typed, and notes.
TEST(JsonRow, WritesTheLibrarysBytes) {
    const std::vector<std::string> texts = {
        "2200",
        "x",
        "1e400",
        "0",
        "\"quoted\"",
        "back\\slash",
        "tab\there",
        std::string("nul\0byte", 8),
        "\x01\x1f\x7f",
        "line\nbreak\r",
        "安全 ２",
        "emoji \xF0\x9F\x94\xA9",
        "\xff\xfe",
        "cut \xE2\x82",
        "\xC0\xAF overlong",
        "\xED\xA0\x80 surrogate",
        "\xE2\x82\xACok\x80",
        "\xF4\x90\x80\x80 beyond",
    };
    const std::optional<std::string> notes[] = {
        std::nullopt, "boltcheck: no result: the firing pressure was not confirmed",
        "\"odd\" \\ note\n\xff"};
    for (const bolt::CheckKind check : bolt::kAllChecks) {
        for (const std::string& text : texts) {
            for (const bolt::Field field : bolt::reading_order(check)) {
                bolt::CheckInputs inputs = bolt::CheckInputs::defaults();
                inputs.set_text(field, text);
                bolt::FieldReadings readings;
                struct : bolt::PromptSafetyFactor {
                    bolt::SafetyFactorAnswer ask(const bolt::SafetyFactorQuestion&) override {
                        return {bolt::SafetyFactorAnswer::Kind::Number, 3.0};
                    }
                } factor;
                struct : bolt::ConfirmFiringPressure {
                    bool ask(const bolt::FiringPressureQuestion&) override { return true; }
                } yes;
                const bolt::CheckOutcome outcome =
                    bolt::run_check(check, inputs, bolt::DecimalSeparator{}, readings, factor, yes);
                for (const auto& note : notes) {
                    for (const std::optional<std::size_t> line :
                         {std::optional<std::size_t>(2), std::optional<std::size_t>(123456789),
                          std::optional<std::size_t>()}) {
                        const ShownOutcome shown{check, outcome, note, line};
                        std::ostringstream library;
                        print_json(shown, library);
                        std::string written = "before ";
                        append_json_row(written, shown);
                        SCOPED_TRACE(library.str());
                        EXPECT_EQ(written, "before " + library.str());
                    }
                }
            }
        }
    }
}

// No check ends without a result on its own here; one ends so, and its note is
// written as the library writes it.
TEST(JsonRow, WritesANoResultNoteAndAnEmptySheet) {
    const bolt::CheckOutcome outcome{bolt::NoResult{}, {}};
    const ShownOutcome shown{bolt::CheckKind::MainBearing, outcome,
                             "boltcheck: no result: \"安全\"\t\xff", 7};
    std::ostringstream library;
    print_json(shown, library);
    std::string written;
    append_json_row(written, shown);
    EXPECT_EQ(written, library.str());
}

} // namespace
} // namespace boltcli

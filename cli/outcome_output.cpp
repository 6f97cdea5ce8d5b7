/*
 * Turns one finished check into a word, an exit code, plain text or a JSON object. The word, the
 * code and the plain text are chosen by asking for a result first, then a fault, and treating the
 * rest as no result. The plain form splits verdicts and problems between two streams, while the
 * JSON form puts both into one object with the help of the word and message functions. The field
 * table stands apart and needs no outcome.
 */
#include "cli/outcome_output.h"

#include "checks/check_specs.h"
#include "checks/input_fields.h"
#include "cli/message_text.h"

#include <charconv>
#include <nlohmann/json.hpp>
#include <ostream>

namespace boltcli {
namespace {

// A cancelled question leaves the required factor at -1.0, which almost every
// joint passes: the verdict must not be read without knowing it.
constexpr const char* kCancelledFactorNote =
    "(the required-factor question was cancelled: the factor was compared with -1.0)";

} // namespace

const char* outcome_name(const bolt::CheckOutcome& outcome) {
    if (const bolt::CheckResult* result = outcome.result()) {
        return result->Safe ? "safe" : "unsafe";
    }
    return outcome.fault() ? "fault" : "no-result";
}

std::string outcome_message(const ShownOutcome& shown) {
    // A note supplied alongside a fault or a result is ignored; it counts just when the outcome is
    // no result.
    if (const bolt::Fault* fault = shown.outcome.fault()) {
        return bolt::error_box_text(fault->message);
    }
    return shown.outcome.no_result() ? shown.no_result_note.value_or("") : "";
}

// Tests in the same order as outcome_name, so the word in the JSON and the exit code agree.
ExitCode exit_code(const bolt::CheckOutcome& outcome) {
    if (const bolt::CheckResult* result = outcome.result()) {
        return result->Safe ? ExitCode::Safe : ExitCode::Unsafe;
    }
    return outcome.fault() ? ExitCode::Fault : ExitCode::NoResult;
}

void print_plain(const ShownOutcome& shown, bolt::DecimalSeparator separator, std::ostream& out,
                 std::ostream& err) {
    const bolt::CheckOutcome& outcome = shown.outcome;
    if (const bolt::CheckResult* result = outcome.result()) {
        out << result->VerdictLine << '\n';
        if (shown.factor_cancelled) {
            out << kCancelledFactorNote << '\n';
        }
        if (result->Safe) {
            out << "扭紧力矩：" << result->TorqueText << " Nm\n";
        }
    } else if (const bolt::Fault* fault = outcome.fault()) {
        err << escaped_line(bolt::error_box_text(fault->message)) << '\n';
    } else if (shown.no_result_note) {
        err << *shown.no_result_note << '\n';
    }
    // The sheet is printed whatever the outcome, so quantities recorded before a fault still
    // appear. Returning here avoids a stray blank line when there are none.
    if (outcome.sheet.quantities().empty()) {
        return;
    }
    out << '\n';
    for (const bolt::Quantity& quantity : outcome.sheet.quantities()) {
        out << "  " << quantity.symbol << " = " << bolt::write_shortest(quantity.value, separator);
        if (!quantity.unit.empty()) {
            out << ' ' << quantity.unit;
        }
        out << '\n';
    }
}

void print_json(const ShownOutcome& shown, std::ostream& out) {
    const bolt::CheckOutcome& outcome = shown.outcome;
    // The ordered variant keeps keys in the order they are assigned below.
    nlohmann::ordered_json json;
    // The line key is left out when no line is set, whereas the other keys are present for every
    // outcome, empty where they do not apply.
    if (shown.csv_line) {
        json["line"] = *shown.csv_line;
    }
    json["check"] = bolt::check_name(shown.check).command_name;
    json["outcome"] = outcome_name(outcome);
    const bolt::CheckResult* result = outcome.result();
    json["verdict"] = result ? result->VerdictLine : "";
    json["torque"] = result ? result->TorqueText : "";
    json["message"] = outcome_message(shown);
    json["values"] = nlohmann::ordered_json::object();
    for (const bolt::Quantity& quantity : outcome.sheet.quantities()) {
        // Values stay numbers, so the locale's separator plays no part here, and the library
        // writes NaN or infinity as null. A repeated symbol would overwrite the earlier value,
        // though the plain sheet prints both.
        json["values"][std::string(quantity.symbol)] = quantity.value;
    }
    // Field texts are the user's bytes and need not be UTF-8: replace what is not.
    out << json.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace) << '\n';
}

void print_fields(std::ostream& out) {
    out << "field\tsymbol\tchecks\tcaption\tunit\tdefault\n";
    for (const bolt::InputField& field : bolt::kInputFields) {
        out << field.control_name << '\t' << field.symbol << '\t';
        // Empty before the first name and a comma afterwards: a field read by conrod and head
        // gives "conrod,head", with no comma at either end.
        std::string_view between;
        for (const bolt::CheckKind check : bolt::kAllChecks) {
            if (bolt::reads(check, field)) {
                out << between << bolt::check_name(check).command_name;
                between = ",";
            }
        }
        out << '\t' << field.caption << '\t';
        // Reset so that the unit list does not open with the comma left from the checks. A field
        // without units leaves an empty column, and the tabs keep the later columns in place.
        between = {};
        for (const std::string_view unit : bolt::unit_captions(field)) {
            out << between << unit;
            between = "|";
        }
        out << '\t' << field.default_text << '\n';
    }
}

} // namespace boltcli

#include "cli/json_row.h"

#include "checks/utf8.h"

#include <array>
#include <charconv>
#include <cmath>
#include <nlohmann/json.hpp>

namespace boltcli {
namespace {

// Whether the JSON library writes `text` as it is between its quotes:
// well-formed UTF-8 without a control character, a quote or a backslash.
bool written_as_is(std::string_view text) {
    while (!text.empty()) {
        const auto byte = static_cast<unsigned char>(text.front());
        if (byte < 0x80) {
            if (byte < 0x20 || byte == '"' || byte == '\\') {
                return false;
            }
            text.remove_prefix(1);
            continue;
        }
        const std::optional<bolt::ScalarValue> scalar = bolt::first_scalar_value(text);
        if (!scalar) {
            return false;
        }
        text.remove_prefix(scalar->length);
    }
    return true;
}

void append_string(std::string& out, std::string_view text) {
    if (written_as_is(text)) {
        out += '"';
        out += text;
        out += '"';
        return;
    }
    // Escapes and replaced bytes, rare in a batch: as the library writes them.
    out += nlohmann::ordered_json(text).dump(-1, ' ', false,
                                             nlohmann::ordered_json::error_handler_t::replace);
}

void append_key(std::string& out, std::string_view key) {
    append_string(out, key);
    out += ':';
}

// A held value as the library writes a double: its shortest form that reads
// back, "null" for what is not finite.
void append_value(std::string& out, double value) {
    if (!std::isfinite(value)) {
        out += "null";
        return;
    }
    std::array<char, 64> digits{};
    char* const begin = digits.data();
    const char* const end = nlohmann::detail::to_chars(begin, begin + digits.size(), value);
    out.append(begin, static_cast<std::size_t>(end - begin));
}

} // namespace

void append_json_row(std::string& out, const ShownOutcome& shown) {
    const bolt::CheckOutcome& outcome = shown.outcome;
    out += '{';
    if (shown.csv_line) {
        append_key(out, "line");
        std::array<char, 24> digits{};
        const auto written =
            std::to_chars(digits.data(), digits.data() + digits.size(), *shown.csv_line);
        out.append(digits.data(), static_cast<std::size_t>(written.ptr - digits.data()));
        out += ',';
    }
    append_key(out, "check");
    append_string(out, bolt::check_name(shown.check).command_name);
    out += ',';
    append_key(out, "outcome");
    append_string(out, outcome_name(outcome));
    out += ',';
    const bolt::CheckResult* result = outcome.result();
    append_key(out, "verdict");
    append_string(out, result ? result->VerdictLine.view() : "");
    out += ',';
    append_key(out, "torque");
    append_string(out, result ? result->TorqueText.view() : "");
    out += ',';
    append_key(out, "message");
    append_string(out, outcome_message(shown));
    out += ',';
    append_key(out, "values");
    out += '{';
    // A symbol held twice keeps its first place and its last value, as an
    // object keyed by symbol does.
    const auto quantities = outcome.sheet.quantities();
    bool first = true;
    for (std::size_t i = 0; i < quantities.size(); ++i) {
        bool held_before = false;
        for (std::size_t j = 0; j < i; ++j) {
            held_before = held_before || quantities[j].symbol == quantities[i].symbol;
        }
        if (held_before) {
            continue;
        }
        double value = quantities[i].value;
        for (std::size_t j = i + 1; j < quantities.size(); ++j) {
            if (quantities[j].symbol == quantities[i].symbol) {
                value = quantities[j].value;
            }
        }
        if (!first) {
            out += ',';
        }
        first = false;
        append_key(out, quantities[i].symbol);
        append_value(out, value);
    }
    out += "}}\n";
}

} // namespace boltcli

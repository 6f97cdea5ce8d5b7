#include "cli/json_row.h"

#include "checks/check_specs.h"
#include "checks/utf8.h"
#include "cli/short_text_compare.h"

#include <array>
#include <bit>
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

// A held value as the library writes a double, through its public writer: a
// form that reads back to the same double, "null" for what is not finite.
// Written once for each value a place keeps (see written_value).
void append_value(std::string& out, double value) {
    if (!std::isfinite(value)) {
        out += "null";
        return;
    }
    out += nlohmann::ordered_json(value).dump();
}

// Whether `text`, beside `plain`, a text written as it is, is written as it
// is too: where the two differ, both hold ASCII bytes and the text's bytes
// are written as they are. An ASCII byte is a whole character, so a text that
// only changes some of them keeps the other characters' bytes well-formed.
bool plain_like(std::string_view text, std::string_view plain) {
    if (text.size() != plain.size()) {
        return false;
    }
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto byte = static_cast<unsigned char>(text[i]);
        if (byte != static_cast<unsigned char>(plain[i]) &&
            (byte >= 0x80 || static_cast<unsigned char>(plain[i]) >= 0x80 || byte < 0x20 ||
             byte == '"' || byte == '\\')) {
            return false;
        }
    }
    return true;
}

std::uint64_t bits_of(double value) {
    return std::bit_cast<std::uint64_t>(value);
}

} // namespace

void JsonRowWriter::append(std::string& out, const ShownOutcome& shown) {
    const bolt::CheckOutcome& outcome = shown.outcome;
    out += '{';
    if (shown.csv_line) {
        out += "\"line\":";
        std::array<char, 24> digits{};
        const auto written =
            std::to_chars(digits.data(), digits.data() + digits.size(), *shown.csv_line);
        out.append(digits.data(), static_cast<std::size_t>(written.ptr - digits.data()));
        out += ',';
    }
    out += "\"check\":";
    append_string(out, bolt::check_name(shown.check).command_name);
    out += ",\"outcome\":";
    append_string(out, outcome_name(outcome));
    const bolt::CheckResult* result = outcome.result();
    out += ",\"verdict\":";
    const std::string_view verdict = result ? result->VerdictLine.view() : "";
    // Verdict lines differ from row to row in their numbers only: one that is
    // the last plain one with other plain ASCII bytes is not looked through.
    if (plain_like(verdict, plain_verdict_)) {
        out += '"';
        out += verdict;
        out += '"';
    } else {
        append_string(out, verdict);
        if (written_as_is(verdict)) {
            plain_verdict_ = verdict;
        }
    }
    out += ",\"torque\":";
    append_string(out, result ? result->TorqueText.view() : "");
    out += ",\"message\":";
    append_string(out, outcome_message(shown));
    out += ",\"values\":{";
    append_values(out, outcome.sheet);
    out += "}}\n";
}

// A symbol held twice keeps its first place and its last value, as an object
// keyed by symbol does.
void JsonRowWriter::plan_values(std::span<const bolt::Quantity> quantities) {
    bool same = plan_.made && plan_.size == quantities.size();
    for (std::size_t i = 0; same && i < quantities.size(); ++i) {
        same = same_short_text(plan_.symbols[i], quantities[i].symbol);
    }
    if (same) {
        return;
    }
    plan_.made = true;
    plan_.size = quantities.size();
    for (std::size_t i = 0; i < quantities.size(); ++i) {
        plan_.symbols[i] = quantities[i].symbol;
        bool held_before = false;
        for (std::size_t j = 0; j < i; ++j) {
            held_before = held_before || quantities[j].symbol == quantities[i].symbol;
        }
        plan_.source[i] = kNotWritten;
        if (held_before) {
            continue;
        }
        std::size_t source = i;
        for (std::size_t j = i + 1; j < quantities.size(); ++j) {
            if (quantities[j].symbol == quantities[i].symbol) {
                source = j;
            }
        }
        plan_.source[i] = static_cast<std::uint8_t>(source);
    }
}

void JsonRowWriter::append_values(std::string& out, const bolt::CalculationSheet& sheet) {
    const auto quantities = sheet.quantities();
    plan_values(quantities);
    bool first = true;
    for (std::size_t i = 0; i < quantities.size(); ++i) {
        if (plan_.source[i] == kNotWritten) {
            continue;
        }
        if (!first) {
            out += ',';
        }
        first = false;
        out += written_value(i, quantities[i].symbol, quantities[plan_.source[i]].value);
    }
}

const std::string& JsonRowWriter::written_value(std::size_t place, std::string_view symbol,
                                                double value) {
    // Spread the values over the room kept: the top bits of a multiplicative hash.
    const std::uint64_t hash = bits_of(value) * 0x9E3779B97F4A7C15ULL;
    WrittenValue& written = written_[place][hash >> 59];
    static_assert(kKeptPerPlace == 32, "the hash keeps five bits");
    // The same bits write the same bytes.
    if (written.held && written.bits == bits_of(value) && same_short_text(written.symbol, symbol)) {
        return written.text;
    }
    written.held = true;
    written.symbol = symbol;
    written.bits = bits_of(value);
    written.text.clear();
    append_key(written.text, symbol);
    append_value(written.text, value);
    return written.text;
}

void append_json_row(std::string& out, const ShownOutcome& shown) {
    JsonRowWriter().append(out, shown);
}

} // namespace boltcli

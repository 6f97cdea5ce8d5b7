/*
 * Writes a report order as JSON text, reads it back, and runs a joint's check again from the
 * answers it holds. to_json and report_order_from_json mirror each other key by key, so a key
 * changed in one has to change in the other. Texts cross as hexadecimal through hex_bytes and
 * bytes_of_hex. The reader stops at the first thing missing or malformed and returns an error
 * without an order, so a caller gets a whole order or none. examine_again then takes one joint of
 * that order and answers the check's questions from it.
 */
#include "report/report_order.h"

#include "checks/checks.h"
#include "checks/input_fields.h"

#include <nlohmann/json.hpp>

namespace bolt::report {
namespace {

using Json = nlohmann::json;

constexpr std::string_view kHexDigits = "0123456789abcdef";

// Two lower-case digits a byte, high half first: "M" is 0x4D and becomes "4d". The cast to
// unsigned char matters for bytes from 0x80 up, which a signed char would turn into a negative
// index.
std::string hex_bytes(std::string_view text) {
    std::string hex;
    hex.reserve(text.size() * 2);
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        hex += kHexDigits[byte >> 4];
        hex += kHexDigits[byte & 0x0F];
    }
    return hex;
}

// Undoes hex_bytes and takes only what that writes: an odd length, an upper-case digit or any
// other character gives nothing. An empty string is valid and gives an empty text.
std::optional<std::string> bytes_of_hex(const std::string& hex) {
    if (hex.size() % 2 != 0) {
        return std::nullopt;
    }
    std::string text;
    text.reserve(hex.size() / 2);
    for (std::size_t i = 0; i < hex.size(); i += 2) {
        const std::size_t high = kHexDigits.find(hex[i]);
        const std::size_t low = kHexDigits.find(hex[i + 1]);
        if (high == std::string_view::npos || low == std::string_view::npos) {
            return std::nullopt;
        }
        // The shift binds tighter than the bitwise or: "4d" gives 4 << 4 | 13 = 77, the byte of
        // "M".
        text += static_cast<char>(high << 4 | low);
    }
    return text;
}

// A missing key, a value that is no string and malformed hexadecimal all give the same empty
// result. A caller that must tell a missing key from a bad one has to look for the key itself.
std::optional<std::string> text_at(const Json& json, const char* key) {
    const auto found = json.find(key);
    if (found == json.end() || !found->is_string()) {
        return std::nullopt;
    }
    return bytes_of_hex(found->get<std::string>());
}

// Answers the required-factor question as it was answered.
class GivenFactor : public PromptSafetyFactor {
public:
    explicit GivenFactor(std::optional<SafetyFactorAnswer> answer) : answer_(answer) {}
    SafetyFactorAnswer ask(const SafetyFactorQuestion&) override {
        return answer_.value_or(SafetyFactorAnswer{SafetyFactorAnswer::Kind::Cancelled, 0.0});
    }

private:
    std::optional<SafetyFactorAnswer> answer_;
};

class GivenConfirmation : public ConfirmFiringPressure {
public:
    explicit GivenConfirmation(std::optional<bool> answer) : answer_(answer) {}
    bool ask(const FiringPressureQuestion&) override { return answer_.value_or(false); }

private:
    std::optional<bool> answer_;
};

} // namespace

std::string to_json(const ReportOrder& order) {
    Json fields = Json::object();
    // Each field of the table is written, blank or not, because the reader refuses an order that
    // lacks one.
    for (const InputField& field : kInputFields) {
        fields[std::string(field.control_name)] = hex_bytes(order.inputs.text(field.field));
    }
    Json joints = Json::array();
    for (const JointAnswers& joint : order.joints) {
        // Written as the enumerator's value but read back as an index into kAllChecks, so that
        // list has to keep the kinds in the order of their values.
        Json entry{{"check", static_cast<int>(joint.check)}};
        // An empty optional leaves its keys out, and the reader turns a missing key back into an
        // empty optional. That keeps "never asked" apart from an answer of no.
        if (joint.required_factor) {
            entry["factor_kind"] = static_cast<int>(joint.required_factor->kind);
            entry["factor_value"] = joint.required_factor->value;
        }
        if (joint.pressure_confirmed) {
            entry["confirmed"] = *joint.pressure_confirmed;
        }
        if (joint.unanswered) {
            entry["unanswered"] = true;
        }
        if (joint.chosen_bolt) {
            entry["bolt"] = hex_bytes(*joint.chosen_bolt);
        }
        joints.push_back(std::move(entry));
    }
    Json document = Json::object();
    for (std::size_t key = 0; key < design::kDocumentKeys.size(); ++key) {
        document[std::string(design::kDocumentKeys[key])] = hex_bytes(order.document[key]);
    }
    Json result{{"fields", std::move(fields)},
                {"unit", hex_bytes(order.inputs.unit_caption())},
                {"separator", static_cast<std::uint32_t>(order.separator.code_point())},
                {"document", std::move(document)},
                {"joints", std::move(joints)}};
    if (order.trace) {
        result["trace"] = {{"file", hex_bytes(order.trace->file)},
                           {"based_on", order.trace->based_on},
                           {"sha256", hex_bytes(order.trace->sha256)},
                           {"text", hex_bytes(order.trace->text)}};
    }
    // dump throws on a string that is not valid UTF-8; the hexadecimal form keeps the user's bytes
    // from ever reaching it raw.
    return result.dump();
}

ReadOrder report_order_from_json(std::string_view text) {
    // With exceptions turned off, malformed text gives a discarded value, which is no object and
    // so fails the next test.
    const Json json = Json::parse(text, nullptr, false);
    if (!json.is_object()) {
        return {std::nullopt, "the report's order is not a JSON object"};
    }
    ReportOrder order;
    const auto fields = json.find("fields");
    if (fields == json.end() || !fields->is_object()) {
        return {std::nullopt, "the report's order has no field texts"};
    }
    for (const InputField& field : kInputFields) {
        const std::optional<std::string> typed =
            text_at(*fields, std::string(field.control_name).c_str());
        if (!typed) {
            return {std::nullopt,
                    "the report's order has no text for " + std::string(field.control_name)};
        }
        order.inputs.set_text(field.field, *typed);
    }
    const std::optional<std::string> unit = text_at(json, "unit");
    const auto separator = json.find("separator");
    const auto document = json.find("document");
    // The range is tested on 64 bits before the value is narrowed to 32: 4294967340 would
    // otherwise wrap to 44, a comma. 0x10FFFF is the last Unicode code point. The tests for
    // presence and type stand first because `||` stops at the first that fails.
    if (!unit || separator == json.end() || !separator->is_number_unsigned() ||
        separator->get<std::uint64_t>() > 0x10FFFF || document == json.end() ||
        !document->is_object()) {
        return {std::nullopt, "the report's order lacks its unit, separator or document fields"};
    }
    order.inputs.set_unit_caption(*unit);
    order.separator = DecimalSeparator{static_cast<char32_t>(separator->get<std::uint32_t>())};
    for (std::size_t key = 0; key < design::kDocumentKeys.size(); ++key) {
        // A field not given is blank.
        const std::string name(design::kDocumentKeys[key]);
        if (document->contains(name)) {
            const std::optional<std::string> given = text_at(*document, name.c_str());
            if (!given) {
                return {std::nullopt, "the report's order holds a malformed document field"};
            }
            order.document[key] = *given;
        }
    }

    const auto joints = json.find("joints");
    if (joints == json.end() || !joints->is_array() || joints->size() > kAllChecks.size()) {
        return {std::nullopt, "the report's order lists no joints"};
    }
    for (const Json& entry : *joints) {
        JointAnswers joint;
        // find gives the end iterator on a value that is no object, so the lookup may come before
        // the is_object test.
        const auto check = entry.find("check");
        // The parser holds a whole number without a sign as unsigned, so −1 and 1.5 are both
        // refused here, before the value is used as an index.
        if (!entry.is_object() || check == entry.end() || !check->is_number_unsigned() ||
            check->get<std::uint64_t>() >= kAllChecks.size()) {
            return {std::nullopt, "the report's order names no check for a joint"};
        }
        joint.check = kAllChecks[check->get<std::size_t>()];
        if (const auto kind = entry.find("factor_kind"); kind != entry.end()) {
            const auto value = entry.find("factor_value");
            if (!kind->is_number_unsigned() || kind->get<std::uint64_t>() > 2 ||
                value == entry.end() || !value->is_number()) {
                return {std::nullopt, "the report's order holds a malformed factor"};
            }
            joint.required_factor = SafetyFactorAnswer{
                static_cast<SafetyFactorAnswer::Kind>(kind->get<int>()), value->get<double>()};
        }
        if (const auto confirmed = entry.find("confirmed"); confirmed != entry.end()) {
            if (!confirmed->is_boolean()) {
                return {std::nullopt, "the report's order holds a malformed confirmation"};
            }
            joint.pressure_confirmed = confirmed->get<bool>();
        }
        if (const auto unanswered = entry.find("unanswered"); unanswered != entry.end()) {
            if (!unanswered->is_boolean()) {
                return {std::nullopt, "the report's order holds a malformed answer"};
            }
            joint.unanswered = unanswered->get<bool>();
        }
        // The key is looked for first, since text_at alone would not tell a joint without a bolt
        // from a malformed one.
        if (entry.contains("bolt")) {
            joint.chosen_bolt = text_at(entry, "bolt");
            if (!joint.chosen_bolt) {
                return {std::nullopt, "the report's order holds a malformed bolt"};
            }
        }
        order.joints.push_back(std::move(joint));
    }
    // An order without a trace is complete. Once the key is there, all four entries must be
    // readable, though a text may be empty, as the file's name is for a design not saved.
    if (const auto trace = json.find("trace"); trace != json.end()) {
        const auto based_on = trace->is_object() ? trace->find("based_on") : trace->end();
        const std::optional<std::string> file = text_at(*trace, "file");
        const std::optional<std::string> sha256 = text_at(*trace, "sha256");
        const std::optional<std::string> design_text = text_at(*trace, "text");
        if (!file || !sha256 || !design_text || based_on == trace->end() ||
            !based_on->is_boolean()) {
            return {std::nullopt, "the report's order holds a malformed design trace"};
        }
        order.trace = ReportTrace{*file, based_on->get<bool>(), *sha256, *design_text};
    }
    return {std::move(order), {}};
}

margins::Design examine_again(const JointAnswers& joint, const CheckInputs& inputs,
                              DecimalSeparator separator) {
    GivenFactor factor(joint.required_factor);
    GivenConfirmation confirmation(joint.pressure_confirmed);
    margins::Design design =
        margins::Design::examine(joint.check, inputs, separator, factor, confirmation);
    // A factor given though the check did not ask still answers its margins.
    if (!design.answers().required_factor) {
        design.answers().required_factor = joint.required_factor;
    }
    return design;
}

} // namespace bolt::report

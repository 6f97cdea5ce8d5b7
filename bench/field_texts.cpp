#include "bench/field_texts.h"

#include "checks/input_fields.h"

#include <array>

namespace boltbench {
namespace {

// Retyped bolt sizes, proof loads, speeds and weights of a neighbouring engine.
constexpr std::array kTypedTexts = {
    "2800",  "3600", "2.104", "1.31", "0.47",  "55",     "190.5", "31",    "1.85",  "14",
    "98000", "155",  "102",   "8",    "4",     "112000", "2.5",   "3",     "18",    "0.35",
    "275.5", "3.1",  "1.25",  "47.2", "101.6", "16",     "10",    "7.5e4", "0.001", "1e5",
};

// Factors just above and well above the limits, and torques of 8 to 18 mm bolts.
constexpr std::array kWrittenValues = {
    2.4187963120879034, 3.0512769113250931, 1.7083306517730466, 2.9999999999999996,
    5.1382049607845522, 2.0049999999999999, 12.837465810293847, 1.9523873301004671,
    137.62138810376294, 87.356099381127501, 160.20456123409817, 249.49999999999997,
    112.83991201763510, 64.092451000000003, 301.77723451823900, 45.500000000000000,
};

std::vector<std::string> make_field_texts() {
    std::vector<std::string> texts;
    for (const bolt::InputField& field : bolt::kInputFields) {
        texts.emplace_back(field.default_text);
    }
    texts.insert(texts.end(), kTypedTexts.begin(), kTypedTexts.end());
    return texts;
}

} // namespace

const std::vector<std::string>& field_texts() {
    static const std::vector<std::string> texts = make_field_texts();
    return texts;
}

std::span<const double> written_values() {
    return kWrittenValues;
}

} // namespace boltbench

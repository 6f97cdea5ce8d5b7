// Small fixtures shared by the check tests: inputs built from the defaults, and
// question answerers that record what they were asked.
#pragma once

#include "checks/checks.h"

#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace bolt::testing {

// The reference engine with some fields retyped, by control name.
inline CheckInputs defaults_with(std::vector<std::pair<std::string_view, std::string>> texts,
                                 PressureUnit unit = PressureUnit::Bar) {
    CheckInputs inputs = CheckInputs::defaults();
    for (auto& [control, text] : texts) {
        inputs.set_text(*field_by_control_name(control), std::move(text));
    }
    inputs.set_unit(unit);
    return inputs;
}

// Answers the required-factor question the way a user at the input box would:
// typed text (converted by the number rules), or cancel.
class ScriptedFactor : public PromptSafetyFactor {
public:
    static ScriptedFactor typed(std::string text) { return ScriptedFactor(std::move(text)); }
    static ScriptedFactor cancelled() { return ScriptedFactor(std::nullopt); }

    SafetyFactorAnswer ask(const SafetyFactorQuestion& question) override {
        ++times_asked;
        last_question = question;
        if (!typed_) {
            return {SafetyFactorAnswer::Kind::Cancelled, 0.0};
        }
        return answer_from_typed_factor(*typed_, DecimalSeparator{});
    }

    int times_asked = 0;
    SafetyFactorQuestion last_question{};

private:
    explicit ScriptedFactor(std::optional<std::string> typed) : typed_(std::move(typed)) {}
    std::optional<std::string> typed_;
};

class ScriptedConfirmation : public ConfirmFiringPressure {
public:
    explicit ScriptedConfirmation(bool answer) : answer_(answer) {}

    bool ask(const FiringPressureQuestion& question) override {
        ++times_asked;
        last_text = question.text;
        last_caption = std::string(question.caption);
        return answer_;
    }

    int times_asked = 0;
    std::string last_text;
    std::string last_caption;

private:
    bool answer_;
};

} // namespace bolt::testing

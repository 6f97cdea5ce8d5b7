/*
 * Keeps the latest answer to each of two questions together with the inputs it was asked for, and
 * hands it out only while the texts that question's check reads are unchanged. A new answer
 * overwrites the earlier one; answers_for discards nothing, so an answer holds again once its old
 * texts are typed back.
 */
#include "design/answer_record.h"

#include "checks/check_specs.h"
#include "checks/input_fields.h"

namespace bolt::design {

bool same_texts(CheckKind check, const CheckInputs& then, const CheckInputs& now) {
    if (then.unit_caption() != now.unit_caption()) {
        return false;
    }
    for (const Field field : reading_order(check)) {
        if (then.text(field) != now.text(field)) {
            return false;
        }
    }
    return true;
}

void AnswerRecord::factor_typed(const CheckInputs& asked, std::string text) {
    factor_ = Kept<std::optional<std::string>>{asked, std::move(text)};
}

void AnswerRecord::factor_cancelled(const CheckInputs& asked) {
    factor_ = Kept<std::optional<std::string>>{asked, std::nullopt};
}

void AnswerRecord::pressure_answered(const CheckInputs& asked, bool confirmed) {
    confirmation_ = Kept<bool>{asked, confirmed};
}

Answers AnswerRecord::answers_for(const CheckInputs& now) const {
    Answers answers;
    // An empty factor_ means the question was never answered; an empty answer inside it means it
    // was cancelled.
    if (factor_ && same_texts(CheckKind::Head, factor_->asked, now)) {
        answers.head_required_factor = factor_->answer;
        answers.head_factor_cancelled = !factor_->answer;
    }
    if (confirmation_ && same_texts(CheckKind::MainBearing, confirmation_->asked, now)) {
        answers.firing_pressure_confirmed = confirmation_->answer;
    }
    return answers;
}

} // namespace bolt::design

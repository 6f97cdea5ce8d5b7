// The answers that checks were given in one window, each kept with the texts
// it was given for. An answer holds for a design only while "these same
// texts" stand: the check's own fields and the pressure unit as they were
// when it was given. Saving a design and writing a report both ask by this
// one rule.
#pragma once

#include "checks/check_inputs.h"
#include "checks/check_kind.h"
#include "design/design.h"

#include <optional>
#include <string>

namespace bolt::design {

// Whether `check` would read the same texts from `now` as from `then`: its
// own fields and the pressure unit.
bool same_texts(CheckKind check, const CheckInputs& then, const CheckInputs& now);

class AnswerRecord {
public:
    // The head check's required factor, typed as `text` or cancelled, for `asked`.
    void factor_typed(const CheckInputs& asked, std::string text);
    void factor_cancelled(const CheckInputs& asked);
    // The main-bearing check's confirmation of the firing pressure.
    void pressure_answered(const CheckInputs& asked, bool confirmed);

    // The answers that hold for `now`; none of a check whose texts changed.
    Answers answers_for(const CheckInputs& now) const;

private:
    template <class Answer> struct Kept {
        CheckInputs asked;
        Answer answer;
    };
    // A typed text, or nothing for a cancelled question.
    std::optional<Kept<std::optional<std::string>>> factor_;
    std::optional<Kept<bool>> confirmation_;
};

} // namespace bolt::design

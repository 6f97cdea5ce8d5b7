#include "cli/answers.h"

#include <istream>
#include <ostream>

namespace boltcli {

std::string terminal_lines(std::string_view text) {
    std::string lines(text);
    for (char& c : lines) {
        if (c == '\r') {
            c = '\n';
        }
    }
    return lines;
}

std::optional<std::string> no_result_note(const FactorFromCommandLine& factor,
                                          const ConfirmationFromCommandLine& confirmation) {
    if (confirmation.declined()) {
        return "boltcheck: no result: the firing pressure was not confirmed";
    }
    return factor.rejection();
}

bolt::SafetyFactorAnswer
FactorFromCommandLine::convert(std::string_view typed, const bolt::SafetyFactorQuestion& question) {
    const bolt::SafetyFactorAnswer answer = bolt::answer_from_typed_factor(typed, separator_);
    if (answer.kind == bolt::SafetyFactorAnswer::Kind::Rejected) {
        rejection_ = std::string(question.error_text);
    }
    return answer;
}

bolt::SafetyFactorAnswer FactorFromCommandLine::ask(const bolt::SafetyFactorQuestion& question) {
    using Kind = bolt::SafetyFactorAnswer::Kind;
    if (const auto* typed = std::get_if<TypedFactor>(&answer_)) {
        return convert(typed->text, question);
    }
    if (std::holds_alternative<CancelledFactor>(answer_)) {
        return {Kind::Cancelled, 0.0};
    }
    if (!terminal_.interactive) {
        throw MissingAnswer("this bolt count needs a required safety factor: give --factor TEXT "
                            "or --cancel-factor (the question: " +
                            std::string(question.caption) + ")");
    }
    terminal_.out << question.caption << "（回车确定，Ctrl+D 取消）: " << std::flush;
    std::string typed;
    if (!std::getline(terminal_.in, typed)) {
        terminal_.out << '\n';
        return {Kind::Cancelled, 0.0};
    }
    const bolt::SafetyFactorAnswer answer = convert(typed, question);
    if (answer.kind == Kind::Rejected) {
        terminal_.out << question.error_caption << ' ' << question.error_text << '\n';
    }
    return answer;
}

bool ConfirmationFromCommandLine::ask(const bolt::FiringPressureQuestion& question) {
    if (answer_) {
        return answer(*answer_);
    }
    if (!terminal_.interactive) {
        throw MissingAnswer("the main-bearing check needs the firing pressure confirmed: give "
                            "--confirm yes or --confirm no (the question: " +
                            terminal_lines(question.text) + ")");
    }
    terminal_.out << question.caption << '\n' << terminal_lines(question.text) << '\n';
    for (;;) {
        terminal_.out << "[y/n] " << std::flush;
        std::string reply;
        if (!std::getline(terminal_.in, reply)) {
            terminal_.out << '\n';
            return answer(false);
        }
        if (reply == "y" || reply == "yes" || reply == "是") {
            return answer(true);
        }
        if (reply == "n" || reply == "no" || reply == "否") {
            return answer(false);
        }
    }
}

} // namespace boltcli

#include "cli/answers.h"

#include "checks/fault.h"

#include <csignal>
#include <istream>
#include <ostream>

namespace boltcli {
namespace {

// While a question is on the terminal a hang-up ends the input instead of the
// program, so that the run can still say that no answer came. The hold starts
// before the question is written: a terminal that hangs up as soon as it has
// seen the question must not catch the program before it waits.
#if defined(_WIN32)
// A Windows console sends no hang-up; a closed console ends the input.
class HangUpEndsTheInput {
public:
    HangUpEndsTheInput() {}
    ~HangUpEndsTheInput() {}
    HangUpEndsTheInput(const HangUpEndsTheInput&) = delete;
    HangUpEndsTheInput& operator=(const HangUpEndsTheInput&) = delete;
};
#else
class HangUpEndsTheInput {
public:
    HangUpEndsTheInput() {
        struct sigaction ignore {};
        ignore.sa_handler = SIG_IGN;
        sigemptyset(&ignore.sa_mask);
        sigaction(SIGHUP, &ignore, &previous_);
    }
    ~HangUpEndsTheInput() { sigaction(SIGHUP, &previous_, nullptr); }
    HangUpEndsTheInput(const HangUpEndsTheInput&) = delete;
    HangUpEndsTheInput& operator=(const HangUpEndsTheInput&) = delete;

private:
    struct sigaction previous_ {};
};
#endif

// One line from the terminal; false at end of input.
bool read_answer(std::istream& in, std::string& line) {
    return static_cast<bool>(std::getline(in, line));
}

// A run without a result says why, in the reason's English words.
std::string no_result_line(bolt::NoResultReason reason) {
    return "boltcheck: no result: " + std::string(bolt::no_result_words(reason).english);
}

// A question quoted in a message: its lines run on, a blank between them,
// so that the failure stays one line.
std::string one_line(std::string_view text) {
    std::string line;
    for (const char c : text) {
        if (c == '\r' || c == '\n') {
            if (!line.empty() && line.back() != ' ') {
                line += ' ';
            }
        } else {
            line += c;
        }
    }
    return line;
}

} // namespace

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
    if (factor.unanswered() || confirmation.unanswered()) {
        return no_result_line(bolt::NoResultReason::NoAnswer);
    }
    if (confirmation.declined()) {
        return no_result_line(bolt::NoResultReason::Declined);
    }
    if (factor.rejected()) {
        return no_result_line(bolt::NoResultReason::RejectedFactor);
    }
    return std::nullopt;
}

bolt::SafetyFactorAnswer FactorFromCommandLine::convert(std::string_view typed) {
    const bolt::SafetyFactorAnswer answer = bolt::answer_from_typed_factor(typed, separator_);
    if (answer.kind == bolt::SafetyFactorAnswer::Kind::Rejected) {
        rejected_ = true;
    }
    return answer;
}

bolt::SafetyFactorAnswer FactorFromCommandLine::ask(const bolt::SafetyFactorQuestion& question) {
    if (const auto* typed = std::get_if<TypedFactor>(&answer_)) {
        return convert(typed->text);
    }
    if (std::holds_alternative<CancelledFactor>(answer_)) {
        return cancel();
    }
    if (!terminal_.interactive) {
        throw MissingAnswer("this bolt count needs a required safety factor: give --factor TEXT "
                            "or --cancel-factor (the question: " +
                            std::string(question.caption) + ")");
    }
    return ask_on_terminal(question);
}

bolt::SafetyFactorAnswer
FactorFromCommandLine::ask_on_terminal(const bolt::SafetyFactorQuestion& question) {
    const HangUpEndsTheInput hold;
    terminal_.out << question.caption << "（回车确定，输入 cancel 取消）: " << std::flush;
    std::string typed;
    if (!read_answer(terminal_.in, typed)) {
        terminal_.out << '\n';
        unanswered_ = true;
        return {bolt::SafetyFactorAnswer::Kind::NoAnswer, 0.0};
    }
    if (typed == "cancel" || typed == "取消") {
        return cancel();
    }
    // A rejection is told once, with the no-result note that ends the run.
    return convert(typed);
}

bool ConfirmationFromCommandLine::ask(const bolt::FiringPressureQuestion& question) {
    if (answer_) {
        return answer(*answer_);
    }
    if (!terminal_.interactive) {
        throw MissingAnswer("the main-bearing check needs the firing pressure confirmed: give "
                            "--confirm yes or --confirm no (the question: " +
                            one_line(question.text) + ")");
    }
    return ask_on_terminal(question);
}

bool ConfirmationFromCommandLine::ask_on_terminal(const bolt::FiringPressureQuestion& question) {
    const HangUpEndsTheInput hold;
    terminal_.out << question.caption << '\n' << terminal_lines(question.text) << '\n';
    for (;;) {
        terminal_.out << "[y/n] " << std::flush;
        std::string reply;
        if (!read_answer(terminal_.in, reply)) {
            terminal_.out << '\n';
            unanswered_ = true;
            return answer(false);
        }
        if (reply == "y" || reply == "yes" || reply == "是") {
            return answer(true);
        }
        if (reply == "n" || reply == "no" || reply == "否") {
            return answer(false);
        }
        terminal_.out << "answer y, yes or 是 to go on, or n, no or 否 to stop (exactly so)\n";
    }
}

} // namespace boltcli

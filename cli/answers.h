// The two questions of the checks, answered from the command line's options
// or, when none was given and a person sits at the terminal, asked there.
#pragma once

#include "checks/questions.h"
#include "cli/command_line.h"

#include <iosfwd>
#include <optional>
#include <stdexcept>
#include <string>

namespace boltcli {

// A check needs an answer that the options did not give and no terminal can give.
class MissingAnswer : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Where the terminal questions are asked: standard input and standard error,
// so that standard output holds only the outcome. End of input or a hang-up
// is no answer: the check then ends without a result, never as if the user
// had cancelled or declined.
struct Terminal {
    bool interactive = false;
    std::istream& in;
    std::ostream& out;
};

class FactorFromCommandLine : public bolt::PromptSafetyFactor {
public:
    FactorFromCommandLine(FactorAnswer answer, bolt::DecimalSeparator separator, Terminal terminal)
        : answer_(std::move(answer)), separator_(separator), terminal_(terminal) {}

    bolt::SafetyFactorAnswer ask(const bolt::SafetyFactorQuestion& question) override;

    // A typed factor was rejected: the run ends without a result.
    bool rejected() const { return rejected_; }
    // The question was cancelled: the required factor stays -1.0.
    bool cancelled() const { return cancelled_; }
    // The terminal ended (end of input, a hang-up) before an answer came.
    bool unanswered() const { return unanswered_; }
    // Forgets how the last question ended, so that the next run starts as a
    // new answerer with the same answer would.
    void start_over() {
        rejected_ = false;
        cancelled_ = false;
        unanswered_ = false;
    }

private:
    bolt::SafetyFactorAnswer convert(std::string_view typed);
    bolt::SafetyFactorAnswer ask_on_terminal(const bolt::SafetyFactorQuestion& question);
    bolt::SafetyFactorAnswer cancel() {
        cancelled_ = true;
        return {bolt::SafetyFactorAnswer::Kind::Cancelled, 0.0};
    }

    FactorAnswer answer_;
    bolt::DecimalSeparator separator_;
    Terminal terminal_;
    bool rejected_ = false;
    bool cancelled_ = false;
    bool unanswered_ = false;
};

class ConfirmationFromCommandLine : public bolt::ConfirmFiringPressure {
public:
    ConfirmationFromCommandLine(std::optional<bool> answer, Terminal terminal)
        : answer_(answer), terminal_(terminal) {}

    bool ask(const bolt::FiringPressureQuestion& question) override;

    // Whether the user, or the options, said no.
    bool declined() const { return declined_; }
    // The terminal ended (end of input, a hang-up) before an answer came.
    bool unanswered() const { return unanswered_; }
    // Forgets how the last question ended, as start_over does for the factor.
    void start_over() {
        declined_ = false;
        unanswered_ = false;
    }

private:
    bool answer(bool yes) {
        declined_ = !yes;
        return yes;
    }

    bool ask_on_terminal(const bolt::FiringPressureQuestion& question);

    std::optional<bool> answer_;
    bool declined_ = false;
    bool unanswered_ = false;
    Terminal terminal_;
};

// Why a run ended without a result, as the command line reports it: the
// rejection box's text, that no answer came, or that the firing pressure was
// not confirmed.
std::optional<std::string> no_result_note(const FactorFromCommandLine& factor,
                                          const ConfirmationFromCommandLine& confirmation);

// A question's text for a terminal: its carriage returns become line breaks.
std::string terminal_lines(std::string_view text);

} // namespace boltcli

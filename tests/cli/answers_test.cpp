#include "cli/answers.h"

#include <gtest/gtest.h>
#include <iostream>
#include <sstream>

namespace boltcli {
namespace {

const bolt::SafetyFactorQuestion kQuestion{"caption", "rejected", "error caption"};

// A reused answerer that starts over answers as a new one does: nothing of
// the last question's ending stays behind for the next run's note.
TEST(Answerers, StartingOverForgetsTheLastQuestion) {
    std::istringstream no_input;
    std::ostringstream said;
    // A terminal whose input has ended: a question asked there goes unanswered.
    const Terminal terminal{true, no_input, said};
    const FactorAnswer factors[] = {TypedFactor{"x"}, TypedFactor{"2.5"}, CancelledFactor{},
                                    AskFactorOnTerminal{}};
    for (const FactorAnswer& given : factors) {
        SCOPED_TRACE(given.index());
        FactorFromCommandLine used(given, bolt::DecimalSeparator{}, terminal);
        const bolt::SafetyFactorAnswer first = used.ask(kQuestion);
        const bool rejected = used.rejected();
        const bool cancelled = used.cancelled();
        const bool unanswered = used.unanswered();
        used.start_over();
        const FactorFromCommandLine fresh(given, bolt::DecimalSeparator{}, terminal);
        EXPECT_EQ(used.rejected(), fresh.rejected());
        EXPECT_EQ(used.cancelled(), fresh.cancelled());
        EXPECT_EQ(used.unanswered(), fresh.unanswered());
        // Asked again, it answers and ends as the first time.
        const bolt::SafetyFactorAnswer again = used.ask(kQuestion);
        EXPECT_EQ(again.kind, first.kind);
        EXPECT_EQ(again.value, first.value);
        EXPECT_EQ(used.rejected(), rejected);
        EXPECT_EQ(used.cancelled(), cancelled);
        EXPECT_EQ(used.unanswered(), unanswered);
    }
    for (const std::optional<bool> given :
         {std::optional<bool>(true), std::optional<bool>(false), std::optional<bool>()}) {
        SCOPED_TRACE(given.has_value() ? (*given ? "yes" : "no") : "ask");
        ConfirmationFromCommandLine used(given, terminal);
        const bool first = used.ask({{}, "caption"});
        const bool declined = used.declined();
        const bool unanswered = used.unanswered();
        used.start_over();
        const ConfirmationFromCommandLine fresh(given, terminal);
        EXPECT_EQ(used.declined(), fresh.declined());
        EXPECT_EQ(used.unanswered(), fresh.unanswered());
        EXPECT_EQ(used.ask({{}, "caption"}), first);
        EXPECT_EQ(used.declined(), declined);
        EXPECT_EQ(used.unanswered(), unanswered);
    }
}

} // namespace
} // namespace boltcli

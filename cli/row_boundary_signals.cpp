#include "cli/row_boundary_signals.h"

#if defined(_WIN32)

namespace boltcli {

SignalsAtRowEnds::SignalsAtRowEnds() {}
SignalsAtRowEnds::~SignalsAtRowEnds() {}
WritingRows::WritingRows() {}
WritingRows::~WritingRows() {}

} // namespace boltcli

#else

#include <array>
#include <atomic>
#include <csignal>
#include <unistd.h>

namespace boltcli {
namespace {

constexpr std::array kRowEndSignals{SIGINT, SIGTERM, SIGHUP};
static_assert(kRowEndSignals.size() == 3, "SignalsAtRowEnds keeps three actions");

// A signal handler has no other way to reach the batch than state of the
// process itself: whether rows are being written, whether the process is
// ending, or the signal that came while rows were being written.
constexpr int kNotWriting = 0;
constexpr int kWriting = -1;
constexpr int kEnding = -2;
std::atomic<int> writing_state{kNotWriting};
static_assert(std::atomic<int>::is_always_lock_free, "touched from a signal handler");

[[noreturn]] void end_by(int signal_number) {
    std::signal(signal_number, SIG_DFL);
    std::raise(signal_number);
    // Unblocked, the signal has ended the process already.
    std::_Exit(128 + signal_number);
}

extern "C" void on_row_end_signal(int signal_number) {
    int expected = kWriting;
    if (writing_state.compare_exchange_strong(expected, signal_number)) {
        return; // the writer ends the process once its rows are out
    }
    if (expected == kNotWriting && writing_state.compare_exchange_strong(expected, kEnding)) {
        // No writer may start now. The signal is blocked in its own handler
        // and ends the process as the handler returns.
        std::signal(signal_number, SIG_DFL);
        std::raise(signal_number);
        return;
    }
    // The process is ending already, or a signal waits for the rows being written.
}

} // namespace

SignalsAtRowEnds::SignalsAtRowEnds() {
    writing_state.store(kNotWriting);
    for (std::size_t i = 0; i < kRowEndSignals.size(); ++i) {
        struct sigaction action {};
        action.sa_handler = on_row_end_signal;
        sigemptyset(&action.sa_mask);
        for (const int other : kRowEndSignals) {
            sigaddset(&action.sa_mask, other);
        }
        action.sa_flags = SA_RESTART;
        sigaction(kRowEndSignals[i], nullptr, &kept_[i]);
        if (kept_[i].sa_handler != SIG_IGN) {
            sigaction(kRowEndSignals[i], &action, nullptr);
        }
    }
}

SignalsAtRowEnds::~SignalsAtRowEnds() {
    for (std::size_t i = 0; i < kRowEndSignals.size(); ++i) {
        sigaction(kRowEndSignals[i], &kept_[i], nullptr);
    }
}

WritingRows::WritingRows() {
    int expected = kNotWriting;
    while (!writing_state.compare_exchange_strong(expected, kWriting)) {
        // A signal is ending the process on another thread: no row may start.
        pause();
        expected = kNotWriting;
    }
}

WritingRows::~WritingRows() {
    const int waiting = writing_state.exchange(kNotWriting);
    if (waiting > 0) {
        end_by(waiting);
    }
}

} // namespace boltcli

#endif

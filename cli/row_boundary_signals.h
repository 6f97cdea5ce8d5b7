// A batch interrupted by SIGINT, SIGTERM or SIGHUP ends on a whole row: a
// signal that comes while rows are being written takes effect once they are
// out, and one that comes between writes at once. Either way the process ends
// by that signal, with its default action, so that the exit status tells it.
// Windows has no such signals to hold: there Ctrl-C ends a batch as it comes.
#pragma once

#include <array>
#include <csignal>

namespace boltcli {

// Holds the three signals to row ends while it lives; a signal the process
// ignores stays ignored. One at a time.
class SignalsAtRowEnds {
public:
    SignalsAtRowEnds();
    ~SignalsAtRowEnds();
    SignalsAtRowEnds(const SignalsAtRowEnds&) = delete;
    SignalsAtRowEnds& operator=(const SignalsAtRowEnds&) = delete;

private:
#if !defined(_WIN32)
    // SIGINT, SIGTERM and SIGHUP as they were, given back at the end.
    std::array<struct sigaction, 3> kept_{};
#endif
};

// Whole rows being written, from its making to its end: a signal in between
// ends the process when it ends.
class WritingRows {
public:
    WritingRows();
    ~WritingRows();
    WritingRows(const WritingRows&) = delete;
    WritingRows& operator=(const WritingRows&) = delete;
};

} // namespace boltcli

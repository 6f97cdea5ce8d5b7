// The exit codes of `boltcheck`, one for each way a run can end. Outcomes rank
// from safe to fault, so the worst row of a batch decides the batch's code;
// the failures of the run itself take the values that <sysexits.h> gives them
// on POSIX systems, written out so that every platform ends alike.
#pragma once

#include <algorithm>

namespace boltcli {

enum class ExitCode : int {
    Safe = 0,           // the joint holds
    Unsafe = 1,         // the joint does not hold
    NoResult = 2,       // a question was declined, not answered, or a typed factor rejected
    Fault = 3,          // a field that is not a number, or an arithmetic fault
    Usage = 64,         // EX_USAGE: the arguments or the input file are not what the run takes
    DesignData = 65,    // EX_DATAERR: the design file (--design) does not read
    DesignMissing = 66, // EX_NOINPUT: the design file cannot be opened
    CannotWrite = 74    // EX_IOERR: the output or the report could not be written
};

constexpr int as_int(ExitCode code) {
    return static_cast<int>(code);
}

constexpr ExitCode worse(ExitCode a, ExitCode b) {
    return std::max(a, b);
}

} // namespace boltcli

// The exit codes of `boltcheck` and of its drawing program, one for each way a
// run can end. Outcomes rank from safe to fault, so the worst row of a batch
// decides the batch's code; the failures of the run itself take the values
// that <sysexits.h> gives them on POSIX systems, written out so that every
// platform ends alike. The drawing program ends with the last three only.
#pragma once

#include <algorithm>

namespace bolt {

enum class ExitCode : int {
    Safe = 0,     // the joint holds; for the drawing program, the file is written
    Unsafe = 1,   // the joint does not hold
    NoResult = 2, // a question was declined, not answered, or a typed factor rejected
    Fault = 3,    // a field that is not a number, or an arithmetic fault
    Usage = 64,   // EX_USAGE: the arguments or the input file are not what the run takes
    // EX_DATAERR: data that do not read: the design file (--design), or what
    // the drawing program is handed that `boltcheck` never hands it
    DataError = 65,
    DesignMissing = 66, // EX_NOINPUT: the design file cannot be opened
    CannotWrite = 74    // EX_IOERR: the output or the report could not be written
};

constexpr int as_int(ExitCode code) {
    return static_cast<int>(code);
}

constexpr ExitCode worse(ExitCode a, ExitCode b) {
    return std::max(a, b);
}

} // namespace bolt

// The command line names them as its own.
namespace boltcli {
using bolt::as_int;
using bolt::ExitCode;
using bolt::worse;
} // namespace boltcli

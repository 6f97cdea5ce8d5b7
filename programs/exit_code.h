// The exit codes of `boltcheck` and of its drawing program, one for each way a
// run can end. Outcomes rank from safe to fault, so the worst row of a batch
// decides the batch's code; the failures of the run itself take the values of
// <sysexits.h>. The drawing program ends with the last three only.
#pragma once

#include <algorithm>
#include <sysexits.h>

namespace bolt {

enum class ExitCode : int {
    Safe = 0,         // the joint holds; for the drawing program, the file is written
    Unsafe = 1,       // the joint does not hold
    NoResult = 2,     // a question was declined, not answered, or a typed factor rejected
    Fault = 3,        // a field that is not a number, or an arithmetic fault
    Usage = EX_USAGE, // 64: the arguments or the input file are not what the run takes
    // 65: data that do not read: the design file (--design), or what the
    // drawing program is handed that `boltcheck` never hands it
    DataError = EX_DATAERR,
    DesignMissing = EX_NOINPUT, // 66: the design file cannot be opened
    CannotWrite = EX_IOERR      // 74: the output or the report could not be written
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

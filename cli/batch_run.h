// `boltcheck CHECK --csv FILE`: one check over every variant of a CSV file.
#pragma once

#include "cli/command_line.h"
#include "programs/exit_code.h"

#include <cstdio>
#include <iosfwd>

namespace boltcli {

// The first record names the fields (as --set names them), every further
// record is one variant; fields not named keep the request's texts. Writes one
// output row per variant as it goes (CSV with the input's delimiter, or one
// JSON object a line) and returns the exit code: the worst outcome of all
// rows; no result for a header without variants; a usage error for a bad
// header, a malformed line or a question no option answers. A write that
// fails on `out` stops the run at once (CannotWrite), with nothing said: the
// caller owns the output and tells why.
// The variants are checked in parallel on `request.jobs` threads, at most
// usable_cores() (and by default that many), fewer where the address space
// would not hold them, in blocks of rows read and written in input order, so
// that the output, the error stream and the exit code are the same for any
// number of threads. A block closes at 256 records or 1 MiB of input, and the
// blocks in flight hold at most 16 MiB of input between them, so memory stays
// bounded whatever the input's length. SIGINT, SIGTERM and SIGHUP end the run
// on a whole row, by that signal.
ExitCode run_batch(const CheckRequest& request, std::FILE* input, std::ostream& out,
                   std::ostream& err);

} // namespace boltcli

// `boltcheck CHECK --csv FILE`: one check over every variant of a CSV file.
#pragma once

#include "cli/command_line.h"

#include <cstdio>
#include <iosfwd>

namespace boltcli {

// The first record names the fields (as --set names them), every further
// record is one variant; fields not named keep the request's texts. Writes one
// output row per variant as it goes (CSV, or one JSON object a line) and
// returns the exit code: the worst outcome of all rows, or a usage error for a
// bad header, a malformed line or a question no option answers.
int run_batch(const CheckRequest& request, std::FILE* input, std::ostream& out, std::ostream& err);

} // namespace boltcli

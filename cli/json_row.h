// A batch row's JSON object written straight into the output: the bytes that
// print_json writes, without building a JSON object for every row.
#pragma once

#include "cli/outcome_output.h"

#include <string>

namespace boltcli {

// Appends the one-line object print_json writes for `shown`, its line break
// included.
void append_json_row(std::string& out, const ShownOutcome& shown);

} // namespace boltcli

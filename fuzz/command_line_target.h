// The fuzz target of the command line: argument handling, one check with
// --json or plain output, and the CSV batch, run in-process.
//
// Byte layout: arguments separated by NUL bytes, an empty argument (two NULs
// in a row) ending them, then the bytes of the CSV input that `--csv -` reads.
// A --csv naming a file reads these bytes too: the fuzzer opens no file.
#pragma once

#include "tests/differential/properties.h"

#include <cstdint>
#include <span>

namespace bolt::fuzz {

// Holds the run to: an exit code that is one of the program's; with --json,
// one JSON object a line, each with a known outcome; a CSV batch's output
// rows all as wide as its header row.
void command_line_target(std::span<const std::uint8_t> bytes, differential::Discrepancies& found);

} // namespace bolt::fuzz

// The properties that the differential tests, the fuzzers and the replay of
// fuzzer findings hold the program to. Each appends a line to `found` for every
// way the program departs from the independent reference, naming the input so
// that the case can be replayed.
#pragma once

#include "checks/check_inputs.h"
#include "checks/check_kind.h"
#include "checks/number_text.h"
#include "tests/differential/check_model.h"
#include "tests/differential/reference_reading.h"

#include <string>
#include <string_view>
#include <vector>

namespace bolt::differential {

using Discrepancies = std::vector<std::string>;

// read_number under `rounding_mode` against the reference read in
// round-to-nearest: the same verdict, and for a number the same double when
// the text has at most 19 significant digits, within one unit in the last
// place when it has more. Returns the reference reading, for tallies.
ReferenceReading check_reading(std::string_view text, DecimalSeparator separator, int rounding_mode,
                               Discrepancies& found);

// write_fixed against the reference writer, and within the room promised.
void check_writing(double value, int decimals, DecimalSeparator separator, Discrepancies& found);

// One check run against its model: the same ending (result, no result or
// fault) with the same texts, the same questions asked, the same quantities
// held to 1e-12; and, on the run's own held factor, safe exactly when the
// factor passes its threshold, with a torque exactly when safe.
void check_run(CheckKind kind, const CheckInputs& inputs, DecimalSeparator separator,
               const Answers& answers, Discrepancies& found);

// A text with every byte outside printable ASCII escaped, in quotes.
std::string quoted(std::string_view text);

} // namespace bolt::differential

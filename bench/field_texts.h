// What the number benchmarks read and write: the texts a user's fields hold
// and the values a check writes back.
#pragma once

#include <span>
#include <string>
#include <vector>

namespace boltbench {

// The 29 default texts of the input fields, then values as a designer types
// them when sizing another engine. Every text is one that std::from_chars and
// strtold read as well (full stop, no blanks, no plus sign), so that all three
// readers do the same work.
const std::vector<std::string>& field_texts();

// Safety factors and torques as the checks compute them: full 53-bit
// mantissas, written with two and with no decimals.
std::span<const double> written_values();

} // namespace boltbench

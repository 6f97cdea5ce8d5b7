// The precision of the arithmetic inside one step of a check: named here
// alone, so that the whole engine changes with this one line.
#pragma once

namespace bolt {

// The 64-bit-mantissa extended type; a step's value is rounded to double when held.
using Extended = long double;

} // namespace bolt

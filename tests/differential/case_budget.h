// How many random cases a differential test tries, and from which seed.
//
// The defaults keep a run of the whole suite to a few seconds. A longer run is
// asked for in the environment, without rebuilding:
//   BOLTCHECK_DIFFERENTIAL_CASES=5000000   cases per randomised test
//   BOLTCHECK_DIFFERENTIAL_SEED=7          another, equally repeatable, sequence
#pragma once

#include <cstddef>
#include <cstdint>

namespace bolt::differential {

std::size_t case_count(std::size_t default_count);

std::uint64_t case_seed();

} // namespace bolt::differential

// The benchmarks that time whole processes, registered once the run's own
// options are known.
#pragma once

#include <cstddef>

namespace boltbench {

// The batch: `boltcheck conrod --csv FILE` over `rows` variants, against
// reading and splitting the same file.
void register_batch_benchmarks(std::size_t rows);

// Start-up to the first paint and peak memory, the desktop program against a
// plain Qt window with as many widgets; `runs` starts of each a repetition,
// offscreen, and under the X server in DISPLAY when there is one. Nothing is
// registered in a build without the desktop program.
void register_startup_benchmarks(int runs);

} // namespace boltbench

// The run's own options, beside Google Benchmark's:
//   --batch_rows=N     variants in the batch's file (1000000)
//   --startup_runs=N   starts of each program per repetition (5)
#pragma once

#include <cstddef>

namespace boltbench {

struct BenchOptions {
    std::size_t batch_rows = 1'000'000;
    int startup_runs = 5;
};

// Takes these options out of argv, leaving the rest; false for a bad value.
bool take_bench_options(int& argc, char** argv, BenchOptions& options);

} // namespace boltbench

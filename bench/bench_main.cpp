// boltcheck_bench: every benchmark beside its baseline, then the goal table.
// Google Benchmark's flags apply (--benchmark_filter, --benchmark_repetitions,
// --benchmark_min_time), with the run's own options of bench/bench_options.h.
#include "bench/bench_options.h"
#include "bench/figure_collector.h"
#include "bench/goal_table.h"
#include "bench/process_benchmarks.h"

#include <benchmark/benchmark.h>
#include <iostream>
#include <unistd.h>

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    boltbench::BenchOptions options;
    if (!boltbench::take_bench_options(argc, argv, options) ||
        benchmark::ReportUnrecognizedArguments(argc, argv)) {
        return 64;
    }
    boltbench::register_batch_benchmarks(options.batch_rows);
    boltbench::register_startup_benchmarks(options.startup_runs);

    // Colour only for a terminal: the table is meant to be pasted.
    boltbench::FigureCollector collector(isatty(STDOUT_FILENO) == 1);
    benchmark::RunSpecifiedBenchmarks(&collector);
    std::cout << '\n';
    boltbench::print_goal_table(collector.figures(), std::cout);
    benchmark::Shutdown();
    return collector.any_error() ? 1 : 0;
}

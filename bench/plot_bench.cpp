// A plot drawn through the real programs, `boltcheck sweep --plot` and its
// drawing program: 1,001 steps against 100,001, whose points are thinned to
// the picture's columns, and a range too narrow to plot, refused before
// anything is drawn.
#include "bench/child_process.h"

#include <benchmark/benchmark.h>
#include <cstdlib>
#include <string>
#include <unistd.h>

namespace {

using boltbench::ChildCommand;
using boltbench::ChildRun;
using boltbench::run_child;

std::string plot_path() {
    const char* tmp = std::getenv("TMPDIR");
    return std::string(tmp != nullptr && *tmp != '\0' ? tmp : "/tmp") + "/boltcheck-bench-" +
           std::to_string(::getpid()) + ".svg";
}

void BM_plot(benchmark::State& state, std::string vary, int exit_code) {
    const std::string path = plot_path();
    const ChildCommand command{
        {BOLTCHECK_PATH, "sweep", "conrod", "--vary", std::move(vary), "--plot", path}, {}, false};
    for (auto _ : state) {
        const ChildRun run = run_child(command);
        if (!run.started || run.exit_code != exit_code) {
            state.SkipWithError("the plot did not end as it should");
            break;
        }
        state.SetIterationTime(std::chrono::duration<double>(run.wall).count());
    }
    std::remove(path.c_str());
}

} // namespace

BENCHMARK_CAPTURE(BM_plot, steps_1001, "n=1000:5000:1001", 0)
    ->Name("plot/svg/1001")
    ->UseManualTime()
    ->Iterations(3)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_plot, steps_100001, "n=1000:5000:100001", 0)
    ->Name("plot/svg/100001")
    ->UseManualTime()
    ->Iterations(3)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_plot, narrow, "n=1:1.0000000000000002", 64)
    ->Name("plot/svg/narrow_range")
    ->UseManualTime()
    ->Iterations(3)
    ->Unit(benchmark::kMillisecond);

#include "bench/child_process.h"
#include "bench/process_benchmarks.h"
#include "bench/variant_file.h"

#include <benchmark/benchmark.h>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <sched.h>
#include <sstream>
#include <string>
#include <unistd.h>
#include <utility>
#include <vector>

namespace boltbench {
namespace {

constexpr const char* kTaskset = "/usr/bin/taskset";

// The generated input, written once for all the batch benchmarks of a run.
class VariantFile {
public:
    explicit VariantFile(std::size_t rows) : rows_(rows) {
        const char* tmp = std::getenv("TMPDIR");
        path_ = std::string(tmp != nullptr && *tmp != '\0' ? tmp : "/tmp") +
                "/boltcheck-bench-variants-" + std::to_string(getpid()) + ".csv";
        written_ = write_variant_file(path_, rows_);
    }
    ~VariantFile() { std::remove(path_.c_str()); }
    VariantFile(const VariantFile&) = delete;
    VariantFile& operator=(const VariantFile&) = delete;

    const std::string& path() const { return path_; }
    std::size_t rows() const { return rows_; }
    bool written() const { return written_; }

private:
    std::size_t rows_;
    std::string path_;
    bool written_ = false;
};

const VariantFile& variant_file(std::size_t rows) {
    static const auto file = std::make_unique<VariantFile>(rows);
    return *file;
}

// The cores the batch on all cores may use, as taskset lists them ("0-3,8"),
// and how many they are. bench/run pins this program to one core and a child
// inherits that, so bench/run passes the cores it was given itself in
// BENCH_CORES; run directly, the program's own affinity counts.
struct CoreList {
    std::string list;
    unsigned count = 0;
};

CoreList cores_for_all_cores_run() {
    CoreList cores;
    if (const char* given = std::getenv("BENCH_CORES"); given != nullptr && *given != '\0') {
        cores.list = given;
        // Items of the list are single cores or ranges FIRST-LAST.
        std::istringstream items(cores.list);
        for (std::string item; std::getline(items, item, ',');) {
            const std::size_t dash = item.find('-');
            const unsigned first = static_cast<unsigned>(std::stoul(item.substr(0, dash)));
            const unsigned last = dash == std::string::npos
                                      ? first
                                      : static_cast<unsigned>(std::stoul(item.substr(dash + 1)));
            cores.count += last >= first ? last - first + 1 : 0;
        }
        return cores;
    }
    cpu_set_t set;
    CPU_ZERO(&set);
    if (sched_getaffinity(0, sizeof set, &set) == 0) {
        for (unsigned core = 0; core < CPU_SETSIZE; ++core) {
            if (CPU_ISSET(core, &set)) {
                cores.list += (cores.list.empty() ? "" : ",") + std::to_string(core);
                ++cores.count;
            }
        }
    }
    return cores;
}

// How a batch is run: on one thread, or on every core bench/run was given.
struct BatchRun {
    bool json = false;
    bool all_cores = false;
};

// What a user gets: the real command, its output to /dev/null so that no
// disk is timed.
void BM_boltcheck_batch(benchmark::State& state, std::size_t rows, BatchRun how) {
    const VariantFile& file = variant_file(rows);
    if (!file.written()) {
        state.SkipWithError("cannot write the variant file");
        return;
    }
    ChildCommand command{{BOLTCHECK_PATH, "conrod", "--csv", file.path()}, {}, false};
    if (how.json) {
        command.argv.emplace_back("--json");
    }
    const CoreList all_cores = how.all_cores ? cores_for_all_cores_run() : CoreList{};
    if (how.all_cores) {
        if (all_cores.count == 0) {
            state.SkipWithError("no list of the cores to run on");
            return;
        }
        if (::access(kTaskset, X_OK) != 0) {
            state.SkipWithError("taskset (util-linux) is needed to run on every core");
            return;
        }
        command.argv.insert(command.argv.begin(), {kTaskset, "-c", all_cores.list});
    } else {
        command.argv.insert(command.argv.end(), {"--jobs", "1"});
    }
    double peak_rss_kib = 0;
    for (auto _ : state) {
        const ChildRun run = run_child(command);
        // 0 or 1: every row has a verdict, safe or not.
        if (!run.started || (run.exit_code != 0 && run.exit_code != 1)) {
            state.SkipWithError("boltcheck --csv did not finish every row");
            break;
        }
        state.SetIterationTime(std::chrono::duration<double>(run.wall).count());
        peak_rss_kib += static_cast<double>(run.peak_rss_kib);
    }
    state.SetItemsProcessed(state.iterations() *
                            static_cast<benchmark::IterationCount>(file.rows()));
    state.counters["peak_MiB"] =
        benchmark::Counter(peak_rss_kib / 1024.0, benchmark::Counter::kAvgIterations);
    state.counters["cores"] = how.all_cores ? all_cores.count : 1;
}

// One process start: a check against a C++ program that prints one line.
void BM_process(benchmark::State& state, std::vector<std::string> argv) {
    const ChildCommand command{std::move(argv), {}, false};
    for (auto _ : state) {
        const ChildRun run = run_child(command);
        if (!run.started || run.exit_code != 0) {
            state.SkipWithError("the program did not run to its end");
            break;
        }
        state.SetIterationTime(std::chrono::duration<double>(run.wall).count());
    }
}

void BM_read_and_split(benchmark::State& state, std::size_t rows) {
    const VariantFile& file = variant_file(rows);
    for (auto _ : state) {
        const SplitFile split = read_and_split(file.path());
        benchmark::DoNotOptimize(split);
        if (split.lines != file.rows() + 1) {
            state.SkipWithError("the variant file did not read back whole");
            break;
        }
    }
    state.SetItemsProcessed(state.iterations() *
                            static_cast<benchmark::IterationCount>(file.rows()));
}

} // namespace

void register_batch_benchmarks(std::size_t rows) {
    const std::pair<const char*, BatchRun> batches[] = {
        {"batch/boltcheck_csv/jobs:1", {false, false}},
        {"batch/boltcheck_json/jobs:1", {true, false}},
        {"batch/boltcheck_csv/all_cores", {false, true}},
    };
    for (const auto& [name, how] : batches) {
        benchmark::RegisterBenchmark(name, BM_boltcheck_batch, rows, how)
            ->UseManualTime()
            ->Iterations(1)
            ->Unit(benchmark::kMillisecond);
    }
    benchmark::RegisterBenchmark("batch/read_and_split", BM_read_and_split, rows)
        ->UseRealTime()
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("process/boltcheck_conrod", BM_process,
                                 std::vector<std::string>{BOLTCHECK_PATH, "conrod"})
        ->UseManualTime()
        ->Iterations(20)
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("process/minimal_cpp", BM_process,
                                 std::vector<std::string>{BOLTCHECK_MINIMAL_PROGRAM_PATH})
        ->UseManualTime()
        ->Iterations(20)
        ->Unit(benchmark::kMillisecond);
}

} // namespace boltbench

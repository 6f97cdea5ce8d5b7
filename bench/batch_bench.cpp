#include "bench/child_process.h"
#include "bench/process_benchmarks.h"
#include "bench/variant_file.h"

#include <benchmark/benchmark.h>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <unistd.h>

namespace boltbench {
namespace {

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

// What a user gets: the real command, its output to /dev/null so that no
// disk is timed.
void BM_boltcheck_csv(benchmark::State& state, std::size_t rows) {
    const VariantFile& file = variant_file(rows);
    if (!file.written()) {
        state.SkipWithError("cannot write the variant file");
        return;
    }
    const ChildCommand command{{BOLTCHECK_PATH, "conrod", "--csv", file.path()}, {}, false};
    for (auto _ : state) {
        const ChildRun run = run_child(command);
        // 0 or 1: every row has a verdict, safe or not.
        if (!run.started || (run.exit_code != 0 && run.exit_code != 1)) {
            state.SkipWithError("boltcheck --csv did not finish every row");
            break;
        }
        state.SetIterationTime(std::chrono::duration<double>(run.wall).count());
    }
    state.SetItemsProcessed(state.iterations() *
                            static_cast<benchmark::IterationCount>(file.rows()));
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
    benchmark::RegisterBenchmark("batch/boltcheck_csv", BM_boltcheck_csv, rows)
        ->UseManualTime()
        ->Iterations(1)
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("batch/read_and_split", BM_read_and_split, rows)
        ->UseRealTime()
        ->Unit(benchmark::kMillisecond);
}

} // namespace boltbench

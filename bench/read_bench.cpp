// Reading a field text: the number rules against the two library readers that
// bound them, correctly rounded (std::from_chars) and extended then double
// ((double)strtold, C locale, which this process never leaves).
#include "bench/field_texts.h"
#include "checks/number_text.h"

#include <benchmark/benchmark.h>
#include <charconv>
#include <cstdlib>

namespace {

// One text an iteration, round the whole set.
template <class Read> void read_each_text(benchmark::State& state, Read read) {
    const std::vector<std::string>& texts = boltbench::field_texts();
    std::size_t next = 0;
    for (auto _ : state) {
        double value = read(texts[next]);
        benchmark::DoNotOptimize(value);
        next = next + 1 == texts.size() ? 0 : next + 1;
    }
}

void BM_read_number(benchmark::State& state) {
    const bolt::DecimalSeparator full_stop{};
    read_each_text(state, [full_stop](const std::string& text) {
        return bolt::read_number(text, full_stop).value;
    });
}

void BM_from_chars(benchmark::State& state) {
    read_each_text(state, [](const std::string& text) {
        double value = 0.0;
        std::from_chars(text.data(), text.data() + text.size(), value);
        return value;
    });
}

void BM_strtold(benchmark::State& state) {
    read_each_text(state, [](const std::string& text) {
        return static_cast<double>(std::strtold(text.c_str(), nullptr));
    });
}

} // namespace

BENCHMARK(BM_read_number)->Name("read/read_number");
BENCHMARK(BM_from_chars)->Name("read/from_chars");
BENCHMARK(BM_strtold)->Name("read/strtold");

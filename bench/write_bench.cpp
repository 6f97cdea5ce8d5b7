// Writing a factor with two decimals and a torque with none: the number rules,
// as a string and into a buffer, against snprintf and std::to_chars.
#include "bench/field_texts.h"
#include "checks/number_text.h"

#include <array>
#include <benchmark/benchmark.h>
#include <charconv>
#include <cstdio>

namespace {

// One value an iteration, round the whole set.
template <class Write> void write_each_value(benchmark::State& state, Write write) {
    // The decimals come from the Arg() values registered at the end, 2 or 0. The set must hold at
    // least one value, since values[next] is read before any bound is checked.
    const std::span<const double> values = boltbench::written_values();
    const int decimals = static_cast<int>(state.range(0));
    std::array<char, bolt::kWrittenNumberCapacity> buffer{};
    std::size_t next = 0;
    for (auto _ : state) {
        write(buffer.data(), values[next], decimals);
        // The buffer's address escapes here and the clobber makes its contents count as read, so
        // the compiler cannot drop the write as dead.
        benchmark::DoNotOptimize(buffer.data());
        benchmark::ClobberMemory();
        // Wraps by comparison, which keeps a division out of the timed loop.
        next = next + 1 == values.size() ? 0 : next + 1;
    }
}

void BM_write_fixed(benchmark::State& state) {
    write_each_value(state, [](char*, double value, int decimals) {
        // The time includes making and destroying the string. The shared buffer stays untouched
        // here, so the string's own data has to be kept alive for the optimiser.
        std::string text = bolt::write_fixed(value, decimals, bolt::DecimalSeparator{});
        benchmark::DoNotOptimize(text.data());
    });
}

void BM_write_fixed_to(benchmark::State& state) {
    write_each_value(state, [](char* out, double value, int decimals) {
        bolt::write_fixed_to(out, value, decimals, bolt::DecimalSeparator{});
    });
}

void BM_snprintf(benchmark::State& state) {
    write_each_value(state, [](char* out, double value, int decimals) {
        // The precision is part of a literal format, so each registered argument needs its own
        // branch; anything but 2 is written without decimals.
        if (decimals == 2) {
            std::snprintf(out, bolt::kWrittenNumberCapacity, "%.2f", value);
        } else {
            std::snprintf(out, bolt::kWrittenNumberCapacity, "%.0f", value);
        }
    });
}

void BM_to_chars(benchmark::State& state) {
    write_each_value(state, [](char* out, double value, int decimals) {
        // Unlike snprintf, to_chars appends no terminating null.
        std::to_chars(out, out + bolt::kWrittenNumberCapacity, value, std::chars_format::fixed,
                      decimals);
    });
}

} // namespace

BENCHMARK(BM_write_fixed)->Name("write/write_fixed")->ArgName("decimals")->Arg(2)->Arg(0);
BENCHMARK(BM_write_fixed_to)->Name("write/write_fixed_to")->ArgName("decimals")->Arg(2)->Arg(0);
BENCHMARK(BM_snprintf)->Name("write/snprintf")->ArgName("decimals")->Arg(2)->Arg(0);
BENCHMARK(BM_to_chars)->Name("write/to_chars")->ArgName("decimals")->Arg(2)->Arg(0);

/*
 * Picks the run's own options out of the command line and closes the gaps they leave, so that main
 * can then have the benchmark library report whatever remains unrecognized.
 */
#include "bench/bench_options.h"

#include <charconv>
#include <cstdio>
#include <string_view>

namespace boltbench {
namespace {

// The whole text must be one number in range: an empty text, "5x", "0" and an overflowing value
// all fail, and `value` then keeps what it had.
template <class Number> bool positive(std::string_view text, Number& value) {
    Number read{};
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), read);
    if (error != std::errc{} || end != text.data() + text.size() || read <= 0) {
        return false;
    }
    value = read;
    return true;
}

} // namespace

bool take_bench_options(int& argc, char** argv, BenchOptions& options) {
    int kept = 1;
    for (int i = 1; i < argc; ++i) {
        const std::string_view argument = argv[i];
        bool good = true;
        if (argument.starts_with("--batch_rows=")) {
            good = positive(argument.substr(13), options.batch_rows);
        } else if (argument.starts_with("--startup_runs=")) {
            good = positive(argument.substr(15), options.startup_runs);
        } else {
            // `kept` never passes `i`, so no unread argument is overwritten. With one option taken
            // from argv[1], argv[2] moves to argv[1] and argc drops by one.
            argv[kept++] = argv[i];
            continue;
        }
        if (!good) {
            std::fprintf(stderr, "boltcheck_bench: %s needs a whole number above 0\n", argv[i]);
            return false;
        }
    }
    argc = kept;
    return true;
}

} // namespace boltbench

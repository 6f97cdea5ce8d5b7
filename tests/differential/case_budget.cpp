#include "tests/differential/case_budget.h"

#include <cstdlib>
#include <string>

namespace bolt::differential {
namespace {

// The value of `name` as a whole number, or `fallback` when unset or not a number.
std::uint64_t environment_number(const char* name, std::uint64_t fallback) {
    const char* text = std::getenv(name);
    if (text == nullptr || *text == '\0') {
        return fallback;
    }
    char* end = nullptr;
    const unsigned long long value = std::strtoull(text, &end, 10);
    return *end == '\0' ? value : fallback;
}

} // namespace

std::size_t case_count(std::size_t default_count) {
    return static_cast<std::size_t>(
        environment_number("BOLTCHECK_DIFFERENTIAL_CASES", default_count));
}

std::uint64_t case_seed() {
    return environment_number("BOLTCHECK_DIFFERENTIAL_SEED", 20240611);
}

} // namespace bolt::differential

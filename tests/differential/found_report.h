// How a differential test reports what it found: the count, and the first few
// cases in full so that they can be replayed.
#pragma once

#include "tests/differential/properties.h"

#include <cstddef>
#include <cstdint>
#include <gtest/gtest.h>
#include <iostream>
#include <string_view>

namespace bolt::differential {

inline void report_cases(std::string_view what, std::size_t count, std::uint64_t seed) {
    std::cout << "[ cases    ] " << count << ' ' << what << ", seed " << seed << '\n';
}

inline void expect_none_found(const Discrepancies& found, std::size_t tried) {
    constexpr std::size_t kShown = 10;
    std::string shown;
    for (std::size_t i = 0; i < found.size() && i < kShown; ++i) {
        shown += found[i] + "\n";
    }
    EXPECT_TRUE(found.empty()) << found.size() << " of " << tried << " cases differ; the first:\n"
                               << shown;
}

} // namespace bolt::differential

// How many threads a batch starts under an address-space limit: as many as it
// wants where there is room, fewer where their stacks and blocks would not
// fit, never none; and the allocator's arenas within a quarter of the room.
#include "cli/batch_threads.h"

#include <gtest/gtest.h>

namespace {

constexpr std::size_t kMiB = std::size_t{1} << 20;

TEST(BatchThreads, ThePlanFitsTheAddressSpaceLeft) {
    // Each thread: a 2 MiB stack and 6 MiB of blocks; 12 MiB for the run.
    constexpr std::size_t kPerThread = 6 * kMiB;
    constexpr std::size_t kShared = 12 * kMiB;
    const struct {
        const char* name;
        unsigned wanted;
        std::optional<std::size_t> left;
        unsigned threads;
        std::optional<int> arenas;
    } cases[] = {
        {"no limit", 15, std::nullopt, 15, std::nullopt},
        {"ulimit -v 200000 with 25 MiB mapped", 15, 170 * kMiB, 15, 1},
        {"room for eleven", 15, 100 * kMiB, 11, 1},
        {"room for less than one", 15, 16 * kMiB, 1, 1},
        {"nothing left", 4, 0, 1, 1},
        {"a limit of 16 GiB", 15, 16384 * kMiB, 15, 15},
        {"arenas take their room first", 8, 2048 * kMiB, 8, 4},
        {"no thread asked for is one", 0, std::nullopt, 1, std::nullopt},
    };
    for (const auto& c : cases) {
        const boltcli::ThreadPlan plan =
            boltcli::plan_batch_threads(c.wanted, c.left, kPerThread, kShared);
        EXPECT_EQ(plan.threads, c.threads) << c.name;
        EXPECT_EQ(plan.malloc_arenas, c.arenas) << c.name;
    }
}

} // namespace

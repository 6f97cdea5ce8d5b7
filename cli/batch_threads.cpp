#include "cli/batch_threads.h"

#include <algorithm>
#include <fstream>
#include <tbb/global_control.h>

#if !defined(_WIN32)
#include <malloc.h>
#include <sys/resource.h>
#include <unistd.h>
#endif

namespace boltcli {
namespace {

// What glibc reserves for each arena beyond the first, and, while making one,
// twice that for a moment to align it.
constexpr std::size_t kArenaReservationBytes = std::size_t{128} << 20;

} // namespace

ThreadPlan plan_batch_threads(unsigned wanted, std::optional<std::size_t> address_space_left,
                              std::size_t per_thread_bytes, std::size_t shared_bytes) {
    ThreadPlan plan;
    plan.threads = std::max(1U, wanted);
    if (!address_space_left) {
        return plan;
    }
    const std::size_t left = *address_space_left;
    // A quarter of what is left may go to arenas, so that the threads do not
    // queue for one heap where there is room for more; the rest is for the
    // threads' stacks and blocks.
    const std::size_t arenas =
        std::clamp<std::size_t>(left / 4 / kArenaReservationBytes, 1, plan.threads);
    plan.malloc_arenas = static_cast<int>(arenas);
    const std::size_t arena_bytes = (arenas - 1) * kArenaReservationBytes;
    const std::size_t fixed = shared_bytes + arena_bytes;
    const std::size_t per_thread = kBatchThreadStackBytes + per_thread_bytes;
    const std::size_t fitting = left > fixed ? (left - fixed) / per_thread : 0;
    plan.threads = static_cast<unsigned>(std::clamp<std::size_t>(fitting, 1, plan.threads));
    return plan;
}

std::optional<std::size_t> address_space_left() {
#if defined(_WIN32)
    // A Windows process has no address-space limit of its own to keep to.
    return std::nullopt;
#else
    rlimit limit{};
    if (getrlimit(RLIMIT_AS, &limit) != 0 || limit.rlim_cur == RLIM_INFINITY) {
        return std::nullopt;
    }
    // The first number of statm is the pages mapped now.
    std::size_t pages = 0;
    std::ifstream("/proc/self/statm") >> pages;
    const std::size_t mapped = pages * static_cast<std::size_t>(sysconf(_SC_PAGESIZE));
    const auto allowed = static_cast<std::size_t>(limit.rlim_cur);
    return allowed > mapped ? allowed - mapped : 0;
#endif
}

struct BatchThreads::Controls {
    tbb::global_control parallelism;
    tbb::global_control stack_size;
};

BatchThreads::BatchThreads(const ThreadPlan& plan)
    : controls_(std::make_unique<Controls>(
          Controls{{tbb::global_control::max_allowed_parallelism, plan.threads},
                   {tbb::global_control::thread_stack_size, kBatchThreadStackBytes}})) {
#if !defined(_WIN32)
    if (plan.malloc_arenas) {
        mallopt(M_ARENA_MAX, *plan.malloc_arenas);
    }
#endif
}

BatchThreads::~BatchThreads() = default;

} // namespace boltcli

// How many threads a batch starts, sized before any of them starts: no more
// than the cores the process may use, and no more than its address space
// holds. Under `ulimit -v` a thread that cannot be made would end the process
// from inside the threading library; a smaller count gives the same output.
#pragma once

#include <cstddef>
#include <memory>
#include <optional>

namespace boltcli {

// The stack each batch thread gets: the checks keep their texts on the heap
// and call no deeper than a few frames.
inline constexpr std::size_t kBatchThreadStackBytes = std::size_t{2} << 20;

struct ThreadPlan {
    unsigned threads = 1;
    // The malloc arenas the threads may make, or none to leave glibc's own
    // rule (eight for each core): each arena reserves 64 MiB of address space.
    std::optional<int> malloc_arenas;
};

// The plan for `wanted` threads (at least 1, at most the usable cores) when
// `address_space_left` bytes may still be mapped (none: no limit), each
// thread taking its stack and `per_thread_bytes` of data, and the run
// `shared_bytes` besides. Never fewer than 1 thread.
ThreadPlan plan_batch_threads(unsigned wanted, std::optional<std::size_t> address_space_left,
                              std::size_t per_thread_bytes, std::size_t shared_bytes);

// The address space this process may still map under RLIMIT_AS, or none when
// it has no limit.
std::optional<std::size_t> address_space_left();

// Holds the threading library to the plan while it lives: at most
// `plan.threads` threads, of kBatchThreadStackBytes each, and glibc to its
// arenas. Made before the batch's task arena.
class BatchThreads {
public:
    explicit BatchThreads(const ThreadPlan& plan);
    ~BatchThreads();
    BatchThreads(const BatchThreads&) = delete;
    BatchThreads& operator=(const BatchThreads&) = delete;

private:
    struct Controls;
    std::unique_ptr<Controls> controls_;
};

} // namespace boltcli

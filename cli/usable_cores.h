// The cores this process may keep busy at once: the smaller of its CPU
// affinity and the CPU quota of its control group (cgroup v2), so that a
// batch on a two-core container, under `taskset -c 0` or in a slice limited
// to half a core starts no more threads than it can run.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace boltcli {

// The cores the process may use now: at least 1.
unsigned usable_cores();

// The cgroup v2 quota in cores of the group `group` (as /proc/self/cgroup
// gives it, "/" for the root) under the cgroup2 mount `mount`: the smallest
// of its own `cpu.max` and every ancestor's up to the mount, each quota ÷
// period rounded up, at least 1. None when no group on the way sets a quota
// ("max") or none can be read.
//   "150000 100000" → 2;  "max 100000" → none;  "50000 100000" → 1
std::optional<unsigned> cgroup_cpu_quota(const std::filesystem::path& mount,
                                         std::string_view group);

// The cores one `cpu.max` allows, or none for "max" or a text that is not
// "QUOTA PERIOD" with both positive.
std::optional<unsigned> cores_of_cpu_max(std::string_view cpu_max);

// The v2 group of a /proc/self/cgroup text: the path of its "0::" line.
std::optional<std::string_view> cgroup_v2_group(std::string_view proc_self_cgroup);

// Where the cgroup2 hierarchy is mounted: the mount point, and the group of
// the hierarchy that appears there ("/", or the container's own group when
// only that is mounted).
struct Cgroup2Mount {
    std::filesystem::path point;
    std::string root;
};

// The first cgroup2 mount of a /proc/self/mountinfo text.
std::optional<Cgroup2Mount> cgroup2_mount(std::string_view mountinfo);

// The group `group` as a path under `mount`'s point ("/" for the point
// itself), or none when it lies outside what is mounted there.
std::optional<std::string> group_under_mount(std::string_view group, const Cgroup2Mount& mount);

} // namespace boltcli

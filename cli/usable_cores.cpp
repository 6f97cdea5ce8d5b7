/*
 * Works out how many cores this process may use: the smaller of its scheduler affinity and the CPU
 * quota set on its cgroup v2 group or a group above it. usable_cores reads the group and the mount
 * from /proc, turns the group's path into one below the mount point and has the cpu.max files
 * along it read. Each of these steps returns nothing when it cannot tell, and the affinity count
 * then stands alone.
 */
#include "cli/usable_cores.h"

#include <algorithm>
#include <charconv>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#if defined(_WIN32)
#include <bit>
#include <windows.h>
#else
#include <sched.h>
#endif

namespace boltcli {
namespace {

// The cgroup and mount files are a few lines; a longer one is not read whole.
constexpr std::size_t kMaxProcFileBytes = std::size_t{1} << 20;

std::optional<std::string> file_text(const std::filesystem::path& path) {
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        return std::nullopt;
    }
    // Files under /proc report no useful size, so a buffer of the full limit is filled and then
    // cut to the bytes that came. A longer file comes back cut short, not refused.
    std::string text(kMaxProcFileBytes, '\0');
    file.read(text.data(), static_cast<std::streamsize>(text.size()));
    text.resize(static_cast<std::size_t>(file.gcount()));
    return text;
}

// The whole text must be a number above zero: "max", "", "0" and "12 " all give nothing. Callers
// may therefore divide by the result.
std::optional<unsigned long long> positive_number(std::string_view text) {
    unsigned long long value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc{} || end != text.data() + text.size() || value == 0) {
        return std::nullopt;
    }
    return value;
}

#if defined(_WIN32)

// The cores of the process's affinity mask; Windows has no cgroups, so the
// quota below finds none.
unsigned affinity_cores() {
    DWORD_PTR process = 0;
    DWORD_PTR system = 0;
    if (GetProcessAffinityMask(GetCurrentProcess(), &process, &system) == 0 || process == 0) {
        return std::max(1U, static_cast<unsigned>(GetActiveProcessorCount(ALL_PROCESSOR_GROUPS)));
    }
    return static_cast<unsigned>(std::popcount(static_cast<unsigned long long>(process)));
}

#else

unsigned affinity_cores() {
    // A set for far more cores than any machine has today; a kernel built for
    // more says EINVAL, and then the process is taken to have every one.
    constexpr int kMaxCores = 8192;
    // A plain cpu_set_t has a fixed size, so the larger set is allocated, and the _S macros must
    // be told its size in bytes.
    cpu_set_t* const cores = CPU_ALLOC(kMaxCores);
    if (cores == nullptr) {
        return 1;
    }
    const std::size_t size = CPU_ALLOC_SIZE(kMaxCores);
    CPU_ZERO_S(size, cores);
    const int count = sched_getaffinity(0, size, cores) == 0 ? CPU_COUNT_S(size, cores) : 0;
    CPU_FREE(cores);
    return static_cast<unsigned>(std::max(1, count));
}

#endif

} // namespace

std::optional<unsigned> cores_of_cpu_max(std::string_view cpu_max) {
    while (!cpu_max.empty() && (cpu_max.back() == '\n' || cpu_max.back() == ' ')) {
        cpu_max.remove_suffix(1);
    }
    const std::size_t space = cpu_max.find(' ');
    if (space == std::string_view::npos) {
        return std::nullopt;
    }
    const std::optional<unsigned long long> quota = positive_number(cpu_max.substr(0, space));
    const std::optional<unsigned long long> period = positive_number(cpu_max.substr(space + 1));
    if (!quota || !period) {
        return std::nullopt; // "max", or nothing a kernel writes
    }
    // Rounds up: "150000 100000" gives 1 with a remainder, so 2 cores, and "50000 100000" gives 1.
    // The result is therefore never 0.
    const unsigned long long cores = *quota / *period + (*quota % *period != 0 ? 1 : 0);
    // Capped before the cast, since a huge quota could otherwise wrap round to a small count.
    return static_cast<unsigned>(std::min<unsigned long long>(cores, 1U << 30));
}

// A limit on a parent group binds its children too, so each folder from the mount down is read and
// the smallest limit kept. For "/a/b" these are the mount, its "a" and its "a/b". A folder without
// a readable cpu.max, or with "max" in it, sets no limit.
std::optional<unsigned> cgroup_cpu_quota(const std::filesystem::path& mount,
                                         std::string_view group) {
    std::optional<unsigned> smallest;
    std::filesystem::path folder = mount;
    std::vector<std::filesystem::path> folders{folder};
    for (const auto& part : std::filesystem::path(group).relative_path()) {
        if (part == "..") {
            return std::nullopt; // no group of the mount
        }
        folder /= part;
        folders.push_back(folder);
    }
    for (const std::filesystem::path& each : folders) {
        if (const std::optional<std::string> text = file_text(each / "cpu.max")) {
            if (const std::optional<unsigned> cores = cores_of_cpu_max(*text)) {
                smallest = std::min(smallest.value_or(*cores), *cores);
            }
        }
    }
    return smallest;
}

// The result is a view into the text given, which must outlive it. "0::" marks the v2 line:
// "0::/a/b" gives "/a/b".
std::optional<std::string_view> cgroup_v2_group(std::string_view proc_self_cgroup) {
    while (!proc_self_cgroup.empty()) {
        const std::size_t end = proc_self_cgroup.find('\n');
        const std::string_view line = proc_self_cgroup.substr(0, end);
        if (line.starts_with("0::")) {
            return line.substr(3);
        }
        if (end == std::string_view::npos) {
            break;
        }
        proc_self_cgroup.remove_prefix(end + 1);
    }
    return std::nullopt;
}

std::optional<Cgroup2Mount> cgroup2_mount(std::string_view mountinfo) {
    std::istringstream lines{std::string(mountinfo)};
    for (std::string line; std::getline(lines, line);) {
        // ID PARENT MAJOR:MINOR ROOT POINT OPTIONS [TAGS...] - TYPE SOURCE ...
        std::istringstream fields(line);
        std::string id, parent, device, root, point, field;
        if (!(fields >> id >> parent >> device >> root >> point)) {
            continue;
        }
        // The tags vary in number, so fields are skipped up to the lone "-", and the next one is
        // the file system's type. On a line without "-" the fields run out, the next read fails
        // and the line is passed over.
        while (fields >> field && field != "-") {
        }
        if (fields >> field && field == "cgroup2") {
            return Cgroup2Mount{point, root};
        }
    }
    return std::nullopt;
}

std::optional<std::string> group_under_mount(std::string_view group, const Cgroup2Mount& mount) {
    // A root of "/" is treated as empty; otherwise "/a" would lose its leading slash and be
    // refused below.
    const std::string_view root = mount.root == "/" ? std::string_view{} : mount.root;
    if (!group.starts_with(root)) {
        return std::nullopt;
    }
    // With root "/box", group "/box/job" leaves "/job", and "/box" itself leaves nothing, which
    // becomes "/".
    const std::string_view rest = group.substr(root.size());
    if (rest.empty()) {
        return "/";
    }
    if (rest.front() != '/') {
        return std::nullopt; // "/box2" is not under "/box"
    }
    return std::string(rest);
}

unsigned usable_cores() {
    const unsigned affinity = affinity_cores();
    const std::optional<std::string> cgroups = file_text("/proc/self/cgroup");
    const std::optional<std::string> mounts = file_text("/proc/self/mountinfo");
    if (!cgroups || !mounts) {
        return affinity;
    }
    // This view points into *cgroups, which therefore has to stay alive until the group has been
    // used.
    const std::optional<std::string_view> group = cgroup_v2_group(*cgroups);
    const std::optional<Cgroup2Mount> mount = cgroup2_mount(*mounts);
    if (!group || !mount) {
        return affinity;
    }
    const std::optional<std::string> mounted_group = group_under_mount(*group, *mount);
    if (!mounted_group) {
        return affinity;
    }
    // Without a quota, affinity is compared with itself and stands. With 8 cores by affinity and a
    // quota of 2, the answer is 2.
    return std::min(affinity, cgroup_cpu_quota(mount->point, *mounted_group).value_or(affinity));
}

} // namespace boltcli

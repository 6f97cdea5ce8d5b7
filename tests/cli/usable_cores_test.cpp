// The cores a batch may use: the smallest CPU quota on the way from the
// process's cgroup up to the mount, read from a folder tree laid out as the
// kernel lays out a cgroup2 mount.
#include "cli/usable_cores.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <sched.h>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using boltcli::cgroup2_mount;
using boltcli::cgroup_cpu_quota;
using boltcli::cgroup_v2_group;
using boltcli::cores_of_cpu_max;

TEST(UsableCores, OneCpuMaxInCores) {
    const struct {
        const char* text;
        std::optional<unsigned> cores;
    } cases[] = {
        {"max 100000\n", std::nullopt},
        {"100000 100000\n", 1u},
        {"150000 100000\n", 2u},
        {"50000 100000\n", 1u},
        {"1 100000", 1u},
        {"1600000 100000\n", 16u},
        {"0 100000\n", std::nullopt},
        {"100000\n", std::nullopt},
        {"", std::nullopt},
        {"abc 100000\n", std::nullopt},
        {"100000 0\n", std::nullopt},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(cores_of_cpu_max(c.text), c.cores) << '"' << c.text << '"';
    }
}

TEST(UsableCores, TheProcFilesNameTheGroupAndTheMount) {
    EXPECT_EQ(cgroup_v2_group("0::/user.slice/session-2.scope\n"), "/user.slice/session-2.scope");
    EXPECT_EQ(cgroup_v2_group("12:cpu,cpuacct:/a\n1:name=systemd:/b\n0::/c\n"), "/c");
    EXPECT_EQ(cgroup_v2_group("4:memory:/x\n1:cpu:/\n"), std::nullopt); // cgroup v1 alone
    const std::optional<boltcli::Cgroup2Mount> mount =
        cgroup2_mount("22 1 0:21 / /proc rw,nosuid - proc proc rw\n"
                      "30 25 0:26 / /sys/fs/cgroup/unified rw,nosuid shared:9 - cgroup2 cgroup2 "
                      "rw,nsdelegate\n");
    ASSERT_TRUE(mount);
    EXPECT_EQ(mount->point, fs::path("/sys/fs/cgroup/unified"));
    EXPECT_EQ(mount->root, "/");
    EXPECT_EQ(cgroup2_mount("31 25 0:27 / /sys/fs/cgroup/cpu rw - cgroup cgroup rw,cpu\n"),
              std::nullopt);
    // A container that has only its own group mounted.
    const boltcli::Cgroup2Mount own{"/sys/fs/cgroup", "/docker/box"};
    const boltcli::Cgroup2Mount whole{"/sys/fs/cgroup", "/"};
    EXPECT_EQ(boltcli::group_under_mount("/docker/box", own), "/");
    EXPECT_EQ(boltcli::group_under_mount("/docker/box/inner", own), "/inner");
    EXPECT_EQ(boltcli::group_under_mount("/docker/box2", own), std::nullopt);
    EXPECT_EQ(boltcli::group_under_mount("/user.slice", own), std::nullopt);
    EXPECT_EQ(boltcli::group_under_mount("/user.slice", whole), "/user.slice");
    EXPECT_EQ(boltcli::group_under_mount("/", whole), "/");
}

class FakeCgroupTree : public ::testing::Test {
protected:
    void SetUp() override {
        fs::remove_all(root_);
        fs::create_directories(root_ / "machine.slice" / "box.scope" / "inner");
    }
    void TearDown() override { fs::remove_all(root_); }

    void set_cpu_max(const std::string& group, const std::string& text) {
        std::ofstream(root_ / group / "cpu.max") << text;
    }

    const fs::path root_ = fs::path(::testing::TempDir()) / "fake_cgroup";
};

TEST_F(FakeCgroupTree, TheSmallestQuotaOnTheWayUpWins) {
    const std::string group = "/machine.slice/box.scope/inner";
    // No group sets a quota: the affinity alone counts.
    EXPECT_EQ(cgroup_cpu_quota(root_, group), std::nullopt);
    set_cpu_max("machine.slice/box.scope/inner", "max 100000\n");
    EXPECT_EQ(cgroup_cpu_quota(root_, group), std::nullopt);
    // An ancestor's quota holds its descendants too.
    set_cpu_max("machine.slice", "250000 100000\n");
    EXPECT_EQ(cgroup_cpu_quota(root_, group), 3u);
    set_cpu_max("machine.slice/box.scope", "50000 100000\n");
    EXPECT_EQ(cgroup_cpu_quota(root_, group), 1u);
    // A group above the process's is not looked into below it.
    EXPECT_EQ(cgroup_cpu_quota(root_, "/machine.slice"), 3u);
    // A container sees its own group as the mount's root.
    set_cpu_max("", "400000 100000\n");
    EXPECT_EQ(cgroup_cpu_quota(root_ / "machine.slice" / "box.scope" / "inner", "/"), std::nullopt);
    EXPECT_EQ(cgroup_cpu_quota(root_, "/"), 4u);
    EXPECT_EQ(cgroup_cpu_quota(root_, "/../elsewhere"), std::nullopt);
}

TEST(UsableCores, AtLeastOneAndNoMoreThanTheAffinity) {
    cpu_set_t cores;
    CPU_ZERO(&cores);
    ASSERT_EQ(sched_getaffinity(0, sizeof cores, &cores), 0);
    const unsigned usable = boltcli::usable_cores();
    EXPECT_GE(usable, 1u);
    EXPECT_LE(usable, static_cast<unsigned>(CPU_COUNT(&cores)));
}

} // namespace

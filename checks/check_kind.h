// The four bolted joints that the program checks.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

namespace bolt {

enum class CheckKind : std::uint8_t {
    Conrod,      // connecting-rod big-end cap bolts
    Head,        // cylinder-head bolts
    MainBearing, // main-bearing cap bolts
    Flywheel,    // flywheel bolts on the crankshaft flange
};

inline constexpr std::array kAllChecks = {CheckKind::Conrod, CheckKind::Head,
                                          CheckKind::MainBearing, CheckKind::Flywheel};

struct CheckName {
    CheckKind kind;
    std::string_view command_name;   // as the command line takes it
    std::string_view button_caption; // the caption of the window's button that runs it
};

inline constexpr auto kCheckNames = std::to_array<CheckName>({
    {CheckKind::Conrod, "conrod", "连杆螺栓校核"},
    {CheckKind::Head, "head", "缸盖螺栓校核"},
    {CheckKind::MainBearing, "main-bearing", "主轴承螺栓校核"},
    {CheckKind::Flywheel, "flywheel", "飞轮螺栓校核"},
});

// Every check has its names, in the order of kAllChecks.
constexpr bool names_follow_the_checks() {
    if (kCheckNames.size() != kAllChecks.size()) {
        return false;
    }
    for (std::size_t i = 0; i < kAllChecks.size(); ++i) {
        if (kCheckNames[i].kind != kAllChecks[i] || static_cast<std::size_t>(kAllChecks[i]) != i) {
            return false;
        }
    }
    return true;
}
static_assert(names_follow_the_checks(), "kCheckNames names each check of kAllChecks, in order");

constexpr const CheckName& check_name(CheckKind kind) {
    return kCheckNames[static_cast<std::size_t>(kind)];
}

} // namespace bolt

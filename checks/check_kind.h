// The four bolted joints that the program checks.
#pragma once

#include <array>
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

inline constexpr std::array<CheckName, 4> kCheckNames = {{
    {CheckKind::Conrod, "conrod", "连杆螺栓校核"},
    {CheckKind::Head, "head", "缸盖螺栓校核"},
    {CheckKind::MainBearing, "main-bearing", "主轴承螺栓校核"},
    {CheckKind::Flywheel, "flywheel", "飞轮螺栓校核"},
}};

constexpr const CheckName& check_name(CheckKind kind) {
    return kCheckNames[static_cast<std::size_t>(kind)];
}

} // namespace bolt

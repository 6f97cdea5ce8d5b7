// The bolted joints that the program checks. What each one is, its names
// included, is declared in its own file (checks/check_specs.h lists them).
#pragma once

#include <array>
#include <cstdint>

namespace bolt {

enum class CheckKind : std::uint8_t {
    Conrod,      // connecting-rod big-end cap bolts
    Head,        // cylinder-head bolts
    MainBearing, // main-bearing cap bolts
    Flywheel,    // flywheel bolts on the crankshaft flange
};

inline constexpr std::array kAllChecks = {CheckKind::Conrod, CheckKind::Head,
                                          CheckKind::MainBearing, CheckKind::Flywheel};

} // namespace bolt
